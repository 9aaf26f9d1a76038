import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// One figure of a stat screen: its value over its caption, on a dark card. `figure` is an
// entry of a screen's `figures` (name, caption, text, colour).
Rectangle {
    id: card
    required property var figure
    property int valueSize: Theme.textSize(28)

    objectName: figure.name
    implicitWidth: 100
    implicitHeight: 70
    radius: 8
    color: "#E6161E22"
    border.color: "#33FFFFFF"
    border.width: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: figure.caption + ": " + figure.text

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 2

        Label {
            objectName: card.figure.name + "Value"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: card.figure.text
            font.family: Theme.displayFace
            // Every card of a sheet draws its value at one size (the grid makes the cards wide
            // enough for it); where even one card across is too narrow, it shrinks to fit.
            font.pixelSize: card.valueSize
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.smallestTextSize
            color: card.figure.colour ? card.figure.colour : Theme.textPrimary
            verticalAlignment: Text.AlignBottom
            elide: Text.ElideRight
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.figure.caption
            font: Theme.captionStyle
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
