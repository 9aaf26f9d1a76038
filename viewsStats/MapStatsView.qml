import QtQuick
import QtQuick.Controls
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page

    ListView {
        objectName: "mapList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Maps")
        anchors.fill: parent
        clip: true
        model: page.controller.myMapsCollection
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        headerPositioning: ListView.OverlayHeader
        header: StatColumnsHeader {
            captions: [qsTr("Rounds"), qsTr("Wins"), qsTr("Win %")]
        }
        delegate: MapsRenderer {}
    }
}
