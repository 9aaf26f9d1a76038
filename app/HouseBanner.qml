import QtQuick
import Vorandel.ui

// The banner advertisement: the app's own house banner, smart size, bottom centre. Plain Qt
// Quick items: it is part of the window's first frame.
Rectangle {
    id: banner
    color: "#0B0F11"
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Advertisement")

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.divider
    }
    Row {
        anchors.centerIn: parent
        spacing: 10
        Rectangle {
            width: Math.max(22, adMark.implicitWidth + 8)
            height: Math.max(14, adMark.implicitHeight)
            radius: 2
            color: Theme.accent
            anchors.verticalCenter: parent.verticalCenter
            Text {
                id: adMark
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "AD"
                font.pixelSize: Theme.smallestTextSize
                font.bold: true
                color: "#11171A"
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, banner.width - 60)
            text: qsTr("Track every match with Vorandel")
            elide: Text.ElideRight
            font.family: Theme.displayFace2
            font.pixelSize: Theme.textSize(banner.height > 60 ? 20 : 14)
            // A banner keeps its size: with large text the line shrinks to fit it, down to the
            // smallest text size, rather than lose its end.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.smallestTextSize
            color: Theme.textPrimary
        }
    }
}
