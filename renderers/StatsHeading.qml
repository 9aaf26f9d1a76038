import QtQuick
import QtQuick.Controls
import Vorandel.ui

// A section caption on the grey stat screens.
Label {
    property color textColor: "#101417"
    textFormat: Text.PlainText
    font.family: Theme.displayFace
    font.pixelSize: Theme.textSize(20)
    font.letterSpacing: 1
    color: textColor
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
