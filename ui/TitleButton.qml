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
    ToolTip.visible: hovered && accessibleName.length > 0
    ToolTip.text: accessibleName
    ToolTip.delay: 600
}
