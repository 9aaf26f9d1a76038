import QtQuick

// A CS:S map (lv1weapon is its picture): name, and the site's rounds, wins and win percentage
// (cut to fit, with its "%").
StatRow {
    required property int index
    required property string icon
    required property string label
    required property var record

    objectName: "mapRow" + index
    height: Math.max(80, implicitHeight)
    picture: icon
    pictureWidth: 100
    pictureHeight: 43
    title: label
    values: [record.rounds, record.win, record.pctTxt]
    valueNames: ["roundsTxt", "winTxt", "pctTxt"]
}
