import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page
    pageColor: Theme.statBackground

    FigureSheet {
        anchors.fill: parent
        figures: page.controller.figures

        FavouriteWeapon {
            Layout.fillWidth: true
            picture: page.controller.favouriteWeaponPicture
            name: page.controller.favouriteWeaponName
        }
    }
}
