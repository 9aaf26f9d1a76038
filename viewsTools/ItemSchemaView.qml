import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorandel.ui
import Vorandel.components

ScreenPage {
    id: page

    actions: [
        TitleButton {
            objectName: "openSearchButton"
            iconName: "search"
            accessibleName: qsTr("Search items")
            onClicked: page.controller.openSearch()
        },
        TitleButton {
            id: menuButton
            objectName: "schemaMenuButton"
            iconName: "menu"
            accessibleName: qsTr("Schema options")
            onClicked: schemaMenu.open()

            Menu {
                id: schemaMenu
                objectName: "schemaMenu"
                y: menuButton.height
                x: menuButton.width - width
                MenuItem {
                    objectName: "downloadSchemaEntry"
                    text: qsTr("Download Schema")
                    font: Theme.bodyStyle
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: text
                    onTriggered: page.controller.downloadSchemaHandler()
                }
            }
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Shown from the start of a download until its body is written; built only then.
        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: page.controller.downloadingGroup
            visible: active
            sourceComponent: Rectangle {
                id: downloadingGroup
                objectName: "downloadingGroup"
                implicitHeight: Math.max(52, downloadingText.implicitHeight + 16)
                color: Theme.surfaceRaised

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    BusyIndicator {
                        objectName: "myBusy"
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        running: page.controller.myBusy
                        visible: running
                        Accessible.name: qsTr("Downloading")
                    }
                    Label {
                        id: downloadingText
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: qsTr("Downloading the item schema…")
                        font: Theme.bodyStyle
                        color: Theme.textPrimary
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        Label {
            objectName: "schemaNotice"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            text: page.controller.notice
            visible: text.length > 0
            textFormat: Text.PlainText
            // Whole at any text size: its end says what the list shows.
            wrapMode: Text.WordWrap
            font: Theme.bodyStyle
            color: Theme.textPrimary
            Accessible.name: text
        }

        Label {
            objectName: "schemaSummary"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: page.controller.summary
            visible: text.length > 0
            font: Theme.captionStyle
            color: Theme.textSecondary
            elide: Text.ElideRight
        }

        ListView {
            id: myList
            objectName: "myList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.controller.myList
            reuseItems: true
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Items")

            // Picture 64 by 43, the item's name as label and its type as message. Plain items
            // without layouts or a style's delegate: the rows are most of what the page builds.
            delegate: T.AbstractButton {
                id: row
                required property int index
                required property var model
                readonly property real textsHeight: label.implicitHeight
                                                    + (message.visible ? 2 + message.implicitHeight : 0)

                objectName: "itemRow" + index
                width: ListView.view.width
                height: Math.max(60, textsHeight + 12)
                Accessible.role: Accessible.ListItem
                Accessible.name: row.model.label
                onClicked: page.controller.openItem(index)

                Rectangle {
                    anchors.fill: parent
                    color: row.down ? Theme.surfaceRaised : Theme.surface
                    // The item's rarity, where the list has one, in the row's left padding.
                    Rectangle {
                        x: 4
                        width: 4
                        height: 43
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.model.accent.length > 0
                        color: visible ? row.model.accent : "transparent"
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 88 }
                        height: 1
                        color: Theme.divider
                    }
                }
                Image {
                    id: rowPicture
                    x: 12
                    y: (row.height - height) / 2
                    width: 64
                    height: 43
                    source: row.model.icon
                    sourceSize: Qt.size(64 * Screen.devicePixelRatio, 43 * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    cache: true
                    PicturePlaceholder {
                        anchors.fill: parent
                        picture: rowPicture
                    }
                }
                Text {
                    id: label
                    x: 88
                    y: (row.height - row.textsHeight) / 2
                    width: row.width - 100
                    text: row.model.label
                    textFormat: Text.PlainText
                    font: Theme.labelStyle
                    color: Theme.textPrimary
                    // Item names come from the schema or the catalogue, of any length.
                    property bool mayElide: true
                    elide: Text.ElideRight
                }
                Text {
                    id: message
                    x: 88
                    y: label.y + label.implicitHeight + 2
                    width: row.width - 100
                    visible: text.length > 0
                    text: row.model.message
                    textFormat: Text.PlainText
                    font: Theme.myMessageStyle
                    color: Theme.myMessageColor
                    elide: Text.ElideRight
                }
            }
        }
    }


    // In the middle of the list's area, over it.
    Label {
        objectName: "stateText"
        x: (parent.width - width) / 2
        y: myList.y + (myList.height - height) / 2
        width: parent.width - 64
        visible: myList.count === 0 && text.length > 0
        text: page.controller.stateText
        textFormat: Text.PlainText
        font: Theme.bodyStyle
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    // Built the first time it opens, then kept for the screen's life, so its text stays
    // between openings.
    Loader {
        id: popupLoader
        active: false
        sourceComponent: SearchPopUp {
            id: popup
            parent: page
            visible: page.controller.popupOpen
            onSearch: (record) => page.controller.popup_closeHandler(record)
            onCancelled: page.controller.popup_closeHandler(undefined)
            onClosed: page.controller.closePopUp()
        }
    }
    Connections {
        target: page.controller
        function onPopupOpenChanged() {
            if (page.controller.popupOpen)
                popupLoader.active = true
        }
    }
}
