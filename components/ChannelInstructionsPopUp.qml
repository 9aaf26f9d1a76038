import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// How to find a feed address the app can read (RSS 2.0).
ModalPopup {
    id: popup
    objectName: "channelInstructionsPopUp"
    width: fittingWidth(250)
    height: fittingHeight(300)
    panelColor: Theme.popupBackground

    contentItem: ColumnLayout {
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("How to add a feed")
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Adding an RSS feed")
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
                text: qsTr("Type the full address of an RSS 2.0 feed, as in http://example.com/<b>feed</b>. Sites link it with an RSS icon or a \"Subscribe\" link.<br><br>Atom feeds, RSS 0.9x and 1.0 feeds and web pages cannot be added. Check that the device is online.")
                textFormat: Text.StyledText
                // The app's own words with markup, never data: the page audit lets this one through.
                readonly property bool ownMarkup: true
                wrapMode: Text.Wrap
                font: Theme.myMessageStyle
                color: Theme.textPrimary
            }
        }
        Button {
            objectName: "channelInstructionsCloseButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Got it")
            Accessible.name: text
            onClicked: popup.close()
        }
    }
}
