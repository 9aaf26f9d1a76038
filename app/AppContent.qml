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
    // A page is on screen (the first one is made after the content).
    readonly property bool pageShown: stackView.depth > 0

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

    // The stack view and the pages it is handed. A page after the first is built by
    // asynchronous incubation, a slice at a time between frames, while the page it replaces
    // stays on screen; it counts as a move under way (`busy`), as a transition does, and as
    // during a transition a tap on the leaving page is not taken.
    FocusScope {
        id: pages
        objectName: "stackView"
        anchors {
            fill: parent
            bottomMargin: Math.max(content.bannerHeight, content.keyboardOverlap)
        }
        focus: true
        // Set by hand, not bound: a move made from its own change (as when the view goes idle)
        // changes it again.
        property bool busy: false
        readonly property Item currentItem: stackView.currentItem
        property bool making: false
        onMakingChanged: updateBusy()
        function updateBusy() {
            const now = stackView.busy || making
            if (busy !== now)
                busy = now
        }
        // The move whose page is being made; a later move makes the earlier page unwanted.
        property int moves: 0
        // Compiled once per page address, asynchronously.
        property var components: ({})
        // The pages made here, which the stack view does not destroy when it lets them go.
        property var madePages: []
        readonly property real enteringOpacity: 0.4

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
            // The first page is always shown first; a move meanwhile follows it.
            if (making && stackView.depth === 0) {
                movesAfterFirst = move
                return
            }
            const props = { controller: screenStack.current }
            const transition = move === 0 ? StackView.PushTransition
                             : move === 1 ? StackView.PopTransition
                             : StackView.ReplaceTransition
            const made = ++moves
            dropUnfinishedPage()
            making = true
            makePage(screenStack.currentPage, props, made, (page) => {
                making = false
                const leaving = stackView.currentItem
                madePages.push(page)
                // The first page takes the first frame's place at once; its controller was
                // covered meanwhile when a move waits, and lives until the next page replaces it.
                if (stackView.depth === 0 && movesAfterFirst !== null) {
                    stackView.push(page, {}, StackView.Immediate)
                    Qt.callLater(showMoveAfterFirst)
                    return
                }
                if (stackView.depth === 0)
                    stackView.push(page, {}, StackView.Immediate)
                else
                    stackView.replace(null, page, {}, transition)
                // The covered controller lives as long as its page, which may still animate out.
                screenStack.pageReplaced(leaving)
                stackView.forceActiveFocus()
                dropLeftPages()
            })
        }

        property var movesAfterFirst: null
        function showMoveAfterFirst() {
            const move = movesAfterFirst
            movesAfterFirst = null
            if (move !== null)
                show(move)
        }

        // The page being made for an earlier move: ended now, while its controller is still
        // there (the stack lets it go once the next page is in place).
        property var unfinished: null
        function dropUnfinishedPage() {
            const incubator = unfinished
            unfinished = null
            if (!incubator || incubator.status !== Component.Loading)
                return
            incubator.forceCompletion()
            if (incubator.object)
                incubator.object.destroy()
        }

        function makePage(url, props, made, done) {
            const key = url.toString()
            let component = components[key]
            if (!component) {
                component = Qt.createComponent(url, Component.Asynchronous)
                components[key] = component
            }
            const incubate = () => {
                if (made !== moves)
                    return
                // A page that cannot be made leaves the one on screen, which takes taps again.
                if (component.status !== Component.Ready) {
                    console.warn(component.errorString())
                    making = false
                    return
                }
                // Hidden until the stack view takes it. The first page (the menu, in place of the
                // first frame's picture) is made whole in one event of its own: made in slices, its
                // grid's tiles would come in one by one after it is shown.
                props.visible = false
                const whole = stackView.depth === 0
                const incubator = component.incubateObject(stackView, props, whole ? Qt.Synchronous : Qt.Asynchronous)
                if (incubator.status === Component.Ready) {
                    done(incubator.object)
                    return
                }
                unfinished = incubator
                incubator.onStatusChanged = (status) => {
                    if (unfinished === incubator)
                        unfinished = null
                    if (made !== moves)
                        return
                    if (status === Component.Ready)
                        done(incubator.object)
                    else if (status === Component.Error) {
                        console.warn("a page could not be made")
                        making = false
                    }
                }
            }
            if (component.status !== Component.Loading) {
                incubate()
                return
            }
            const loaded = () => {
                if (component.status === Component.Loading)
                    return
                component.statusChanged.disconnect(loaded)
                incubate()
            }
            component.statusChanged.connect(loaded)
        }

        // Pages the stack view has let go, once their transition has ended.
        function dropLeftPages() {
            if (stackView.busy)
                return
            madePages = madePages.filter((page) => {
                if (page === stackView.currentItem)
                    return true
                page.destroy()
                return false
            })
        }

        StackView {
            id: stackView
            anchors.fill: parent
            focus: true
            onBusyChanged: {
                pages.dropLeftPages()
                pages.updateBusy()
            }
            // The style's slides, but an entering page is seen from its first frame on: a fade
            // from nothing would hide the new page for the first frame or two after a tap.
            pushEnter: Transition {
                NumberAnimation { property: "x"; from: (stackView.mirrored ? -0.5 : 0.5) * stackView.width; to: 0; duration: 200; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; from: pages.enteringOpacity; to: 1.0; duration: 200; easing.type: Easing.OutCubic }
            }
            popEnter: Transition {
                NumberAnimation { property: "x"; from: (stackView.mirrored ? -0.5 : 0.5) * -stackView.width; to: 0; duration: 200; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; from: pages.enteringOpacity; to: 1.0; duration: 200; easing.type: Easing.OutCubic }
            }
            replaceEnter: Transition {
                NumberAnimation { property: "x"; from: (stackView.mirrored ? -0.5 : 0.5) * stackView.width; to: 0; duration: 200; easing.type: Easing.OutCubic }
                NumberAnimation { property: "opacity"; from: pages.enteringOpacity; to: 1.0; duration: 200; easing.type: Easing.OutCubic }
            }
            // The stack started before the view existed: its top screen comes in at once,
            // whatever the move.
            Component.onCompleted: if (screenStack.current) pages.show(2)
        }

        // While a page is made, the leaving one takes no tap, as during a transition.
        MouseArea {
            anchors.fill: parent
            visible: pages.making
            acceptedButtons: Qt.AllButtons
        }
    }

    Connections {
        target: screenStack
        function onMoved(move) {
            screenMenu.close()
            pages.show(move)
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
