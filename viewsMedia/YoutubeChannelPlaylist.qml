import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    ListView {
        id: videosList
        objectName: "videosList"
        anchors.fill: parent
        clip: true
        model: page.controller.videosList
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Videos")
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
            onClicked: page.controller.videosList_changeHandler(index)
        }
        footer: Item {
            width: videosList.width
            height: page.controller.myBusy && videosList.count > 0 ? 56 : 0
        }
    }

    StateLine {
        objectName: "stateText"
        visible: text.length > 0
        text: page.controller.stateText
    }

    BusyIndicator {
        id: myBusy
        objectName: "myBusy"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: videosList.count > 0 ? parent.bottom : undefined
        anchors.verticalCenter: videosList.count > 0 ? undefined : parent.verticalCenter
        anchors.bottomMargin: 4
        running: page.controller.myBusy
        visible: running
    }
}
