import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A list row with an icon, a label and a message (the roles of RowListModel).
ItemDelegate {
    id: row
    required property int index
    // The icon role comes through the model object: `icon` is taken by the button itself.
    required property var model
    readonly property string iconSource: model.icon !== undefined ? model.icon : ""
    required property string label
    required property string message
    property int iconWidth: 0
    property int iconHeight: 0
    property int rowHeight: Theme.rowHeight
    property font messageFont: Theme.myMessageStyle
    property color messageColor: Theme.myMessageColor
    property color rowColor: Theme.surface

    width: ListView.view ? ListView.view.width : implicitWidth
    height: Math.max(rowHeight, content.implicitHeight + 12)
    // The control sizes its content item itself: margins go in the padding, not in anchors.
    padding: 0
    leftPadding: 12
    rightPadding: 12
    Accessible.role: Accessible.ListItem
    Accessible.name: label.length > 0 ? label : message

    background: Rectangle {
        color: row.down ? Theme.surfaceRaised : row.rowColor
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12 }
            height: 1
            color: Theme.divider
        }
    }

    contentItem: RowLayout {
        id: content
        spacing: 12

        Image {
            visible: row.iconWidth > 0
            Layout.preferredWidth: row.iconWidth
            Layout.preferredHeight: row.iconHeight
            source: row.iconSource
            sourceSize: Qt.size(Math.max(1, row.iconWidth) * Screen.devicePixelRatio, Math.max(1, row.iconHeight) * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            cache: true
            PicturePlaceholder {
                anchors.fill: parent
                picture: parent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.label
                font: Theme.labelStyle
                color: Theme.textPrimary
                // Titles come from outside: never read them as markup. Of any length, they
                // may be cut to their two lines.
                textFormat: Text.PlainText
                property bool mayElide: true
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.message
                textFormat: Text.PlainText
                font: row.messageFont
                color: row.messageColor
                property bool mayElide: true
                elide: Text.ElideRight
                maximumLineCount: 3
                wrapMode: Text.WordWrap
            }
        }
    }
}
