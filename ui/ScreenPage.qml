import QtQuick
import QtQuick.Controls

// The page of one screen: its title bar and content, bound to the screen's controller.
Page {
    id: page
    required property QtObject controller
    // Action-side items of the title bar.
    property alias actions: titleBar.actions
    property alias titleBar: titleBar
    property color pageColor: Theme.background

    objectName: "screenPage"
    // The controls' own text follows the font scale too.
    font.pixelSize: Theme.controlTextSize
    background: Rectangle { color: page.pageColor }
    header: TitleBar {
        id: titleBar
        title: page.controller ? page.controller.title : ""
        onNavigationClicked: page.controller.back()
    }
}
