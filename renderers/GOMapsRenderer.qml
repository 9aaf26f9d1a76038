import QtQuick

// A CS:GO map: picture 100 by 43, name, and rounds, rounds won and win percentage.
StatRow {
    required property int index
    required property string icon
    required property string label
    required property var record

    objectName: "mapRow" + index
    height: Math.max(63, implicitHeight)
    borderOpacity: 0.75
    picture: icon
    pictureWidth: 100
    pictureHeight: 43
    title: label
    values: [record.roundsTxt, record.winTxt, record.winPct]
    valueNames: ["roundsTxt", "winTxt", "winPct"]
}
