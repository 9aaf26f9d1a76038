import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.components
import Vorandel.GOViews

ScreenPage {
    id: page

    readonly property int columns: 5
    readonly property int gap: 6

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Label {
            objectName: "stateText"
            Layout.fillWidth: true
            visible: text.length > 0
            text: page.controller.stateText
            textFormat: Text.PlainText
            font: Theme.bodyStyle
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            // Its end ("(showing the saved copy)") says the grid is old data: it wraps, never cut.
            wrapMode: Text.Wrap
            Accessible.name: text
        }

        Item {
            id: gridArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Cells a little taller than wide while five rows fit the area.
            readonly property real cellWidth: Math.floor((width - page.gap * (page.columns - 1)) / page.columns)
            readonly property real cellHeight: Math.floor(Math.min(cellWidth * 1.25, (height - page.gap * (page.columns - 1)) / page.columns))

            Grid {
                id: grid
                objectName: "cellGrid"
                anchors.centerIn: parent
                columns: page.columns
                spacing: page.gap

                Repeater {
                    model: page.controller.cells

                    delegate: AbstractButton {
                        id: cell
                        required property int index
                        required property string cellName
                        required property string cellBackground
                        required property string cellImage
                        required property string cellLabel

                        objectName: "graphic" + (index + 1)
                        width: gridArea.cellWidth
                        height: gridArea.cellHeight
                        enabled: cellName.length > 0
                        Accessible.role: Accessible.Button
                        Accessible.name: cellName.length === 0 ? qsTr("Empty cell")
                                       : cellLabel.length > 0 ? cellLabel : qsTr("Unknown item")
                        onClicked: page.controller.openPopUp(cellName)

                        background: Rectangle {
                            radius: 4
                            color: Theme.surface
                            clip: true

                            CachedPicture {
                                objectName: "bg" + (cell.index + 1)
                                anchors.fill: parent
                                cache: page.controller.cache
                                source: cell.cellBackground
                                crop: true
                            }
                            CachedPicture {
                                objectName: "image" + (cell.index + 1)
                                anchors.fill: parent
                                anchors.margins: 3
                                cache: page.controller.cache
                                source: cell.cellImage
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 4
                                color: "white"
                                opacity: cell.down ? 0.18 : 0
                            }
                        }
                    }
                }
            }

            BusyIndicator {
                objectName: "myBusy"
                anchors.centerIn: grid
                running: page.controller.myBusy
                visible: running
                Accessible.name: qsTr("Loading inventory")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(48, implicitHeight)
            spacing: 8

            Button {
                objectName: "button1"
                Layout.preferredWidth: Math.max(96, implicitWidth)
                visible: page.controller.pagingVisible
                text: qsTr("‹ Prev")
                flat: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Previous page")
                onClicked: page.controller.loadPrev()
            }
            Label {
                objectName: "pageIndicator"
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: page.controller.pageIndicator
                font: Theme.labelStyle
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignHCenter
                // "Page 1 of 2" wraps between the buttons at large text rather than being cut.
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                Accessible.name: text
            }
            Button {
                objectName: "button2"
                Layout.preferredWidth: Math.max(96, implicitWidth)
                visible: page.controller.pagingVisible
                text: qsTr("Next ›")
                flat: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Next page")
                onClicked: page.controller.loadNext()
            }
        }
    }

    ItemPopUp {
        id: popup
        visible: page.controller.popupOpen
        itemName: page.controller.popupName
        nameColor: page.controller.popupNameColor.length > 0 ? page.controller.popupNameColor : Theme.textPrimary
        level: page.controller.popupLevel
        counter: page.controller.popupCounter
        counter2: page.controller.popupCounter2
        itemType: page.controller.popupType
        rarity: page.controller.popupRarity
        rarityColor: page.controller.popupRarityColor.length > 0 ? page.controller.popupRarityColor : Theme.textPrimary
        exterior: page.controller.popupExterior
        wear: page.controller.popupWear
        onClosed: page.controller.closePopUp()
        imageComponent: CachedPicture {
            cache: page.controller.cache
            source: page.controller.popupImage
        }
    }
}
