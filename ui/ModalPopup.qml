import QtQuick
import QtQuick.Controls

// A modal panel centred over the screen; nothing behind it takes input while it is open.
Popup {
    id: popup
    property color panelColor: Theme.popupBackground
    modal: true
    focus: true
    // Centred over the window; while the on-screen keyboard is up, in what it leaves of the
    // window (its rectangle is in the window's coordinates), so that the field typed in and the
    // buttons stay in sight.
    readonly property Item windowArea: Overlay.overlay
    readonly property real keyboardOverlap: Qt.inputMethod.visible && Qt.inputMethod.keyboardRectangle.height > 0 && windowArea
        ? Math.max(0, windowArea.height - Qt.inputMethod.keyboardRectangle.y) : 0
    // While the keyboard is up a pop-up shows only what typing needs (its title and hints make way).
    readonly property bool typing: keyboardOverlap > 0
    anchors.centerIn: typing ? undefined : Overlay.overlay
    x: typing && parent ? parent.mapFromItem(windowArea, Math.round((windowArea.width - width) / 2), 0).x : 0
    y: typing && parent ? parent.mapFromItem(windowArea, 0, Math.max(0, Math.round((windowArea.height - keyboardOverlap - height) / 2))).y : 0
    padding: 16
    // Pop-ups take their font from the window, not the page: follow the font scale here too.
    font.pixelSize: Theme.controlTextSize
    closePolicy: Popup.CloseOnEscape
    // Darkens what lies behind, as every other surface of the dark theme does.
    Overlay.modal: Rectangle { color: "#B3000000" }
    // The height for a pop-up designed `designed` tall: taller when larger text needs it, never
    // taller than the window.
    function fittingHeight(designed) {
        const room = Overlay.overlay ? Overlay.overlay.height - keyboardOverlap - 16 : Number.MAX_VALUE
        return Math.min(Math.max(designed, implicitHeight), room)
    }

    // The width for a pop-up designed `designed` wide: grown with the text, never wider than
    // the window.
    function fittingWidth(designed) {
        const room = Overlay.overlay ? Overlay.overlay.width - 16 : Number.MAX_VALUE
        return Math.min(designed * Theme.fontScale, room)
    }

    background: Rectangle {
        color: popup.panelColor
        radius: 6
        border.color: Theme.divider
        border.width: 1
    }
}
