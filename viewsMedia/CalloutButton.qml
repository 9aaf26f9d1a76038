import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Vorandel.ui

// The title bar's drop-down menu: the screen's menu entries under a menu button. The open
// state lives in the controller, so opening a pop-up from an entry can close it.
TitleButton {
    id: button
    required property QtObject controller

    objectName: "myCallout"
    iconName: "menu"
    accessibleName: qsTr("More")
    onClicked: controller.openCallout()

    readonly property real widestEntry: {
        let widest = 0
        const entries = controller.menuEntries
        for (let i = 0; i < entries.length; ++i)
            widest = Math.max(widest, entryMetrics.advanceWidth(entries[i]))
        return widest
    }
    FontMetrics {
        id: entryMetrics
        font: Theme.bodyStyle
    }

    Menu {
        id: dropDown
        objectName: "myCalloutMenu"
        x: button.width - width
        y: button.height
        visible: button.controller.calloutOpen
        // As wide as its widest entry (entries are told apart by their whole text), within
        // the window; measured as it opens, when the button surely has its window.
        onAboutToShow: width = Math.min(button.Window.width - 16, Math.max(implicitWidth, button.widestEntry + 40))
        onClosed: button.controller.closeCallout()

        Instantiator {
            model: button.controller.menuEntries
            delegate: MenuItem {
                id: entry
                required property int index
                required property string modelData
                objectName: "myCalloutEntry" + index
                text: modelData
                font: Theme.bodyStyle
                // Wraps in a narrow window rather than cutting the entry.
                contentItem: Label {
                    text: entry.text
                    textFormat: Text.PlainText
                    font: entry.font
                    color: Theme.textPrimary
                    wrapMode: Text.WordWrap
                    verticalAlignment: Text.AlignVCenter
                }
                Accessible.role: Accessible.MenuItem
                Accessible.name: modelData
                onTriggered: button.controller.triggerMenuEntry(index)
            }
            onObjectAdded: (index, object) => dropDown.insertItem(index, object)
            onObjectRemoved: (index, object) => dropDown.removeItem(object)
        }
        // What the build cannot do, said under the entries; no entry.
        MenuItem {
            objectName: "myCalloutNote"
            enabled: false
            visible: button.controller.menuNote.length > 0
            height: visible ? implicitHeight : 0
            text: button.controller.menuNote
            contentItem: Label {
                text: button.controller.menuNote
                textFormat: Text.PlainText
                font: Theme.myMessageStyle
                color: Theme.myMessageColor
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
