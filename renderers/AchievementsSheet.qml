import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The body of both achievements screens: the unlocked count and its bar over the list of
// achievements (myList), bound to the screen's controller.
ColumnLayout {
    id: sheet
    required property QtObject controller
    // Dark on the grey CS:GO screens, light on the others.
    property alias textColor: progress.textColor

    spacing: 0

    AchievementProgress {
        id: progress
        Layout.fillWidth: true
        Layout.margins: 16
        totalTxt: sheet.controller.totalTxt
        percent: sheet.controller.myBarPercent
    }
    ListView {
        objectName: "myList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Achievements")
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: sheet.controller.myList
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: AchievementRow {}
    }
}
