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
            accessibleName: qsTr("How to add a feed")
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
            text: qsTr("Feed address")
            font: Theme.captionStyle
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
        TextField {
            id: feedURL
            objectName: "feedURL"
            Layout.fillWidth: true
            text: page.controller.feedURL
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            font: Theme.bodyStyle
            color: Theme.textPrimary
            placeholderText: qsTr("http://example.com/feed")
            Accessible.name: qsTr("Feed address")
            enabled: !page.controller.myBusy
            onTextEdited: page.controller.feedURL = text
            onAccepted: page.controller.loadRSS()
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("The feed must be RSS 2.0. Its title and description are saved with it.")
            wrapMode: Text.WordWrap
            font: Theme.myMessageStyle
            color: Theme.myMessageColor
        }
        Button {
            objectName: "loadRSSButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Add feed")
            highlighted: true
            enabled: !page.controller.myBusy
            Accessible.name: text
            onClicked: page.controller.loadRSS()
        }
        BusyIndicator {
            objectName: "myBusy"
            Layout.alignment: Qt.AlignHCenter
            running: page.controller.myBusy
            visible: running
        }
    }

    ChannelInstructionsPopUp {
        visible: page.controller.popupOpen
        onClosed: page.controller.closePopUp()
    }
}
