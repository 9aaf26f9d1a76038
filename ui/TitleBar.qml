import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Title text between the navigation side (back or About) and the action side.
ToolBar {
    id: bar
    property string title: ""
    property string navigationIcon: "back"
    property string navigationName: qsTr("Back")
    property bool navigationVisible: true
    default property alias actions: actionRow.data
    signal navigationClicked()

    implicitHeight: Theme.titleBarHeight
    background: TitleBarBackground {}

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        TitleButton {
            objectName: "navigationButton"
            Layout.minimumWidth: implicitWidth
            visible: bar.navigationVisible
            iconName: bar.navigationIcon
            accessibleName: bar.navigationName
            onClicked: bar.navigationClicked()
        }
        Label {
            objectName: "titleText"
            // Titles come from replies and saved rows: one plain line that elides, so no
            // title can push the buttons out of the bar.
            textFormat: Text.PlainText
            property bool mayElide: true
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.fillHeight: true
            maximumLineCount: 1
            Layout.leftMargin: bar.navigationVisible ? 4 : 12
            text: bar.title
            font: Theme.titleStyle
            color: Theme.textPrimary
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            Layout.minimumWidth: implicitWidth
        }
    }
}
