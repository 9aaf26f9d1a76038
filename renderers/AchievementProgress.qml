import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// The unlocked count (totalTxt) over a bar (myBar) that fills its share of the track.
ColumnLayout {
    id: progress
    property string totalTxt
    property int percent: 0
    // Dark on the grey CS:GO screens, light on the others.
    property color textColor: "#101417"

    spacing: 8

    Label {
        objectName: "totalTxt"
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: progress.totalTxt
        font.family: Theme.displayFace
        font.pixelSize: Theme.textSize(24)
        font.letterSpacing: 1
        color: progress.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        id: track
        objectName: "myBarTrack"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(18, percentLabel.implicitHeight)
        radius: 9
        color: "#3A4449"
        Accessible.role: Accessible.ProgressBar
        Accessible.name: qsTr("%1 per cent unlocked").arg(progress.percent)

        Rectangle {
            id: myBar
            objectName: "myBar"
            width: track.width * Math.min(100, Math.max(0, progress.percent)) / 100
            height: parent.height
            radius: parent.radius
            color: Theme.accent
        }
        Label {
            id: percentLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: progress.percent + "%"
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize(11)
            font.bold: true
            color: Theme.textPrimary
        }
    }
}
