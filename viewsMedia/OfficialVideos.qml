import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    ListView {
        id: myList
        objectName: "myList"
        anchors.fill: parent
        clip: true
        model: page.controller.myList
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Official videos")
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "videoRow" + index
            iconWidth: 96
            iconHeight: 72
            rowHeight: 84
            onClicked: page.controller.playVideo(index)
        }
    }
}
