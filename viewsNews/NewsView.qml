import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "addFeedButton"
            iconName: "add"
            accessibleName: qsTr("Add RSS feed")
            onClicked: page.controller.addFeed()
        }
    ]

    ListView {
        id: newsList
        objectName: "newsList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("News sources")
        anchors.fill: parent
        clip: true
        model: page.controller.newsList
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "newsRow" + index
            rowHeight: 64
            onClicked: page.controller.openSource(index)
        }
    }
}
