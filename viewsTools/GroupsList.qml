import QtQuick
import QtQuick.Controls
import Vorandel.ui

ScreenPage {
    id: page

    ListView {
        objectName: "list"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("The profile's groups")
        anchors.fill: parent
        clip: true
        model: page.controller.list
        ScrollBar.vertical: ScrollBar {}
        delegate: IconRow {
            objectName: "groupEntryRow" + index
            iconWidth: 64
            iconHeight: 64
            rowHeight: 76
            messageFont: Theme.listFontStyle
            messageColor: Theme.listFontColor
            onClicked: page.controller.saveGroup(index)
        }
    }

    BusyIndicator {
        objectName: "myBusy"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        running: page.controller.myBusy
        visible: running
    }

    Label {
        objectName: "noGroupsHint"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 64
        visible: page.controller.list.count === 0 && !page.controller.myBusy
        text: qsTr("This profile belongs to no group.")
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
