import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// An achievement: its picture (50 by 50), name and description. A picture that cannot be
// loaded leaves a trophy tile in its place.
Rectangle {
    id: row
    required property int index
    required property string icon
    required property string label
    required property string message

    objectName: "achievementRow" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    height: Math.max(66, content.implicitHeight + 16)
    color: index % 2 === 0 ? Theme.surface : Theme.surfaceRaised
    Accessible.role: Accessible.ListItem
    Accessible.name: label.length > 0 ? label : message

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            radius: 4
            color: Theme.background
            border.color: Theme.divider
            Image {
                id: picture
                anchors.fill: parent
                source: row.icon
                sourceSize: Qt.size(50 * Screen.devicePixelRatio, 50 * Screen.devicePixelRatio)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: true
                PicturePlaceholder {
                    anchors.fill: parent
                    picture: parent
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.label
                textFormat: Text.PlainText
                font: Theme.labelStyle
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.message
                textFormat: Text.PlainText
                font: Theme.myMessageStyle
                color: Theme.myMessageColor
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
    }
}
