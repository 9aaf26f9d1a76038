import QtQuick
import Vorandel.ui

// Links in the page open in the system browser; the page itself stays.
ScreenPage {
    id: page
    pageColor: Theme.articleBackground

    WebViewPlaceholder {
        objectName: "myRect"
        anchors.fill: parent
        controller: page.controller
        contentArea: page.contentItem
    }
}
