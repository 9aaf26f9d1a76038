import QtQuick
import QtQuick.Controls
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page
    actions: [
        TitleButton {
            objectName: "addButton"
            iconName: "add"
            accessibleName: qsTr("Add profile")
            onClicked: page.controller.addProfile()
        }
    ]

    ListView {
        id: usersList
        objectName: "usersList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Saved players")
        anchors.fill: parent
        clip: true
        // The page outlives its controller for a moment when the screen is left.
        model: page.controller ? page.controller.usersList : null
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: ProfileRenderer {
            owner: page.controller
        }
    }

    Label {
        objectName: "emptyHint"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 64
        visible: usersList.count === 0
        text: qsTr("No saved players yet.\nTap + and type a Steam profile's custom URL name to follow its CS:GO and CS:S stats.")
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
