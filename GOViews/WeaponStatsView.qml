import QtQuick
import QtQuick.Controls
import Vorandel.ui
import Vorandel.renderers

ScreenPage {
    id: page
    pageColor: Theme.statBackground

    ListView {
        id: weapons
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
        // The row's message is the weapon's kind.
        section.property: "message"
        section.delegate: StatsHeading {
            required property string section
            width: ListView.view.width
            leftPadding: 12
            topPadding: 10
            bottomPadding: 4
            text: section
        }
        delegate: GOWeaponRenderer {}
    }
}
