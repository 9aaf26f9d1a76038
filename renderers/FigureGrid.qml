import QtQuick
import QtQuick.Layouts
import Vorandel.ui

// The figures of a stat screen as a grid of cards of equal width.
GridLayout {
    id: grid
    property var figures: []
    // Cards grow with the text, so larger text gives fewer columns (down to one) rather than
    // cut figures and captions; a card is also as wide as the widest value needs at its size
    // ("620h 52m 35s"), so every value keeps one line and every card one height.
    property int minimumCardWidth: Math.max(Theme.textSize(104), Math.ceil(widestValue) + 20)
    // A card beside others leaves its caption two lines; alone in its row, one is enough.
    property int cardHeight: columns > 1 ? Theme.textSize(78) : Theme.textSize(60)
    readonly property real widestValue: {
        let widest = 0
        for (let i = 0; i < figures.length; ++i)
            widest = Math.max(widest, valueMetrics.advanceWidth(figures[i].text))
        return widest
    }
    FontMetrics {
        id: valueMetrics
        font.family: Theme.displayFace
        font.pixelSize: Theme.textSize(28)
    }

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
            Layout.preferredHeight: grid.cardHeight
        }
    }
}
