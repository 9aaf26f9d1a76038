import QtQuick

// What a list picture's frame shows until the picture is drawn: a muted picture mark while it
// loads, and the mark struck through when it cannot be loaded (no address, a failed request,
// bytes that are no picture). Laid over the picture's frame, it hides itself once it is shown.
Rectangle {
    id: placeholder
    // The Image it stands in for.
    required property Image picture
    readonly property bool failed: picture.status === Image.Error
                                   || (picture.status === Image.Null && picture.source.toString() === "")

    objectName: "picturePlaceholder"
    visible: picture.status !== Image.Ready
    radius: 4
    color: Theme.surfaceRaised
    border.color: Theme.divider
    border.width: 1

    // A framed landscape: a sun over a hill, drawn to the frame's size. Built only while shown,
    // so a row whose picture is drawn keeps just the frame.
    Loader {
        anchors.centerIn: parent
        active: placeholder.visible
        sourceComponent: mark
    }
    Component {
        id: mark
        Item {
            width: Math.min(placeholder.width, placeholder.height) * 0.6
            height: width * 0.75
            opacity: placeholder.failed ? 0.5 : 0.8
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: Theme.textSecondary
                border.width: Math.max(1, Math.round(parent.width / 16))
                radius: 2
            }
            Rectangle {
                x: parent.width * 0.62
                y: parent.height * 0.2
                width: parent.width * 0.18
                height: width
                radius: width / 2
                color: Theme.textSecondary
            }
            Rectangle {
                x: parent.width * 0.15
                y: parent.height * 0.55
                width: parent.width * 0.5
                height: parent.height * 0.28
                radius: height / 2
                color: Theme.textSecondary
            }
            // Struck through when there is no picture to come.
            Rectangle {
                visible: placeholder.failed
                anchors.centerIn: parent
                width: Math.hypot(parent.width, parent.height)
                height: Math.max(1, Math.round(parent.width / 14))
                rotation: -Math.atan2(parent.height, parent.width) * 180 / Math.PI
                color: Theme.accentDark
            }
        }
    }
}
