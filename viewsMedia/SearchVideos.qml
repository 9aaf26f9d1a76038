import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.components

ScreenPage {
    id: page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(64, searchTxt.implicitHeight + 8)
            color: Theme.searchBackground

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 4
                TextField {
                    id: searchTxt
                    objectName: "searchTxt"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Search YouTube")
                    text: page.controller.searchTxt
                    font: Theme.bodyStyle
                    inputMethodHints: Qt.ImhNoPredictiveText
                    Accessible.name: qsTr("Search text")
                    onTextEdited: page.controller.searchTxt = text
                    onAccepted: page.controller.searchVideo()
                }
                TitleButton {
                    objectName: "searchButton"
                    iconName: "search"
                    accessibleName: qsTr("Search")
                    onClicked: page.controller.searchVideo()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: searchList
                objectName: "searchList"
                anchors.fill: parent
                clip: true
                model: page.controller.searchList
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Found videos")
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
                    onClicked: page.controller.openPopUp(index)
                }
            }

            StateLine {
                objectName: "stateText"
                visible: text.length > 0 && !page.controller.myBusy
                text: page.controller.stateText
            }

            BusyIndicator {
                objectName: "myBusy"
                anchors.centerIn: parent
                running: page.controller.myBusy
                visible: running
            }
        }
    }

    AddVideoOptionsPopUp {
        objectName: "addVideoOptionsPopUp"
        controller: page.controller.popup
        visible: page.controller.popupOpen
        onClosed: page.controller.closePopUp()
    }
}
