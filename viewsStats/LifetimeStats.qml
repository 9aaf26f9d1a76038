import QtQuick
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page

    FigureSheet {
        anchors.fill: parent
        figures: page.controller.figures
    }
}
