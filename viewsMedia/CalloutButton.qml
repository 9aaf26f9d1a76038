import QtQuick
import QtQuick.Controls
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

    Menu {
        id: dropDown
        objectName: "myCalloutMenu"
        x: button.width - width
        y: button.height
        visible: button.controller.calloutOpen
        onClosed: button.controller.closeCallout()

        Instantiator {
            model: button.controller.menuEntries
            delegate: MenuItem {
                required property int index
                required property string modelData
                objectName: "myCalloutEntry" + index
                text: modelData
                font: Theme.bodyStyle
                Accessible.role: Accessible.MenuItem
                Accessible.name: modelData
                onTriggered: button.controller.triggerMenuEntry(index)
            }
            onObjectAdded: (index, object) => dropDown.insertItem(index, object)
            onObjectRemoved: (index, object) => dropDown.removeItem(object)
        }
    }
}
