import QtQuick

// A CS:S weapon (lv1weapon is its picture): name, and the site's shots, kills, hits and accuracy.
StatRow {
    required property int index
    required property string icon
    required property string label
    required property var record

    objectName: "weaponRow" + index
    height: Math.max(80, implicitHeight)
    picture: icon
    pictureWidth: 100
    pictureHeight: 40
    title: label
    values: [record.shotsTxt, record.killsTxt, record.hitsTxt, record.accTxt]
    valueNames: ["shotsTxt", "killsTxt", "hitsTxt", "accTxt"]
}
