import QtQuick
import QtQuick.Controls
import Vorandel.ui

// Captions over the figure columns of a list of StatRow rows.
Rectangle {
    id: header
    property int pictureWidth: 100
    property var captions: []

    width: ListView.view ? ListView.view.width : implicitWidth
    height: Math.max(26, captionRow.implicitHeight + 8)
    color: "#101417"
    z: 2

    Row {
        id: captionRow
        anchors {
            left: parent.left
            // Over the figures: beside the rows' pictures or, with less room, across the row.
            leftMargin: Theme.figuresBesidePicture(header.width, header.pictureWidth, header.captions.length)
                        ? 8 + header.pictureWidth + 10 : 8
            right: parent.right
            rightMargin: 8
            verticalCenter: parent.verticalCenter
        }
        Repeater {
            model: header.captions
            delegate: Label {
                required property string modelData
                textFormat: Text.PlainText
                width: captionRow.width / Math.max(1, header.captions.length)
                text: modelData
                font: Theme.captionStyle
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                // The columns are as wide as the figures below; every caption at one size, one
                // too long for its column cut at the right.
                elide: Text.ElideRight
                leftPadding: 2
                rightPadding: 2
            }
        }
    }
}
