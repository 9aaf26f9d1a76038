import QtQuick
import QtQuick.Controls
import Vorandel.ui
import Vorandel.components

ScreenPage {
    id: page

    actions: [
        CalloutButton { controller: page.controller }
    ]

    ListView {
        id: videosList
        objectName: "videosList"
        anchors.fill: parent
        clip: true
        model: page.controller.videosList
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Videos")
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "videoRow" + index
            iconWidth: 67
            iconHeight: 50
            rowHeight: 66
            onClicked: page.controller.changeHandler(index)
        }
    }

    Label {
        objectName: "emptyHint"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 64
        visible: videosList.count === 0
        text: qsTr("No videos yet. Find some with the search, or add one by its ID, from the menu above.")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.bodyStyle
        color: Theme.textSecondary
    }

    AddVideoPopUp {
        objectName: "addVideoPopUp"
        controller: page.controller.popup
        visible: page.controller.popupOpen
        onClosed: page.controller.closePopUp()
    }
}
