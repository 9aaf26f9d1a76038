import QtQuick
import Vorandel.ui

ScreenPage {
    id: page
    pageColor: Theme.articleBackground

    actions: [
        TitleButton {
            objectName: "openInBrowserButton"
            iconName: "open"
            accessibleName: qsTr("Open in browser")
            onClicked: page.controller.openInBrowser()
        }
    ]

    WebViewPlaceholder {
        objectName: "myRect"
        anchors.fill: parent
        controller: page.controller
        contentArea: page.contentItem
    }
}
