import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "deleteButton"
            visible: page.controller.deletable
            iconName: "delete"
            accessibleName: qsTr("Delete channel")
            onClicked: page.controller.deleteChannel()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StateTabBar {
            Layout.fillWidth: true
            // One tab is no choice.
            visible: page.controller.tabs.length > 1
            controller: page.controller
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: videosList
                objectName: "videosList"
                anchors.fill: parent
                visible: page.controller.state === "State1"
                clip: true
                model: page.controller.videosList
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Uploads")
                ScrollBar.vertical: ScrollBar {}
                // The next page is asked for while the list's end is in sight: scrolled to, or rows
                // too few to fill the list, which then never scrolls. Asked once things settle: the
                // request shows the busy footer, which changes the very height being reported.
                function reportEnd() {
                    if (visible)
                        page.controller.propertyChangeHandler(contentY - originY, contentHeight, height)
                }
                onContentYChanged: Qt.callLater(reportEnd)
                onContentHeightChanged: Qt.callLater(reportEnd)
                onHeightChanged: Qt.callLater(reportEnd)
                onVisibleChanged: Qt.callLater(reportEnd)
                delegate: IconRow {
                    objectName: "videoRow" + index
                    iconWidth: 67
                    iconHeight: 50
                    rowHeight: 66
                    onClicked: page.controller.playVideo(index)
                }
                // The note keeps its own height (a wrapped text's height set from its implicit
                // height loops); the header around it takes no room without a note.
                header: Item {
                    width: videosList.width
                    height: uploadsNote.text.length > 0 ? uploadsNote.implicitHeight + 8 : 0
                    Label {
                        id: uploadsNote
                        objectName: "uploadsNote"
                        width: parent.width
                        visible: text.length > 0
                        leftPadding: 8
                        rightPadding: 8
                        text: page.controller.uploadsNote
                        font: Theme.myMessageStyle
                        color: Theme.myMessageColor
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                    }
                }
                footer: Item {
                    width: videosList.width
                    height: page.controller.myBusy && videosList.count > 0 ? 56 : 0
                }
            }

            StateLine {
                objectName: "uploadsStateText"
                visible: videosList.visible && text.length > 0
                text: page.controller.uploadsStateText
            }

            ListView {
                id: playlistList
                objectName: "playlistList"
                anchors.fill: parent
                visible: page.controller.state === "playlistState"
                clip: true
                model: page.controller.playlistList
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Playlists")
                ScrollBar.vertical: ScrollBar {}
                delegate: IconRow {
                    objectName: "playlistRow" + index
                    iconWidth: 67
                    iconHeight: 50
                    rowHeight: 66
                    onClicked: page.controller.playlistList_changeHandler(index)
                }
            }

            StateLine {
                objectName: "playlistStateText"
                visible: playlistList.visible && text.length > 0
                text: page.controller.playlistStateText
            }

            BusyIndicator {
                id: myBusy
                objectName: "myBusy"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: videosList.count > 0 ? parent.bottom : undefined
                anchors.verticalCenter: videosList.count > 0 ? undefined : parent.verticalCenter
                anchors.bottomMargin: 4
                visible: videosList.visible && running
                running: page.controller.myBusy
            }
        }
    }
}
