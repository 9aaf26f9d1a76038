import QtQuick

// The title bar's surface with the accent rule along its bottom edge.
Rectangle {
    color: Theme.surface
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 2
        color: Theme.accent
    }
}
