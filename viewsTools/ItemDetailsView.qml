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

        // Landscape puts the picture beside the texts instead of above them.
        GridLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            columns: page.width > page.height ? 2 : 1
            columnSpacing: 16
            rowSpacing: 12

            Rectangle {
                Layout.fillWidth: column.columns === 1
                Layout.preferredWidth: column.columns === 1 ? -1 : column.width * 0.4
                Layout.preferredHeight: column.columns === 1 ? Math.min(width * 2 / 3, 220) : width * 2 / 3
                Layout.alignment: Qt.AlignTop
                radius: 8
                color: Theme.surface
                border.color: Theme.divider

                Image {
                    objectName: "itemPicture"
                    anchors.fill: parent
                    anchors.margins: 16
                    source: page.controller.picture
                    sourceSize: Qt.size(Math.max(1, width) * Screen.devicePixelRatio, Math.max(1, height) * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    smooth: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: page.controller.itemName
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 12
                Label {
                    objectName: "itemName"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: page.controller.itemName
                    font.family: Theme.displayFace
                    font.pixelSize: Theme.textSize(34)
                    font.letterSpacing: 1
                    color: Theme.accent
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                // The catalogue's rarity, in its own colour.
                Label {
                    objectName: "itemRarity"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: page.controller.rarity
                    font: Theme.labelStyle
                    color: page.controller.rarityColor.length > 0 ? page.controller.rarityColor : Theme.textPrimary
                    wrapMode: Text.Wrap
                    Accessible.name: qsTr("Rarity: %1").arg(text)
                }

                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: qsTr("Type")
                    font: Theme.captionStyle
                    color: Theme.textSecondary
                }
                Label {
                    objectName: "itemType"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: page.controller.itemType.length > 0 ? page.controller.itemType : "—"
                    font: Theme.labelStyle
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                    Accessible.name: qsTr("Type: %1").arg(text)
                }

                Repeater {
                    model: page.controller.facts
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 12
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: modelData.caption
                            font: Theme.captionStyle
                            color: Theme.textSecondary
                        }
                        Label {
                            objectName: "itemFact" + modelData.caption
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: modelData.value
                            font: Theme.labelStyle
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                            Accessible.name: modelData.caption + ": " + text
                        }
                    }
                }

                Label {
                    textFormat: Text.PlainText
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
                    wrapMode: Text.Wrap
                    lineHeight: 1.2
                    Accessible.name: qsTr("Description: %1").arg(text)
                }
            }
        }
    }
}
