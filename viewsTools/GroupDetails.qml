import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "deleteGroupButton"
            iconName: "delete"
            accessibleName: qsTr("Delete group")
            onClicked: page.controller.deleteUserGroup()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 112
            color: Theme.surfaceRaised

            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Image {
                    objectName: "groupPicture"
                    Layout.preferredWidth: 88
                    Layout.preferredHeight: 88
                    source: page.controller.picture
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: page.controller.title
                }
                Label {
                    objectName: "groupHeadline"
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: page.controller.headline
                    font: Theme.bodyStyle
                    color: Theme.textPrimary
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    Accessible.name: text
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.margins: 12
            text: qsTr("Events")
            font: Theme.captionStyle
            color: Theme.accent
        }
        ListView {
            objectName: "list"
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Events")
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.controller.list
            ScrollBar.vertical: ScrollBar {}
            delegate: IconRow {
                objectName: "eventRow" + index
                rowHeight: 64
                onClicked: page.controller.openEvent(index)
            }
        }
    }
}
