import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The strip along the bottom that offers, for a few seconds, to undo the delete that led here.
Rectangle {
    id: strip
    objectName: "undoBar"
    property QtObject bar
    visible: bar !== null && bar.shown
    height: visible ? row.implicitHeight + 16 : 0
    color: Theme.surfaceRaised
    Accessible.role: Accessible.AlertMessage
    Accessible.name: bar ? bar.text : ""

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.divider
    }
    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 8 }
        spacing: 12
        Label {
            objectName: "undoText"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: strip.bar ? strip.bar.text : ""
            font: Theme.bodyStyle
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "undoButton"
            text: qsTr("Undo")
            flat: true
            font: Theme.labelStyle
            contentItem: Label {
                text: parent.text
                textFormat: Text.PlainText
                font: parent.font
                color: Theme.accent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Accessible.name: text
            onClicked: strip.bar.undo()
        }
    }
}
