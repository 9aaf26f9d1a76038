import QtQuick
import QtQuick.Window
import Vorandel.ui
import Vorandel.viewsTools

// The main menu as the window's first frame shows it, drawn with plain Qt Quick items: the
// window shows it while the controls, their style and the screen stack are built, then the
// real menu page takes its place, looking the same.
Item {
    id: frame
    // The menu's controller.
    property QtObject menu

    TitleBarBackground {
        id: bar
        width: parent.width
        height: Theme.titleBarHeight
        // Where the title bar's 48-unit navigation button, 4 in from the edge, draws its icon.
        Image {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            sourceSize: Qt.size(24, 24)
            source: Theme.icon("info", Screen.devicePixelRatio)
        }
        Text {
            x: 56
            width: parent.width - 60
            height: parent.height
            textFormat: Text.PlainText
            maximumLineCount: 1
            text: frame.menu ? frame.menu.title : ""
            font: Theme.titleStyle
            color: Theme.textPrimary
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
    MenuGrid {
        id: menuGrid
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        interactive: false
        entries: frame.menu && frame.menu.entries ? frame.menu.entries : []
        delegate: MenuTileFace {
            required property var modelData
            width: menuGrid.tileWidth
            height: menuGrid.tileHeight
            entry: modelData
            grid: menuGrid
        }
    }
}
