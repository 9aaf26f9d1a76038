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
        // The page outlives its controller for a moment when the menu is left.
        model: page.controller ? page.controller.entries : []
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
        // The tagline grows with the text size; where it needs more room than the picture
        // has, every tile grows below its picture (and the menu scrolls).
        readonly property real tileHeight: Math.max(pictureHeight, taglineY + taglineProbe.implicitHeight + 6)
        ScrollBar.vertical: ScrollBar { visible: entryList.interactive }

        // The widest tagline, laid out as the tiles lay theirs out, to size every tile alike.
        FontMetrics {
            id: taglineMetrics
            font: taglineProbe.font
        }
        Label {
            id: taglineProbe
            visible: false
            width: entryList.taglineWidth
            textFormat: Text.PlainText
            font.family: Theme.textFace
            font.pixelSize: Theme.smallestTextSize
            wrapMode: Text.WordWrap
            text: {
                let widest = ""
                const entries = page.controller ? page.controller.entries : []
                for (let i = 0; i < entries.length; ++i) {
                    if (taglineMetrics.advanceWidth(entries[i].tagline) > taglineMetrics.advanceWidth(widest))
                        widest = entries[i].tagline
                }
                return widest
            }
        }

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
            Accessible.description: modelData.tagline
            onClicked: page.controller.openEntry(index)

            contentItem: Rectangle {
                color: Theme.surface
                radius: 6
                clip: true
                Image {
                    width: parent.width
                    height: entryList.pictureHeight
                    source: tile.modelData.picture
                    fillMode: Image.PreserveAspectCrop
                    smooth: true
                    // The tile's width is known when it is made (the picture's own comes later),
                    // so the picture is decoded once, at the width drawn.
                    sourceSize.width: tile.width * Screen.devicePixelRatio
                }
                Label {
                    x: entryList.taglineX
                    y: entryList.taglineY
                    width: entryList.taglineWidth
                    text: tile.modelData.tagline
                    textFormat: Text.PlainText
                    font: taglineProbe.font
                    color: "#B5C3CA"
                    wrapMode: Text.WordWrap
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
