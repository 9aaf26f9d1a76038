import QtQuick
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page
    pageColor: Theme.statBackground

    AchievementsSheet {
        anchors.fill: parent
        controller: page.controller
    }
}
