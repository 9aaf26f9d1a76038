import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// Saves a YouTube playlist by its ID.
ModalPopup {
    id: popup
    required property QtObject controller

    width: fittingWidth(250)
    height: fittingHeight(170)

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Add YouTube playlist")
        spacing: 8
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: !popup.typing
            text: qsTr("Add YouTube playlist")
            font: Theme.labelStyle
            color: Theme.accent
            wrapMode: Text.WordWrap
        }
        TextField {
            id: videoIDTxt
            objectName: "videoIDTxt"
            Layout.fillWidth: true
            placeholderText: qsTr("Playlist ID, e.g. PL…")
            text: popup.controller.videoIDTxt
            font: Theme.bodyStyle
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            focus: true
            Accessible.name: qsTr("Playlist ID")
            onTextEdited: popup.controller.videoIDTxt = text
            onAccepted: popup.controller.addVideo()
        }
        Label {
            objectName: "stateText"
            Layout.fillWidth: true
            visible: text.length > 0
            text: popup.controller.stateText
            font: Theme.myMessageStyle
            color: Theme.myMessageColor
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            BusyIndicator {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                running: popup.controller.busy
                visible: running
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                flat: true
                Accessible.name: text
                onClicked: popup.close()
            }
            Button {
                objectName: "saveButton"
                text: qsTr("Save")
                highlighted: true
                Accessible.name: text
                onClicked: popup.controller.addVideo()
            }
        }
    }
}
