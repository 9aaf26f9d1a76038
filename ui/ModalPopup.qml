import QtQuick
import QtQuick.Controls

// A modal panel centred over the screen; nothing behind it takes input while it is open.
Popup {
    id: popup
    property color panelColor: Theme.popupBackground
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    padding: 16
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        color: popup.panelColor
        radius: 6
        border.color: Theme.divider
        border.width: 1
    }
}
