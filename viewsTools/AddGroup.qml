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
            accessibleName: qsTr("How to find a profile")
            onClicked: page.controller.openPopUp()
        }
    ]

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Steam profile's custom URL name")
            font: Theme.captionStyle
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                objectName: "customURLTxt"
                Layout.fillWidth: true
                text: page.controller.customURLTxt
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                font: Theme.bodyStyle
                color: Theme.textPrimary
                placeholderText: qsTr("name after /id/")
                Accessible.name: qsTr("Custom URL name")
                enabled: !page.controller.myBusy
                onTextEdited: page.controller.customURLTxt = text
                onAccepted: page.controller.loadProfileInfo()
            }
            TitleButton {
                objectName: "searchButton"
                iconName: "search"
                accessibleName: qsTr("Find the profile's groups")
                enabled: !page.controller.myBusy
                onClicked: page.controller.loadProfileInfo()
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("The profile's groups are listed; tap one to save it.")
            wrapMode: Text.WordWrap
            font: Theme.myMessageStyle
            color: Theme.myMessageColor
        }
        BusyIndicator {
            objectName: "myBusy"
            Layout.alignment: Qt.AlignHCenter
            running: page.controller.myBusy
            visible: running
        }
    }

    InstructionsPopUp {
        visible: page.controller.popupOpen
        onClosed: page.controller.closePopUp()
    }
}
