pragma Singleton
import QtQuick

// The app's style sheet: colours, faces and the named text styles the rows use.
QtObject {
    // Surfaces
    readonly property color background: "#11171A"
    readonly property color surface: "#1A2327"
    readonly property color surfaceRaised: "#233036"
    readonly property color divider: "#2E3B41"
    readonly property color accent: "#F2A33A"
    readonly property color accentDark: "#B8741C"
    readonly property color textPrimary: "#ECEFF1"
    readonly property color textSecondary: "#9FB0B8"
    readonly property color positive: "#009933"
    readonly property color negative: "#FF0000"

    // Screen colours fixed by the app's design
    readonly property color statBackground: "#888888"
    readonly property color articleBackground: "#223956"
    readonly property color popupBackground: "#030606"
    readonly property color searchBackground: "#1D292E"

    // Faces (registered from the bundled font files at start-up)
    readonly property string displayFace: "Bebas Neue"
    readonly property string displayFace2: "League Spartan"
    readonly property string textFace: "Roboto"

    // Sizes in layout units
    readonly property int titleBarHeight: 56
    readonly property int rowHeight: 60
    readonly property int spacing: 8

    // How much larger than designed the reader wants text (the display's fontScale, 1 to 2).
    // A singleton cannot reach the app's objects, so whoever loads the pages sets it: the
    // window binds it to the display at start-up, the page tests set it themselves.
    property real fontScale: 1
    // A text size in layout units, grown by the font scale. Every text size goes through it.
    function textSize(pixels) {
        return Math.round(pixels * fontScale)
    }
    // The size of the controls' own text (buttons, fields, menus), as the style's default.
    readonly property int controlTextSize: textSize(14)

    // The title bar keeps its height (web views are placed below it), so its text stops
    // growing where it would no longer fit.
    readonly property font titleStyle: Qt.font({ family: displayFace, pixelSize: Math.min(textSize(26), 40), letterSpacing: 1 })
    readonly property font labelStyle: Qt.font({ family: textFace, pixelSize: textSize(16), weight: Font.Bold })
    readonly property font bodyStyle: Qt.font({ family: textFace, pixelSize: textSize(15) })
    readonly property font myMessageStyle: Qt.font({ family: textFace, pixelSize: textSize(13) })
    readonly property color myMessageColor: textSecondary
    readonly property font listFontStyle: Qt.font({ family: displayFace2, pixelSize: textSize(13) })
    readonly property color listFontColor: "#C7D3D8"
    readonly property font figureStyle: Qt.font({ family: displayFace, pixelSize: textSize(30) })
    // The smallest text the app draws; nothing shrinks below it.
    readonly property int smallestTextSize: textSize(11)
    readonly property font captionStyle: Qt.font({ family: textFace, pixelSize: textSize(11), capitalization: Font.AllUppercase, letterSpacing: 0.8 })

    // A stat row keeps its figures beside its picture while each column still holds a
    // six-digit figure at the row's size; with less room they run under it, across the row.
    function figuresBesidePicture(rowWidth, pictureWidth, columns) {
        return (rowWidth - pictureWidth - 26) / Math.max(1, columns) >= textSize(12) * 4.5
    }

    // The icon set comes in three densities; pick the one for the screen.
    function iconDensity(devicePixelRatio) {
        if (devicePixelRatio >= 1.75)
            return 320
        if (devicePixelRatio >= 1.25)
            return 240
        return 160
    }
    function icon(name, devicePixelRatio) {
        return "qrc:/assets/icons/" + name + "-" + iconDensity(devicePixelRatio) + ".png"
    }
}
