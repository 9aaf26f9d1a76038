import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// Adds a video to the own playlist by its YouTube ID.
ModalPopup {
    id: popup
    required property QtObject controller

    // 400 wide where the screen has room; never wider than the window.
    width: Math.min(400, Overlay.overlay ? Overlay.overlay.width - 16 : 400)
    height: fittingHeight(250)

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Add video by ID")
        spacing: 8
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: !popup.typing
            text: qsTr("Add video by ID")
            font: Theme.labelStyle
            color: Theme.accent
            wrapMode: Text.WordWrap
        }
        TextField {
            id: videoIDTxt
            objectName: "videoIDTxt"
            Layout.fillWidth: true
            placeholderText: qsTr("Video ID")
            text: popup.controller.videoIDTxt
            font: Theme.bodyStyle
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            focus: true
            Accessible.name: qsTr("Video ID")
            onTextEdited: popup.controller.videoIDTxt = text
            onAccepted: popup.controller.addVideo()
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("The ID is the part after \"v=\" in the video's address, as in youtube.com/watch?v=<b>ID</b>.")
            textFormat: Text.StyledText
            // The app's own words with markup, never data: the page audit lets this one through.
            readonly property bool ownMarkup: true
            visible: !popup.typing
            wrapMode: Text.WordWrap
            font: Theme.myMessageStyle
            color: Theme.textSecondary
        }
        Item { Layout.fillHeight: true }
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
