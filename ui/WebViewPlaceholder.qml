import QtQuick
import QtQuick.Controls

// Marks where a screen's web view lies and reports its bounds to the screen whenever they
// change (the web view itself is drawn over the app by the platform, not by this item).
Item {
    id: placeholder
    required property QtObject controller
    // The item the bounds are measured from: the page's content area, below the title bar.
    required property Item contentArea

    function report() {
        if (!controller || !contentArea)
            return
        const p = placeholder.mapToItem(contentArea, 0, 0)
        controller.setPlaceholder(p.x, p.y, width, height)
    }
    onXChanged: report()
    onYChanged: report()
    onWidthChanged: report()
    onHeightChanged: report()
    Component.onCompleted: report()

    Label {
        objectName: "webViewUnavailable"
        visible: placeholder.controller ? placeholder.controller.webViewUnavailable : false
        anchors.centerIn: parent
        width: parent.width - 48
        textFormat: Text.PlainText
        text: qsTr("The web view is unavailable.")
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
