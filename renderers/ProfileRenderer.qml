import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui

// A saved profile: avatar and display name, then the CS:S and CS:GO buttons. Tapping the row
// outside the two buttons does nothing.
Rectangle {
    id: row
    required property int index
    required property string icon
    required property string label
    required property var record
    // The screen that holds the list (gotoCSSProfile, gotoCSGOProfile).
    required property QtObject owner

    width: ListView.view ? ListView.view.width : implicitWidth
    height: Math.max(60, content.implicitHeight + 16)
    color: index % 2 === 0 ? Theme.surface : Theme.surfaceRaised
    Accessible.role: Accessible.ListItem
    Accessible.name: label

    function clickHandler() {
        owner.gotoCSSProfile(record.steamID, record.avatarURL, record.customURL)
    }
    function clickHandler2() {
        owner.gotoCSGOProfile(record.steamID, record.avatarURL, record.customURL)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 4
            color: Theme.background
            clip: true
            Image {
                anchors.fill: parent
                source: row.icon
                sourceSize: Qt.size(44 * Screen.devicePixelRatio, 44 * Screen.devicePixelRatio)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                cache: true
                PicturePlaceholder {
                    anchors.fill: parent
                    picture: parent
                }
            }
        }
        Label {
            objectName: "profileName" + row.index
            Layout.fillWidth: true
            text: row.label
            textFormat: Text.PlainText
            font: Theme.labelStyle
            color: Theme.textPrimary
            // Large text leaves little room beside the buttons: the name wraps before it is cut.
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        GameButton {
            objectName: "cssButton" + row.index
            text: "CS:S"
            accessibleName: qsTr("CS:S stats of %1").arg(row.label)
            onClicked: row.clickHandler()
        }
        GameButton {
            objectName: "csgoButton" + row.index
            text: "CS:GO"
            accessibleName: qsTr("CS:GO stats of %1").arg(row.label)
            onClicked: row.clickHandler2()
        }
    }

    component GameButton: AbstractButton {
        id: button
        property string accessibleName
        implicitWidth: Math.max(62, implicitContentWidth + 12)
        implicitHeight: Math.max(36, implicitContentHeight + 8)
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName
        background: Rectangle {
            radius: 6
            color: button.down ? Theme.accentDark : "transparent"
            border.color: Theme.accent
            border.width: 2
        }
        contentItem: Label {
            textFormat: Text.PlainText
            text: button.text
            font.family: Theme.displayFace
            font.pixelSize: Theme.textSize(18)
            font.letterSpacing: 1
            color: button.down ? Theme.textPrimary : Theme.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
