import QtQuick
import QtQuick.Window
import Vorandel.ui

// What one menu entry shows: its picture, its tagline and, while pressed, a light veil.
Rectangle {
    id: face
    required property var entry
    required property MenuGrid grid
    property bool down: false

    color: Theme.surface
    radius: 6
    clip: true
    Image {
        id: picture
        width: parent.width
        height: face.grid.pictureHeight
        source: face.entry.picture
        fillMode: Image.PreserveAspectCrop
        smooth: true
        // The grid's tile width is known when the face is made (its own and the picture's come
        // later), so the picture is decoded once, at the width drawn.
        sourceSize.width: face.grid.tileWidth * Screen.devicePixelRatio
    }
    // Below the picture, where a tile grows for its tagline: the picture's last row, drawn
    // down to the tile's end, so the artwork fills the whole tile.
    ShaderEffectSource {
        visible: height > 0.5
        y: picture.height
        width: parent.width
        height: Math.max(0, face.height - picture.height)
        sourceItem: picture
        sourceRect: Qt.rect(0, picture.height - 1, picture.width, 1)
        smooth: false
    }
    Text {
        x: face.grid.taglineX
        y: face.grid.taglineTop
        width: face.grid.taglineWidth
        text: face.entry.tagline
        textFormat: Text.PlainText
        font: face.grid.taglineFont
        color: "#B5C3CA"
        wrapMode: Text.WordWrap
    }
    Rectangle {
        anchors.fill: parent
        color: "white"
        opacity: face.down ? 0.12 : 0
        radius: 6
    }
}
