import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// Creates an own playlist from a typed name.
ModalPopup {
    id: popup
    required property QtObject controller

    width: fittingWidth(250)
    height: fittingHeight(170)

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("New playlist")
        spacing: 8
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: !popup.typing
            text: qsTr("New playlist")
            font: Theme.labelStyle
            color: Theme.accent
            wrapMode: Text.WordWrap
        }
        TextField {
            id: playlistTxt
            objectName: "playlistTxt"
            Layout.fillWidth: true
            placeholderText: qsTr("Playlist name")
            text: popup.controller.playlistTxt
            font: Theme.bodyStyle
            focus: true
            Accessible.name: qsTr("Playlist name")
            onTextEdited: popup.controller.playlistTxt = text
            onAccepted: popup.controller.addPlaylist()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 4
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
                onClicked: popup.controller.addPlaylist()
            }
        }
    }
}
