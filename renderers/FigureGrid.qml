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
    // A card beside others leaves its caption two lines; alone in its row, one is enough. When
    // a value needs two lines at its size ("620h 52m 35s"), every card gets room for them.
    property int cardHeight: (columns > 1 ? Theme.textSize(78) : Theme.textSize(60))
                             + (valuesWrap ? Math.ceil(valueMetrics.height) : 0)
    readonly property real cardWidth: (width - (columns - 1) * columnSpacing) / columns
    readonly property bool valuesWrap: {
        for (let i = 0; i < figures.length; ++i) {
            if (valueMetrics.advanceWidth(figures[i].text) > cardWidth - 16)
                return true
        }
        return false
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
