import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// The shape of the weapon and map rows: a picture at the left, the title and under it a row
// of figures of equal width. Black, with a thin border and no highlight of its own.
Rectangle {
    id: row
    property string picture
    property int pictureWidth: 100
    property int pictureHeight: 40
    property string title
    // Figure texts and their objectNames, in column order.
    property var values: []
    property var valueNames: []
    property real borderOpacity: 1

    width: ListView.view ? ListView.view.width : implicitWidth
    readonly property bool figuresBeside: Theme.figuresBesidePicture(width, pictureWidth, values.length)
    // Rows keep their designed height and grow when larger text needs more.
    implicitHeight: (figuresBeside ? Math.max(pictureHeight, texts.implicitHeight)
                                   : Math.max(pictureHeight, titleText.implicitHeight) + 4 + figuresRow.implicitHeight) + 16
    color: "black"
    Accessible.role: Accessible.ListItem
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#616161"
        border.width: 1
        opacity: row.borderOpacity
    }

    Item {
        id: pictureFrame
        x: 8
        width: row.pictureWidth
        height: row.pictureHeight
        // Beside the figures it is centred in the row, over them beside the title.
        y: row.figuresBeside ? (row.height - height) / 2 : texts.y + (titleText.height - height) / 2
        Image {
            anchors.fill: parent
            source: row.picture
            sourceSize: Qt.size(row.pictureWidth * Screen.devicePixelRatio, row.pictureHeight * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            asynchronous: true
            PicturePlaceholder {
                anchors.fill: parent
                picture: parent
            }
        }
    }

    ColumnLayout {
        id: texts
        anchors {
            left: row.figuresBeside ? pictureFrame.right : row.left
            leftMargin: row.figuresBeside ? 10 : 8
            right: parent.right
            rightMargin: 8
            verticalCenter: parent.verticalCenter
        }
        spacing: 4

        Label {
            id: titleText
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: row.figuresBeside ? 0 : row.pictureWidth + 10
            Layout.minimumHeight: row.figuresBeside ? 0 : row.pictureHeight
            verticalAlignment: Text.AlignVCenter
            text: row.title
            font: Theme.labelStyle
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Row {
            id: figuresRow
            Layout.fillWidth: true
            Repeater {
                model: row.values
                delegate: Label {
                    required property int index
                    required property string modelData
                    objectName: row.valueNames[index] !== undefined ? row.valueNames[index] : ""
                    textFormat: Text.PlainText
                    width: figuresRow.width / Math.max(1, row.values.length)
                    text: modelData
                    font.family: Theme.textFace
                    font.pixelSize: Theme.textSize(12)
                    color: Theme.listFontColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // Every figure of the table at one size, with a gap to its neighbours; one
                    // too long for its column (a win rate with 15 digits) is cut at the right.
                    leftPadding: 2
                    rightPadding: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
