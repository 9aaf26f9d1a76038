import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// One inventory item: its picture, its name in its quality colour, its level and up to two
// counters. It has no logic of its own: the screen fills it before showing it. Every text
// wraps rather than lose its end ("0.15234…"); the pop-up grows with them.
ModalPopup {
    id: popup
    objectName: "itemPopUp"
    width: fittingWidth(300)
    height: fittingHeight(280)
    padding: 14
    // Darkens the screen behind, as the dark theme's own dimmer would lighten it.
    Overlay.modal: Rectangle { color: "#B3000000" }
    panelColor: Theme.popupBackground

    property string itemName: ""
    property color nameColor: Theme.textPrimary
    property string level: ""
    property string counter: ""
    property string counter2: ""
    // Today's inventory: type, rarity in its colour, exterior and wear; empty labels are hidden.
    property string itemType: ""
    property string rarity: ""
    property color rarityColor: Theme.textPrimary
    property string exterior: ""
    property string wear: ""
    // The picture, drawn by the screen (through its own picture cache).
    property Component imageComponent

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.itemName.length > 0 ? popup.itemName : qsTr("Item")
        spacing: 4

        Loader {
            id: myImage
            objectName: "myImage"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 128
            Layout.preferredHeight: 96
            sourceComponent: popup.imageComponent
        }
        Label {
            objectName: "itemName"
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: popup.itemName
            textFormat: Text.PlainText
            font.family: Theme.displayFace
            font.pixelSize: Theme.textSize(24)
            font.letterSpacing: 0.5
            color: popup.nameColor
            horizontalAlignment: Text.AlignHCenter
            // Long names ("5 Year Veteran Coin") wrap; the pop-up grows to hold them.
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "myLevel"
            Layout.fillWidth: true
            text: popup.level
            textFormat: Text.PlainText
            visible: text.length > 0
            font: Theme.captionStyle
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "counter"
            Layout.fillWidth: true
            text: popup.counter
            textFormat: Text.PlainText
            visible: text.length > 0
            font: Theme.labelStyle
            color: Theme.accent
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "counter2"
            Layout.fillWidth: true
            text: popup.counter2
            textFormat: Text.PlainText
            visible: text.length > 0
            font: Theme.labelStyle
            color: Theme.accent
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "itemType"
            Layout.fillWidth: true
            text: popup.itemType
            textFormat: Text.PlainText
            visible: text.length > 0
            font: Theme.captionStyle
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "rarity"
            Layout.fillWidth: true
            text: popup.rarity
            textFormat: Text.PlainText
            visible: text.length > 0
            font: Theme.labelStyle
            color: popup.rarityColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "exterior"
            Layout.fillWidth: true
            text: [popup.exterior, popup.wear].filter(t => t.length > 0).join(" \u00B7 ")
            textFormat: Text.PlainText
            visible: text.length > 0
            font: Theme.captionStyle
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "itemPopUpCloseButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Math.max(40, implicitHeight)
            text: qsTr("Close")
            flat: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: popup.close()
        }
    }
}
