import QtQuick
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page
    pageColor: Theme.statBackground
    actions: [
        TitleButton {
            objectName: "deleteButton"
            iconName: "delete"
            accessibleName: qsTr("Delete profile")
            onClicked: page.controller.deleteUserProfile()
        }
    ]

    ProfileSummary {
        anchors.fill: parent
        controller: page.controller
        gameName: "Counter-Strike: Global Offensive"
    }
}
