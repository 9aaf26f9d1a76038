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
                    sourceSize: Qt.size(88 * Screen.devicePixelRatio, 88 * Screen.devicePixelRatio)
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
            id: eventList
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

    // In the middle of the list's area, over it.
    Label {
        objectName: "stateText"
        x: (parent.width - width) / 2
        y: eventList.y + (eventList.height - height) / 2
        width: parent.width - 64
        visible: eventList.count === 0 && text.length > 0
        text: page.controller.stateText
        textFormat: Text.PlainText
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
