import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Window
import Vorandel.ui

ScreenPage {
    id: page
    titleBar.navigationIcon: "info"
    titleBar.navigationName: qsTr("About")
    titleBar.onNavigationClicked: controller.openAbout()

    ListView {
        id: entryList
        objectName: "menuEntries"
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        clip: true
        interactive: contentHeight > height
        model: page.controller.entries
        // Landscape shows the pictures side by side in two columns.
        readonly property bool twoColumns: width > height * 1.2
        readonly property real tileHeight: Math.max(64, Math.min(width * 200 / 640,
                                                          (height - spacing * 4) / 5))

        // A plain button over its picture: the menu is the first frame, so it stays light.
        delegate: T.AbstractButton {
            id: tile
            required property int index
            required property var modelData
            objectName: "menuEntry" + index
            width: entryList.width
            height: entryList.tileHeight
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name
            onClicked: page.controller.openEntry(index)

            contentItem: Rectangle {
                color: Theme.surface
                radius: 6
                Image {
                    anchors.fill: parent
                    source: tile.modelData.picture
                    fillMode: Image.PreserveAspectCrop
                    smooth: true
                    sourceSize.width: width * Screen.devicePixelRatio
                }
                Rectangle {
                    anchors.fill: parent
                    color: "white"
                    opacity: tile.down ? 0.12 : 0
                    radius: 6
                }
            }
        }
    }
}
