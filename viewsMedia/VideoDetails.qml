import QtQuick
import QtQuick.Controls
import Vorandel.ui

// The player is a web view that the screen lays over `myRect`; the page only marks the place,
// and shows the app's own states there until the player's page is shown: a busy indicator
// while it loads, a few words when it cannot be shown.
ScreenPage {
    id: page
    pageColor: "black"

    WebViewPlaceholder {
        id: myRect
        objectName: "myRect"
        anchors.fill: parent
        controller: page.controller
        contentArea: page.contentItem

        BusyIndicator {
            objectName: "playerBusy"
            anchors.centerIn: parent
            running: page.controller ? page.controller.pageLoading : false
            visible: running
            Accessible.name: qsTr("Loading the player")
        }
        Label {
            objectName: "playerFailed"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: page.controller ? page.controller.pageFailed : false
            textFormat: Text.PlainText
            text: qsTr("The video could not be loaded. Go back and try again later.")
            font: Theme.bodyStyle
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
