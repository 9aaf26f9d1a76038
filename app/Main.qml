import QtQuick
import QtQuick.Window
import Vorandel.ui

// The window's first frame is plain Qt Quick items only (the menu's picture and the banner):
// the controls, their style, the screen stack's view and the screen menu are built once that
// frame is on screen (the shell calls loadContent), and the real menu page then takes the
// picture's place.
Window {
    id: window
    // A phone's size in layout units on the desktop.
    width: startLandscape ? 640 : 360
    height: startLandscape ? 360 : 640
    minimumWidth: 320
    minimumHeight: 320
    visible: true
    title: "Vorandel"
    color: Theme.background

    // Every page's text follows the display's font scale (the desktop's text size or --font-scale).
    Binding {
        target: Theme
        property: "fontScale"
        value: appDisplay.fontScale
    }

    function loadContent() {
        content.active = true
    }

    Loader {
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: banner.visible ? banner.top : parent.bottom
        }
        active: content.status !== Loader.Ready
        sourceComponent: FirstFrame {
            menu: screenStack.current
        }
    }

    HouseBanner {
        id: banner
        objectName: "banner"
        visible: bannerAds.visible
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: bannerAds.smartBannerHeight(window.height)
    }

    // Named by its address, so that the controls load with it and not with the first frame.
    Loader {
        id: content
        anchors.fill: parent
        focus: true
        active: false
        source: "AppContent.qml"
        onLoaded: item.bannerHeight = Qt.binding(() => banner.visible ? banner.height : 0)
    }
}
