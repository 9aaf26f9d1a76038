import QtQuick
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page
    pageColor: Theme.statBackground

    FigureSheet {
        anchors.fill: parent
        figures: page.controller.figures
    }
}
