import QtQuick
import QtQuick.Layouts
import Vorandel.ui

// The figures of a stat screen as a grid of cards of equal width.
GridLayout {
    id: grid
    property var figures: []
    // Cards grow with the text, so larger text gives fewer columns (down to one) rather than
    // cut figures and captions.
    property int minimumCardWidth: Theme.textSize(104)
    // A card beside others leaves its caption two lines; alone in its row, one is enough.
    property int cardHeight: columns > 1 ? Theme.textSize(78) : Theme.textSize(60)

    columns: Math.max(1, Math.floor((width + columnSpacing) / (minimumCardWidth + columnSpacing)))
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: grid.figures
        delegate: FigureCard {
            required property var modelData
            figure: modelData
            Layout.fillWidth: true
            Layout.preferredWidth: grid.minimumCardWidth
            Layout.preferredHeight: Math.max(grid.cardHeight, implicitHeight)
        }
    }
}
