import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Vorandel.ui
import Vorandel.viewsTools

ApplicationWindow {
    id: window
    // A phone's size in layout units on the desktop.
    width: startLandscape ? 640 : 360
    height: startLandscape ? 360 : 640
    minimumWidth: 320
    minimumHeight: 320
    visible: true
    title: "Vorandel"
    color: Theme.background
    font.family: Theme.textFace
    font.pixelSize: Theme.controlTextSize

    Material.theme: Material.Dark
    Material.accent: Theme.accent
    Material.primary: Theme.surface
    Material.background: Theme.background

    readonly property bool landscape: width > height

    // Every page's text follows the display's font scale (the desktop's text size or --font-scale).
    Binding {
        target: Theme
        property: "fontScale"
        value: appDisplay.fontScale
    }

    StackView {
        id: stackView
        objectName: "stackView"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: banner.visible ? banner.top : parent.bottom
        }
        focus: true
        // A covered controller is destroyed once the view has let go of its page.
        onBusyChanged: if (!busy) Qt.callLater(screenStack.releaseRetired)

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                if (screenMenu.open)
                    screenMenu.close()
                else if (screenStack.current)
                    screenStack.current.back()
                event.accepted = true
            } else if (event.key === Qt.Key_Menu || event.key === Qt.Key_F10) {
                screenMenu.toggle()
                event.accepted = true
            }
        }

        function show(move) {
            const props = { controller: screenStack.current }
            const transition = move === 0 ? StackView.PushTransition
                             : move === 1 ? StackView.PopTransition
                             : StackView.ReplaceTransition
            if (depth === 0)
                push(screenStack.currentPage, props, StackView.Immediate)
            else
                replace(null, screenStack.currentPage, props, transition)
            forceActiveFocus()
        }
    }

    Connections {
        target: screenStack
        function onMoved(move) {
            screenMenu.close()
            stackView.show(move)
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

    // The screen menu is built the first time it is asked for.
    Loader {
        id: screenMenuLoader
        anchors.fill: parent
        z: 1000
        active: false
        sourceComponent: CssMenuSkin {
            entries: screenStack.current ? screenStack.current.menuEntries : []
            landscape: window.landscape
            onTriggered: (index) => screenStack.current.triggerMenuEntry(index)
        }
    }
    QtObject {
        id: screenMenu
        readonly property bool open: screenMenuLoader.item ? screenMenuLoader.item.open : false
        function toggle() {
            screenMenuLoader.active = true
            screenMenuLoader.item.toggle()
        }
        function close() {
            if (screenMenuLoader.item)
                screenMenuLoader.item.close()
        }
    }
}
