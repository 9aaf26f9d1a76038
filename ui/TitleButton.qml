import QtQuick
import QtQuick.Controls
import QtQuick.Window

// A title-bar button showing one of the app's icons.
ToolButton {
    id: button
    required property string iconName
    property string accessibleName: ""

    implicitWidth: 48
    implicitHeight: 48
    icon.source: Theme.icon(iconName, Screen.devicePixelRatio)
    icon.width: 24
    icon.height: 24
    icon.color: "transparent"
    display: AbstractButton.IconOnly
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    // Only a hovering mouse brings up the tool tip. A finger on the button makes Qt Quick hover
    // it too, as if a mouse stood where the finger was, and that hover outlasts the tap; so after
    // a touch the tip waits until the pointer has left the button and come back.
    property bool touched: false
    onHoveredChanged: if (!hovered) touched = false
    ToolTip.visible: hovered && !touched && accessibleName.length > 0
    ToolTip.text: accessibleName
    ToolTip.delay: 600

    PointHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onActiveChanged: if (active) button.touched = true
    }
}
