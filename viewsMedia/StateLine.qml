import QtQuick
import QtQuick.Controls
import Vorandel.ui

// The one line a media list shows in its place when it has nothing to show.
Label {
    anchors.centerIn: parent
    width: parent.width - 48
    font: Theme.bodyStyle
    color: Theme.textSecondary
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
