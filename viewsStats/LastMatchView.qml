import QtQuick
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page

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
