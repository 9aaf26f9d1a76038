import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "deleteButton"
            iconName: "delete"
            accessibleName: qsTr("Delete playlist")
            onClicked: page.controller.deletePlaylist()
        }
    ]

    ListView {
        id: myList
        objectName: "myList"
        anchors.fill: parent
        clip: true
        model: page.controller.myList
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Videos")
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "videoRow" + index
            iconWidth: 67
            iconHeight: 50
            rowHeight: 66
            onClicked: page.controller.playVideo(index)
        }
    }

    StateLine {
        objectName: "stateText"
        visible: text.length > 0
        text: page.controller.stateText
    }

    BusyIndicator {
        objectName: "myBusy"
        anchors.centerIn: parent
        running: page.controller.myBusy
        visible: running
    }
}
