import QtQuick
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page

    AchievementsSheet {
        anchors.fill: parent
        controller: page.controller
        textColor: Theme.textPrimary
    }
}
