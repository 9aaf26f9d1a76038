import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "deleteFeedButton"
            visible: page.controller.canDelete
            iconName: "delete"
            accessibleName: qsTr("Delete feed")
            onClicked: page.controller.deleteRSS()
        }
    ]

    ListView {
        objectName: "newsList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Feed items")
        anchors.fill: parent
        clip: true
        model: page.controller.newsList
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "rssItemRow" + index
            rowHeight: 64
            onClicked: page.controller.openItem(index)
        }
    }

    Label {
        objectName: "stateText"
        anchors.centerIn: parent
        width: parent.width - 64
        visible: text.length > 0
        text: page.controller.stateText
        textFormat: Text.PlainText
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    BusyIndicator {
        objectName: "myBusy"
        anchors.centerIn: parent
        running: page.controller.myBusy
        visible: running
    }
}
