pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The books section: the collections, each opening its book index.
Item {
    id: screen

    required property OrnathDatabase database
    required property AppSettings settings
    required property StackView stack

    function openCollection(collection) {
        stack.push(Qt.resolvedUrl("BookIndexScreen.qml"), {
            database: database, settings: settings, collection: collection, stack: stack });
    }

    Keys.onPressed: event => event.accepted = list.scrollKey(event)

    BooksScreenState {
        id: screenState
        database: screen.database
    }

    ReadingList {
        id: list
        objectName: "collectionsList"
        anchors.fill: parent
        model: screenState.collections

        delegate: Card {
            id: card
            required property var modelData
            width: list.columnWidth
            x: list.columnX
            implicitHeight: row.implicitHeight + 32
            objectName: "collection" + modelData.id

            activeFocusOnTab: true
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData.titleAr + "، " + TextTools.countAr(modelData.hadithCount, "hadith")
            Accessible.onPressAction: screen.openCollection(card.modelData)
            Keys.onReturnPressed: screen.openCollection(card.modelData)
            Keys.onEnterPressed: screen.openCollection(card.modelData)
            Keys.onSpacePressed: screen.openCollection(card.modelData)

            TapHandler {
                onTapped: screen.openCollection(card.modelData)
            }
            FocusRing {
                shown: card.activeFocus
                parentRadius: card.radius
            }

            RowLayout {
                id: row
                anchors.fill: parent
                anchors.margins: 16
                spacing: 14

                Rectangle {
                    width: 52
                    height: 52
                    radius: 12
                    color: Qt.alpha(Theme.primaryColor, 0.12)
                    Icon {
                        anchors.centerIn: parent
                        name: "menu_book"
                        color: Theme.primaryColor
                        size: 28
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        text: card.modelData.titleAr
                        font.pixelSize: 21
                        font.bold: true
                        color: Theme.textColor
                    }
                    Label {
                        text: card.modelData.authorAr + (card.modelData.authorDeathHijri !== undefined
                              && card.modelData.authorDeathHijri !== null
                              ? " (ت " + card.modelData.authorDeathHijri + " هـ)" : "")
                        color: Theme.dimTextColor
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Flow {
                        spacing: 6
                        Layout.fillWidth: true
                        Pill { text: TextTools.countAr(card.modelData.bookCount, "book") }
                        Pill { text: TextTools.countAr(card.modelData.hadithCount, "hadith") }
                        Pill { visible: card.modelData.hasFullIsnad; text: "بالسند والشكل الكامل" }
                    }
                }
                Icon {
                    name: "chevron_left" // the forward chevron of a right-to-left list
                    color: Theme.dimTextColor
                }
            }
        }
    }
}
