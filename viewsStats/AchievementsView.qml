import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AchievementProgress {
            Layout.fillWidth: true
            Layout.margins: 16
            totalTxt: page.controller.totalTxt
            percent: page.controller.myBarPercent
            textColor: Theme.textPrimary
        }
        ListView {
            objectName: "myList"
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Achievements")
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.controller.myList
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: AchievementRow {}
        }
    }
}
