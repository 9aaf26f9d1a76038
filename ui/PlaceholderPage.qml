import QtQuick
import QtQuick.Controls

ScreenPage {
    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 48
        text: qsTr("Coming soon")
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
