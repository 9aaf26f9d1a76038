import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.components

ScreenPage {
    id: page

    actions: [
        CalloutButton { controller: page.controller }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StateTabBar {
            Layout.fillWidth: true
            controller: page.controller
        }

        ListView {
            id: channelList
            objectName: "channelList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.controller.state === "State1"
            clip: true
            model: page.controller.channelList
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Channels")
            ScrollBar.vertical: ScrollBar {}
            delegate: IconRow {
                objectName: "channelRow" + index
                iconWidth: 40
                iconHeight: 40
                onClicked: page.controller.openChannel(index)
            }
        }

        ListView {
            id: mediaList
            objectName: "mediaList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.controller.state === "playlistState"
            clip: true
            model: page.controller.mediaList
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Videos and playlists")
            ScrollBar.vertical: ScrollBar {}
            delegate: IconRow {
                objectName: "mediaRow" + index
                iconWidth: 24
                iconHeight: 24
                onClicked: page.controller.openMedia(index)
            }
        }
    }

    AddPlaylistPopUp {
        objectName: "addPlaylistPopUp"
        controller: page.controller.playlistPopUp
        visible: page.controller.playlistPopUpOpen
        onClosed: page.controller.closePopUp()
    }
    AddYoutubePlaylistPopUp {
        objectName: "addYoutubePlaylistPopUp"
        controller: page.controller.ytPlaylistPopUp
        visible: page.controller.ytPlaylistPopUpOpen
        onClosed: page.controller.closeYTPopUp()
    }
    AddYoutubeChannelPopUp {
        objectName: "addYoutubeChannelPopUp"
        controller: page.controller.channelPopUp
        visible: page.controller.channelPopUpOpen
        onClosed: page.controller.closeChannelPopUp()
    }
}
