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

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 96
                Layout.preferredHeight: 96
                source: "qrc:/assets/app/vorandel-256.png"
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Vorandel icon")
            }
            Label {
                objectName: "appName"
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: "Vorandel"
                font.family: Theme.displayFace
                font.pixelSize: Theme.textSize(40)
                color: Theme.accent
            }
            Label {
                objectName: "appVersion"
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Version %1").arg(page.controller.version)
                font: Theme.bodyStyle
                color: Theme.textSecondary
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: qsTr("Your CS:GO and CS:S companion: player statistics and achievements, the CS:GO inventory and item schema, Steam news and RSS feeds, Steam groups and their events, and YouTube videos in one place.")
                wrapMode: Text.WordWrap
                font: Theme.bodyStyle
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                textFormat: Text.PlainText
                Layout.topMargin: 12
                Layout.fillWidth: true
                text: qsTr("Fonts and icons")
                font: Theme.titleStyle
                wrapMode: Text.WordWrap
                color: Theme.textPrimary
            }
            Repeater {
                model: page.controller.licences
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.name + " — " + modelData.use
                        font: Theme.labelStyle
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.authors
                        font: Theme.myMessageStyle
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: qsTr("Licence: %1").arg(modelData.licence)
                        font: Theme.myMessageStyle
                        color: Theme.textPrimary
                        wrapMode: Text.WordWrap
                    }
                    // The whole licence, paragraph by paragraph; lines break between words (only
                    // an address longer than the line is broken inside).
                    Label {
                        objectName: "licenceText"
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.text
                        font: Theme.myMessageStyle
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
