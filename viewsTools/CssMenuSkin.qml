import QtQuick
import QtQuick.Controls
import Vorandel.ui

// The screen menu, opened with the device's menu key: a background, a panel anchored to the
// bottom edge, a dividing line and a grid of entries (one column in landscape).
Item {
    id: skin
    property var entries: []
    property bool landscape: false
    property bool enabledMenu: true
    property bool open: false
    signal triggered(int index)

    readonly property string skinState: (open ? (enabledMenu ? "normal" : "disabled") : "closed")
                                        + (landscape ? "AndLandscape" : "")
    function toggle() {
        if (entries.length > 0)
            open = !open
    }
    function close() { open = false }

    // An entry's padding is the delegate's own (16 each side) and a little slack.
    readonly property bool entriesFitHalfWidth: {
        let widest = 0
        for (let i = 0; i < entries.length; ++i)
            widest = Math.max(widest, entryMetrics.advanceWidth(entries[i]))
        return widest + 40 <= width / 2
    }
    FontMetrics {
        id: entryMetrics
        font: Theme.labelStyle
    }

    objectName: "screenMenu"
    anchors.fill: parent
    visible: open || panel.opacity > 0
    z: 1000

    Rectangle {
        id: backdrop
        objectName: "screenMenuBackground"
        anchors.fill: parent
        color: "black"
        opacity: skin.open ? 0.45 : 0
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close menu")
        Accessible.onPressAction: skin.close()
        MouseArea { anchors.fill: parent; enabled: skin.open; onClicked: skin.close() }
    }

    Rectangle {
        id: panel
        objectName: "screenMenuPanel"
        width: parent.width
        height: grid.height + divider.height + 16
        color: Theme.surface
        y: skin.open ? parent.height - height : parent.height + 24
        opacity: skin.open ? (skin.enabledMenu || skin.landscape ? 1 : 0.5) : 0
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Rectangle {
            id: divider
            width: parent.width
            height: 2
            color: Theme.accent
        }
        Grid {
            id: grid
            objectName: "screenMenuEntries"
            anchors.top: divider.bottom
            anchors.topMargin: 8
            width: parent.width
            // Two columns only while every entry reads whole in half the width.
            columns: skin.landscape || !skin.entriesFitHalfWidth ? 1 : Math.min(Math.max(skin.entries.length, 1), 2)
            Repeater {
                model: skin.entries
                delegate: ItemDelegate {
                    id: entry
                    required property int index
                    required property string modelData
                    objectName: "screenMenuEntry" + index
                    width: grid.width / grid.columns
                    height: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
                    enabled: skin.enabledMenu
                    text: modelData
                    font: Theme.labelStyle
                    // The entry's whole text tells it from the others: it wraps, never cut.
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
                    onClicked: {
                        skin.close()
                        skin.triggered(index)
                    }
                }
            }
        }
    }
}
