import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.components

ScreenPage {
    id: page
    actions: [
        TitleButton {
            objectName: "instructionsButton"
            iconName: "info"
            accessibleName: qsTr("How to add a profile")
            onClicked: page.controller.openPopUp()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Steam profile custom URL name")
            font: Theme.labelStyle
            color: Theme.textPrimary
            wrapMode: Text.WordWrap
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("The name after /id/ in the profile's address on the Steam Community site.")
            font: Theme.myMessageStyle
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
        TextField {
            id: customURLTxt
            objectName: "customURLTxt"
            Layout.fillWidth: true
            placeholderText: qsTr("e.g. gabelogannewell")
            text: page.controller.customURLTxt
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
            font: Theme.bodyStyle
            Accessible.name: qsTr("Custom URL name")
            onTextEdited: page.controller.customURLTxt = text
            onAccepted: page.controller.checkUserProfile()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Button {
                objectName: "lookupButton"
                text: qsTr("Look up and save")
                highlighted: true
                enabled: !page.controller.myBusy
                Accessible.name: text
                onClicked: page.controller.checkUserProfile()
            }
            BusyIndicator {
                objectName: "myBusy"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                running: page.controller.myBusy
                visible: running
                Accessible.name: qsTr("Looking up the profile")
            }
        }
        Item { Layout.fillHeight: true }
    }

    InstructionsPopUp {
        id: popup
        visible: page.controller.popupOpen
        onClosed: page.controller.closePopUp()
    }
}
