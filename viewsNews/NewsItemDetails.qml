import QtQuick
import Vorandel.ui

// The web view lies over the placeholder; the page's colour matches the article's.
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
