import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The page of an AddScreen: what to type, the field, a hint, then the screen's one button at
// the right end with the busy indicator beside it (so nothing moves while it spins), and the
// instructions behind the title bar's info button. A page gives its texts and names, its
// instructions pop-up (`popup`), and says which handler the button and Enter call (`submitted`).
ScreenPage {
    id: page
    required property string instructionsName
    required property string fieldLabel
    required property string fieldName
    required property string fieldAccessibleName
    property string placeholderText: ""
    property int inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    required property string hint
    required property string buttonName
    required property string buttonText
    required property string busyName
    property Popup popup
    signal submitted()

    actions: [
        TitleButton {
            objectName: "instructionsButton"
            iconName: "info"
            accessibleName: page.instructionsName
            onClicked: page.controller.openPopUp()
        }
    ]

    // While the on-screen keyboard is up for the field, the button stands beside the field and
    // the hint makes way, so that both fit in what the keyboard leaves of the screen.
    readonly property bool typing: field.activeFocus && Qt.inputMethod.visible

    GridLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        columns: 2
        columnSpacing: 12
        rowSpacing: 12

        Label {
            textFormat: Text.PlainText
            Layout.row: 0
            Layout.columnSpan: 2
            Layout.fillWidth: true
            text: page.fieldLabel
            font: Theme.captionStyle
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
        }
        TextField {
            id: field
            objectName: page.fieldName
            Layout.row: 1
            Layout.column: 0
            Layout.columnSpan: page.typing ? 1 : 2
            Layout.fillWidth: true
            text: page.controller.typedText
            inputMethodHints: page.inputMethodHints
            font: Theme.bodyStyle
            color: Theme.textPrimary
            placeholderText: page.placeholderText
            Accessible.name: page.fieldAccessibleName
            enabled: !page.controller.myBusy
            onTextEdited: page.controller.typedText = text
            onAccepted: page.submitted()
        }
        Label {
            textFormat: Text.PlainText
            Layout.row: 2
            Layout.columnSpan: 2
            Layout.fillWidth: true
            visible: !page.typing
            text: page.hint
            wrapMode: Text.WordWrap
            font: Theme.myMessageStyle
            color: Theme.myMessageColor
        }
        RowLayout {
            Layout.row: page.typing ? 1 : 3
            Layout.column: page.typing ? 1 : 0
            Layout.columnSpan: page.typing ? 1 : 2
            Layout.fillWidth: !page.typing
            spacing: 12
            Item { Layout.fillWidth: true; visible: !page.typing }
            BusyIndicator {
                objectName: "myBusy"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                running: page.controller.myBusy
                visible: running
                Accessible.name: page.busyName
            }
            Button {
                objectName: page.buttonName
                text: page.buttonText
                highlighted: true
                enabled: !page.controller.myBusy
                Accessible.name: text
                onClicked: page.submitted()
            }
        }
        // Why the look-up got no answer (the network, the server), where the screen says so.
        Label {
            objectName: "stateText"
            textFormat: Text.PlainText
            Layout.row: 4
            Layout.columnSpan: 2
            Layout.fillWidth: true
            visible: text.length > 0
            text: page.controller.stateText
            wrapMode: Text.WordWrap
            font: Theme.bodyStyle
            color: Theme.textPrimary
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    Binding {
        target: page.popup
        property: "visible"
        value: page.controller.popupOpen
    }
    Connections {
        target: page.popup
        function onClosed() { page.controller.closePopUp() }
    }
}
