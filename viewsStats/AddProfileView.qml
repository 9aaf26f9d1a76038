import QtQuick
import Vorandel.ui
import Vorandel.components

AddScreenPage {
    id: page
    instructionsName: qsTr("How to add a profile")
    fieldLabel: qsTr("Steam profile custom URL name")
    fieldName: "customURLTxt"
    fieldAccessibleName: qsTr("Custom URL name")
    placeholderText: qsTr("e.g. gabelogannewell")
    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
    hint: page.controller.takesIdsAndAddresses
          ? qsTr("The name after /id/ in the profile's address on the Steam Community site, the SteamID64 (7656119…), or the whole address.")
          : qsTr("The name after /id/ in the profile's address on the Steam Community site.")
    buttonName: "lookupButton"
    buttonText: qsTr("Look up and save")
    busyName: qsTr("Looking up the profile")
    popup: InstructionsPopUp {}
    onSubmitted: page.controller.checkUserProfile()
}
