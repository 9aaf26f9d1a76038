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

    GridView {
        id: entryList
        objectName: "menuEntries"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Menu")
        anchors.fill: parent
        // Each cell keeps its gap on the right and below; the left and top margins match it.
        anchors.leftMargin: gap
        anchors.topMargin: gap
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        model: page.controller.entries
        // Landscape shows the pictures side by side in two columns, at the pictures' own
        // proportions (their titles are part of the artwork, so they must not be cropped).
        readonly property bool twoColumns: width > height * 1.2
        readonly property real gap: 8
        cellWidth: twoColumns ? width / 2 : width
        cellHeight: tileHeight + gap
        readonly property real tileHeight: twoColumns
            ? (cellWidth - gap) * 200 / 640
            : Math.max(64, Math.min((width - gap) * 200 / 640, height / 5 - gap))
        ScrollBar.vertical: ScrollBar { visible: entryList.interactive }

        // A plain button over its picture: the menu is the first frame, so it stays light.
        delegate: T.AbstractButton {
            id: tile
            required property int index
            required property var modelData
            objectName: "menuEntry" + index
            width: entryList.cellWidth - entryList.gap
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
                    // The tile's width is known when it is made (the picture's own comes later),
                    // so the picture is decoded once, at the width drawn.
                    sourceSize.width: tile.width * Screen.devicePixelRatio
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
