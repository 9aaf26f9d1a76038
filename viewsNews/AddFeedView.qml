import QtQuick
import Vorandel.ui
import Vorandel.components

AddScreenPage {
    id: page
    instructionsName: qsTr("How to add a feed")
    fieldLabel: qsTr("Feed address")
    fieldName: "feedURL"
    fieldAccessibleName: qsTr("Feed address")
    placeholderText: qsTr("http://example.com/feed")
    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    hint: qsTr("The feed must be RSS 2.0. Its title and description are saved with it.")
    buttonName: "loadRSSButton"
    buttonText: qsTr("Add feed")
    busyName: qsTr("Checking the feed")
    popup: ChannelInstructionsPopUp {}
    onSubmitted: page.controller.loadRSS()
}
