import QtQuick
import Vorandel.ui

// The menu's grid of picture entries, laid out, without its tiles' behaviour: the menu page
// gives it buttons, the window's first frame plain faces (plain Qt Quick, so that first frame
// needs no controls).
GridView {
    id: grid
    property var entries: []
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Menu")
    // Each cell keeps its gap on the right and below; the left and top margins match it.
    anchors.leftMargin: gap
    anchors.topMargin: gap
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    model: entries
    // Landscape shows the pictures side by side in two columns, at the pictures' own
    // proportions (their titles are part of the artwork, so they must not be cropped).
    readonly property bool twoColumns: width > height * 1.2
    readonly property real gap: 8
    cellWidth: twoColumns ? width / 2 : width
    cellHeight: tileHeight + gap
    readonly property real tileWidth: cellWidth - gap
    readonly property real pictureHeight: twoColumns
        ? tileWidth * 200 / 640
        : Math.max(64, Math.min(tileWidth * 200 / 640, height / 5 - gap))
    // Where the 640 x 200 artwork lands in the picture (it covers it, cropped evenly): the
    // tagline goes under the title's rule, at row 148 and column 46 of the artwork.
    readonly property real artScale: Math.max(tileWidth / 640, pictureHeight / 200)
    readonly property real taglineX: (tileWidth - 640 * artScale) / 2 + 46 * artScale
    readonly property real taglineY: (pictureHeight - 200 * artScale) / 2 + 148 * artScale
    readonly property real taglineWidth: tileWidth - taglineX - 8
    // The tagline grows with the text size. While it keeps one line in the picture it sits
    // under the title's rule; where it needs more room, it goes under the picture, clear of
    // the picture's glyph, every tile grows to hold it (and the menu scrolls), and the
    // artwork's last row carries on behind it.
    readonly property bool taglineInPicture: taglineProbe.lineCount <= 1
                                             && taglineY + taglineProbe.implicitHeight <= pictureHeight
    readonly property real taglineTop: taglineInPicture ? taglineY : pictureHeight + 4
    readonly property real tileHeight: taglineInPicture
        ? Math.max(pictureHeight, taglineY + taglineProbe.implicitHeight + 6)
        : taglineTop + taglineProbe.implicitHeight + 8
    readonly property alias taglineFont: taglineProbe.font

    // The widest tagline, laid out as the tiles lay theirs out, to size every tile alike.
    FontMetrics {
        id: taglineMetrics
        font: taglineProbe.font
    }
    Text {
        id: taglineProbe
        visible: false
        width: grid.taglineWidth
        textFormat: Text.PlainText
        font.family: Theme.textFace
        font.pixelSize: Theme.smallestTextSize
        wrapMode: Text.WordWrap
        text: {
            let widest = ""
            for (let i = 0; i < grid.entries.length; ++i) {
                if (taglineMetrics.advanceWidth(grid.entries[i].tagline) > taglineMetrics.advanceWidth(widest))
                    widest = grid.entries[i].tagline
            }
            return widest
        }
    }
}
