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
    width: startSize.width
    height: startSize.height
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

    // A tap on the first frame (an entry's index, or -1 for the About button), kept until the
    // real menu can act on it, and the menu it was meant for.
    property var firstFrameTap
    property QtObject firstFrameTapMenu
    property bool firstFramePressed: false

    function endFirstFramePress() {
        firstFramePressed = firstFrame.item ? firstFrame.item.pressed : false
    }
    function keepFirstFrameTap(tap) {
        firstFrameTap = tap
        firstFrameTapMenu = screenStack.current
        actOnFirstFrameTap()
    }
    function actOnFirstFrameTap() {
        if (firstFrameTap === undefined || content.status !== Loader.Ready)
            return
        const tap = firstFrameTap
        firstFrameTap = undefined
        // Only on that menu: a screen named at start may have come over it meanwhile.
        const menu = firstFrameTapMenu
        firstFrameTapMenu = null
        if (!menu || screenStack.current !== menu)
            return
        if (tap < 0)
            menu.openAbout()
        else
            menu.openEntry(tap)
    }

    Loader {
        id: firstFrame
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: banner.visible ? banner.top : parent.bottom
        }
        // A press on it outlasts the loading: it stays (under the real menu) until the finger
        // lifts, so the release still reaches it.
        active: content.status !== Loader.Ready || !content.item.pageShown || window.firstFramePressed
        sourceComponent: FirstFrame {
            menu: screenStack.current
            // Let go only after the release's own signals have run.
            onPressedChanged: if (pressed) window.firstFramePressed = true; else Qt.callLater(window.endFirstFramePress)
            onEntryTapped: (index) => window.keepFirstFrameTap(index)
            onAboutTapped: window.keepFirstFrameTap(-1)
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

    // Named by its address, so that the controls load with it and not with the first frame;
    // made a slice at a time, so that the first frame's taps and frames go on meanwhile.
    Loader {
        id: content
        anchors.fill: parent
        focus: true
        active: false
        asynchronous: true
        source: "AppContent.qml"
        onLoaded: {
            item.bannerHeight = Qt.binding(() => banner.visible ? banner.height : 0)
            window.actOnFirstFrameTap()
        }
    }
}
