import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// What to do with a found video: play it, or add it to one of the own playlists.
ModalPopup {
    id: popup
    required property QtObject controller

    width: fittingWidth(250)
    height: Math.min(400, Overlay.overlay ? Overlay.overlay.height - 16 : 400)

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Video options")
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: qsTr("Video options")
                font: Theme.labelStyle
                color: Theme.accent
                wrapMode: Text.WordWrap
            }
            ToolButton {
                id: closeImage
                objectName: "closeImage"
                implicitWidth: 36
                implicitHeight: 36
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Close")
                onClicked: popup.close()
                contentItem: Item {
                    Repeater {
                        model: [45, -45]
                        Rectangle {
                            required property int modelData
                            anchors.centerIn: parent
                            width: 18
                            height: 2
                            radius: 1
                            rotation: modelData
                            color: Theme.textPrimary
                        }
                    }
                }
            }
        }
        ListView {
            id: optionsList
            objectName: "optionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: popup.controller.optionsList
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Options")
            ScrollBar.vertical: ScrollBar {}
            delegate: IconRow {
                objectName: "option" + index
                rowHeight: 48
                rowColor: "transparent"
                onClicked: popup.controller.choose(index)
            }
        }
    }
}
