import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// The favourite weapon of the last match: its picture and name.
Rectangle {
    id: card
    property string picture
    property string name

    objectName: "favouriteWeapon"
    implicitHeight: Math.max(104, content.implicitHeight + 24)
    radius: 8
    color: "black"
    border.color: "#616161"
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Favourite weapon: %1").arg(name)

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Image {
            objectName: "favouriteWeaponPicture"
            Layout.preferredWidth: 160
            Layout.preferredHeight: 64
            source: card.picture
            sourceSize: Qt.size(160 * Screen.devicePixelRatio, 64 * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            asynchronous: true
            PicturePlaceholder {
                anchors.fill: parent
                picture: parent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.name.length > 0 ? card.name : qsTr("None")
                font.family: Theme.displayFace
                font.pixelSize: Theme.textSize(26)
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: qsTr("Favourite weapon")
                font: Theme.captionStyle
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
        }
    }
}
