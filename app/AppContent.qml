import QtQuick
import QtQuick.Controls
import Vorandel.ui
import Vorandel.viewsTools

// The window's controls, built once its first frame is on screen: the screen stack's view
// and the screen menu, in the window's style and text.
Control {
    id: content
    // The banner's height under the pages (the banner itself is the window's).
    property real bannerHeight: 0
    readonly property bool landscape: width > height
    // How much of the window the on-screen keyboard covers from below (its rectangle is in
    // the window's coordinates); the pages end above it.
    readonly property real keyboardOverlap: Qt.inputMethod.visible && Qt.inputMethod.keyboardRectangle.height > 0
        ? Math.max(0, height - Qt.inputMethod.keyboardRectangle.y) : 0

    // The text the controls inherit (the style's colours are the process's own, see the shell).
    font.family: Theme.textFace
    font.pixelSize: Theme.controlTextSize
    // Pop-ups take their text from an application window only; the title buttons' shared tool
    // tip has no text of its own, so it gets this one.
    Binding {
        target: content.ToolTip.toolTip
        property: "font"
        value: content.font
    }

    StackView {
        id: stackView
        objectName: "stackView"
        anchors {
            fill: parent
            bottomMargin: Math.max(content.bannerHeight, content.keyboardOverlap)
        }
        focus: true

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
            const leaving = currentItem
            if (depth === 0)
                push(screenStack.currentPage, props, StackView.Immediate)
            else
                replace(null, screenStack.currentPage, props, transition)
            // The covered controller lives as long as its page, which may still animate out.
            screenStack.pageReplaced(leaving)
            forceActiveFocus()
        }
        // The stack started before the view existed: its top screen comes in at once, whatever
        // the move.
        Component.onCompleted: if (screenStack.current) show(2)
    }

    Connections {
        target: screenStack
        function onMoved(move) {
            screenMenu.close()
            stackView.show(move)
        }
    }

    // Built while an undo is offered only: the menu's first frame stays the window's own.
    Loader {
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            bottomMargin: content.bannerHeight
        }
        z: 10
        active: screenStack.undoBar.shown
        sourceComponent: UndoBarView {
            bar: screenStack.undoBar
        }
    }

    // The screen menu is built the first time it is asked for.
    Loader {
        id: screenMenuLoader
        anchors.fill: parent
        z: 1000
        active: false
        sourceComponent: CssMenuSkin {
            entries: screenStack.current ? screenStack.current.menuEntries : []
            landscape: content.landscape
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
