import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

ScreenPage {
    id: page

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(width * 2 / 3, 220)
                radius: 8
                color: Theme.surface
                border.color: Theme.divider

                Image {
                    objectName: "itemPicture"
                    anchors.fill: parent
                    anchors.margins: 16
                    source: page.controller.picture
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    smooth: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: page.controller.itemName
                }
            }

            Label {
                objectName: "itemName"
                Layout.fillWidth: true
                text: page.controller.itemName
                font.family: Theme.displayFace
                font.pixelSize: 34
                font.letterSpacing: 1
                color: Theme.accent
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("Type")
                font: Theme.captionStyle
                color: Theme.textSecondary
            }
            Label {
                objectName: "itemType"
                Layout.fillWidth: true
                text: page.controller.itemType.length > 0 ? page.controller.itemType : "—"
                font: Theme.labelStyle
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
                Accessible.name: qsTr("Type: %1").arg(text)
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("Description")
                font: Theme.captionStyle
                color: Theme.textSecondary
            }
            Label {
                objectName: "itemDescription"
                Layout.fillWidth: true
                text: page.controller.itemDescription.length > 0 ? page.controller.itemDescription : "—"
                textFormat: Text.PlainText
                font: Theme.bodyStyle
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
                lineHeight: 1.2
                Accessible.name: qsTr("Description: %1").arg(text)
            }
        }
    }
}
