import QtQuick

// A CS:GO weapon: picture 100 by 40, name, and shots, kills, hits and accuracy.
StatRow {
    required property int index
    required property string icon
    required property string label
    required property var record

    objectName: "weaponRow" + index
    height: Math.max(70, implicitHeight)
    picture: icon
    pictureWidth: 100
    pictureHeight: 40
    title: label
    values: [record.totalShotsTxt, record.totalKillsTxt, record.totalHitsTxt, record.accuracyTxt]
    valueNames: ["totalShotsTxt", "totalKillsTxt", "totalHitsTxt", "accuracyTxt"]
}
