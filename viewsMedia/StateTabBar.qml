import QtQuick
import QtQuick.Controls
import Vorandel.ui

// The tab bar of a screen with two states: each tab names the state it switches to.
TabBar {
    id: bar
    required property QtObject controller

    objectName: "myButtonBar"
    currentIndex: {
        const tabs = controller.tabs
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].state === controller.state)
                return i
        }
        return 0
    }
    background: Rectangle { color: Theme.surface }
    Accessible.role: Accessible.PageTabList

    Repeater {
        model: bar.controller.tabs
        delegate: TabButton {
            required property int index
            required property var modelData
            objectName: "tab_" + modelData.state
            text: modelData.label
            font: Theme.captionStyle
            Accessible.role: Accessible.PageTab
            Accessible.name: modelData.label
            onClicked: bar.controller.buttonBarHandler(index)
        }
    }
}
