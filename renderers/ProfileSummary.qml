import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// The body of both profile summaries: the player (avatarFullImage and the display name), the
// line that says why no fresh figures are shown, the figures, and the detail list, disabled
// until a reply has been shown.
FigureSheet {
    id: summary
    required property QtObject controller
    property string gameName
    property color headingColor: "#101417"

    figures: controller.figures

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(88, player.implicitHeight + 24)
        radius: 8
        color: "#E6161E22"

        RowLayout {
            id: player
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            Rectangle {
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 6
                color: Theme.background
                clip: true
                Image {
                    objectName: "avatarFullImage"
                    anchors.fill: parent
                    source: summary.controller.avatarURL
                    sourceSize: Qt.size(64 * Screen.devicePixelRatio, 64 * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("Avatar")
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "playerName"
                    Layout.fillWidth: true
                    text: summary.controller.customURL
                    textFormat: Text.PlainText
                    font.family: Theme.textFace
                    font.pixelSize: Theme.textSize(20)
                    font.bold: true
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: summary.gameName
                    font.family: Theme.displayFace
                    font.pixelSize: Theme.textSize(18)
                    font.letterSpacing: 1
                    color: Theme.accent
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "stateText"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: summary.controller.stateText
                    textFormat: Text.PlainText
                    font.family: Theme.textFace
                    font.pixelSize: Theme.textSize(14)
                    color: Theme.textPrimary
                    // Whole, however large the text: it says why the figures are missing or old.
                    wrapMode: Text.Wrap
                }
            }
            BusyIndicator {
                objectName: "myBusy"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                running: summary.controller.myBusy
                visible: running
                Accessible.name: qsTr("Loading")
            }
        }
    }

    footer: [
        StatsHeading {
            Layout.topMargin: 4
            text: qsTr("Details")
            textColor: summary.headingColor
        },
        Rectangle {
            objectName: "list"
            Layout.fillWidth: true
            Layout.preferredHeight: entries.implicitHeight
            radius: 8
            color: "#E6161E22"
            clip: true
            opacity: summary.controller.listEnabled ? 1 : 0.5

            ColumnLayout {
                id: entries
                width: parent.width
                spacing: 0
                Repeater {
                    model: summary.controller.list
                    delegate: ItemDelegate {
                        id: entry
                        required property int index
                        required property string label
                        objectName: "detailEntry" + index
                        Layout.fillWidth: true
                        implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
                        enabled: summary.controller.listEnabled
                        text: label
                        font: Theme.labelStyle
                        Accessible.role: Accessible.Button
                        Accessible.name: label
                        onClicked: summary.controller.list_changeHandler(index)
                        contentItem: RowLayout {
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: entry.text
                                font: entry.font
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: "\u203A"
                                font.pixelSize: Theme.textSize(26)
                                color: Theme.accent
                            }
                        }
                        Rectangle {
                            visible: entry.index > 0
                            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16 }
                            height: 1
                            color: Theme.divider
                        }
                    }
                }
            }
        }
    ]
}
