import QtQuick
import Vorandel.ui

// The player is a web view that the screen lays over `myRect`; the page only marks the place.
ScreenPage {
    id: page
    pageColor: "black"

    WebViewPlaceholder {
        id: myRect
        objectName: "myRect"
        anchors.fill: parent
        controller: page.controller
        contentArea: page.contentItem
    }
}
