import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "addGroupButton"
            iconName: "add"
            accessibleName: qsTr("Add group")
            onClicked: page.controller.addGroup()
        }
    ]

    ListView {
        objectName: "groupsList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Saved groups")
        anchors.fill: parent
        clip: true
        model: page.controller.groupsList
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "groupRow" + index
            iconWidth: 50
            iconHeight: 50
            rowHeight: 66
            onClicked: page.controller.openGroup(index)
        }
    }

    Label {
        objectName: "noGroupsHint"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 64
        visible: page.controller.groupsList.count === 0
        text: qsTr("Tap + and name a public Steam profile to pick groups from.")
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
