import QtQuick
import QtQuick.Controls
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page

    ListView {
        objectName: "weaponList"
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Weapons")
        anchors.fill: parent
        clip: true
        model: page.controller.list
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        headerPositioning: ListView.OverlayHeader
        header: StatColumnsHeader {
            captions: [qsTr("Shots"), qsTr("Kills"), qsTr("Hits"), qsTr("Hit %")]
        }
        delegate: WeaponRenderer {}
    }
}
