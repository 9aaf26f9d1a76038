import QtQuick
import QtQuick.Window
import Vorandel.ui
import Vorandel.viewsTools

// The main menu as the window's first frame shows it, drawn with plain Qt Quick items: the
// window shows it while the controls, their style and the screen stack are built, then the
// real menu page takes its place, looking the same. It looks tappable, so it reports its taps
// for the window to hand on once the real menu can act on them.
Item {
    id: frame
    // The menu's controller.
    property QtObject menu
    // A finger is down on it: the window keeps it until that press ends, so the tap comes here.
    readonly property bool pressed: aboutTap.pressed || pressedTiles > 0
    property int pressedTiles: 0

    signal entryTapped(int index)
    signal aboutTapped()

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
        // Where the title bar's About button is.
        Item {
            objectName: "firstFrameAbout"
            x: 4
            width: 48
            height: parent.height
            TapHandler {
                id: aboutTap
                onTapped: frame.aboutTapped()
            }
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
            id: tile
            required property int index
            required property var modelData
            objectName: "firstFrameEntry" + index
            width: menuGrid.tileWidth
            height: menuGrid.tileHeight
            entry: modelData
            grid: menuGrid
            down: tileTap.pressed
            TapHandler {
                id: tileTap
                onPressedChanged: frame.pressedTiles += pressed ? 1 : -1
                onTapped: frame.entryTapped(tile.index)
            }
        }
    }
}
