import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A scrolling sheet of figure cards, with optional items above the grid (the default
// children) and below it (footer).
Flickable {
    id: sheet
    property var figures: []
    default property alias header: headerColumn.data
    property alias footer: footerColumn.data

    contentWidth: width
    contentHeight: column.implicitHeight + 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: sheet.width - 24
        spacing: 12

        ColumnLayout {
            id: headerColumn
            Layout.fillWidth: true
            visible: children.length > 0
            spacing: 12
        }
        FigureGrid {
            objectName: "figureGrid"
            Layout.fillWidth: true
            figures: sheet.figures
        }
        ColumnLayout {
            id: footerColumn
            Layout.fillWidth: true
            visible: children.length > 0
            spacing: 12
        }
    }
}
