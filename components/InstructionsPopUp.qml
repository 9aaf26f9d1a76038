import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// How to find a profile's custom URL name and make the profile public.
ModalPopup {
    id: popup
    objectName: "instructionsPopUp"
    width: fittingWidth(250)
    height: fittingHeight(250)
    panelColor: Theme.popupBackground

    contentItem: ColumnLayout {
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("How to add a profile")
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Finding a Steam profile")
            font: Theme.labelStyle
            color: Theme.accent
            wrapMode: Text.WordWrap
        }
        ScrollView {
            id: instructions
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Scrolls down only: long words wrap instead of running out to the side.
            contentWidth: availableWidth
            Label {
                width: instructions.availableWidth
                text: qsTr("Type the profile's custom URL name: the <b>name</b> in steamcommunity.com/id/<b>name</b> (Edit Profile → Custom URL).<br><br>The profile must be public: Edit Profile → Privacy Settings → My profile: Public.")
                textFormat: Text.StyledText
                // The app's own words with markup, never data: the page audit lets this one through.
                readonly property bool ownMarkup: true
                wrapMode: Text.Wrap
                font: Theme.myMessageStyle
                color: Theme.textPrimary
            }
        }
        Button {
            objectName: "instructionsCloseButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Got it")
            Accessible.name: text
            onClicked: popup.close()
        }
    }
}
