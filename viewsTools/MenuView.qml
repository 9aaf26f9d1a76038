import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Vorandel.ui

ScreenPage {
    id: page
    titleBar.navigationIcon: "info"
    titleBar.navigationName: qsTr("About")
    titleBar.onNavigationClicked: controller.openAbout()

    MenuGrid {
        id: entryList
        objectName: "menuEntries"
        anchors.fill: parent
        // The page outlives its controller for a moment when the menu is left.
        entries: page.controller ? page.controller.entries : []
        ScrollBar.vertical: ScrollBar { visible: entryList.interactive }

        // A plain button over its picture: the menu is the first frame, so it stays light.
        delegate: T.AbstractButton {
            id: tile
            required property int index
            required property var modelData
            objectName: "menuEntry" + index
            width: entryList.tileWidth
            height: entryList.tileHeight
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name
            Accessible.description: modelData.tagline
            onClicked: page.controller.openEntry(index)

            contentItem: MenuTileFace {
                entry: tile.modelData
                grid: entryList
                down: tile.down
            }
        }
    }
}
