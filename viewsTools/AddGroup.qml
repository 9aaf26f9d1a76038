import QtQuick
import Vorandel.ui
import Vorandel.components

AddScreenPage {
    id: page
    instructionsName: qsTr("How to find a profile")
    fieldLabel: qsTr("Steam profile's custom URL name")
    fieldName: "customURLTxt"
    fieldAccessibleName: qsTr("Custom URL name")
    placeholderText: qsTr("name after /id/")
    // A name, a SteamID64 or a profile's address.
    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
    hint: page.controller.takesIdsAndAddresses
          ? qsTr("A SteamID64 (7656119…) or the profile's address works too. The profile's groups are listed; tap one to save it.")
          : qsTr("The profile's groups are listed; tap one to save it.")
    buttonName: "searchButton"
    buttonText: qsTr("Find groups")
    busyName: qsTr("Looking up the profile")
    popup: InstructionsPopUp {}
    onSubmitted: page.controller.loadProfileInfo()
}
