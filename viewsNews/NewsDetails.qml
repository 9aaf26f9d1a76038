import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    ListView {
        objectName: "newsList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("News items")
        anchors.fill: parent
        clip: true
        model: page.controller.newsList
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "newsItemRow" + index
            rowHeight: 64
            onClicked: page.controller.openItem(index)
        }
    }

    BusyIndicator {
        objectName: "myBusy"
        anchors.centerIn: parent
        running: page.controller.myBusy
        visible: running
    }
}
