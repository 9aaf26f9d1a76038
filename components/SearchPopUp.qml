import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// Asks for a search term. It is one object for the life of its screen, so the text stays
// between openings. `search` hands over the record { searchTerm } with the text as typed.
ModalPopup {
    id: popup
    objectName: "searchPopUp"
    width: fittingWidth(250)
    height: fittingHeight(150)
    padding: 12
    // Darkens the screen behind, as the dark theme's own dimmer would lighten it.
    Overlay.modal: Rectangle { color: "#B3000000" }
    panelColor: Theme.searchBackground

    signal search(var record)
    signal cancelled()

    function submit() {
        popup.search({ searchTerm: searchTxt.text })
    }

    onOpened: searchTxt.forceActiveFocus()

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Search items")
        spacing: 6
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: !popup.typing
            text: qsTr("Search by picture path")
            font: Theme.captionStyle
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
        TextField {
            id: searchTxt
            objectName: "searchTxt"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(40, implicitHeight)
            topPadding: 8
            bottomPadding: 8
            placeholderText: qsTr("e.g. ak47, knife, sticker")
            font: Theme.bodyStyle
            color: Theme.textPrimary
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Search term")
            onAccepted: popup.submit()
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignRight
            spacing: 4
            Item { Layout.fillWidth: true }
            Button {
                objectName: "searchCancelButton"
                text: qsTr("Cancel")
                flat: true
                Layout.preferredHeight: Math.max(40, implicitHeight)
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: popup.cancelled()
            }
            Button {
                objectName: "searchButton"
                text: qsTr("Search")
                highlighted: true
                Layout.preferredHeight: Math.max(40, implicitHeight)
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: popup.submit()
            }
        }
    }
}
