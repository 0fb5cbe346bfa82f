pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The books of one collection, with a filter on their titles.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property var collection // CollectionInfo
    required property StackView stack

    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: "فهرس " + page.collection.titleAr
        showBack: true
        onBack: page.stack.pop()
    }

    objectName: "bookIndexScreen"

    function openBook(book) {
        stack.push(Qt.resolvedUrl("BookHadithsScreen.qml"), {
            database: database, settings: settings, collection: collection, book: book, stack: stack });
    }

    BookIndexState {
        id: screenState
        database: page.database
        Component.onCompleted: collectionId = page.collection.id
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(780, page.width - 32)
        spacing: 12

        TextField {
            objectName: "bookFilter"
            Layout.fillWidth: true
            placeholderText: "تصفية الكتب والأبواب..."
            horizontalAlignment: TextInput.AlignRight
            rightPadding: 48
            font.pixelSize: 17
            color: Theme.textColor
            background: Rectangle {
                radius: Theme.fieldRadius
                color: Theme.surfaceColor
                border.color: parent.activeFocus ? Theme.primaryColor : Theme.borderColor
                border.width: parent.activeFocus ? 1.8 : 1
            }
            onTextChanged: screenState.filter = text
            Icon {
                name: "filter_list"
                color: Theme.dimTextColor
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                LayoutMirroring.enabled: false
            }
        }

        ListView {
            objectName: "booksList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            bottomMargin: 16
            clip: true
            model: screenState.books
            delegate: Rectangle {
                id: bookCard
                required property var modelData
                width: ListView.view.width
                implicitHeight: bookRow.implicitHeight + 24
                radius: Theme.cardRadius
                color: Theme.surfaceColor
                border.color: Theme.borderColor

                TapHandler {
                    onTapped: page.openBook(bookCard.modelData)
                }
                RowLayout {
                    id: bookRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Rectangle {
                        width: 40
                        height: 40
                        radius: 20
                        color: Qt.alpha(Theme.primaryColor, 0.12)
                        Label {
                            anchors.centerIn: parent
                            text: bookCard.modelData.bookNumber
                            font.bold: true
                            color: Theme.primaryColor
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            text: bookCard.modelData.titleAr
                            font.pointSize: 18.5 * 0.75 // 18.5 pixels: pixel sizes are whole numbers
                            font.bold: true
                            color: Theme.textColor
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Label {
                            readonly property var first: bookCard.modelData.firstHadithNumber
                            readonly property var last: bookCard.modelData.lastHadithNumber
                            text: TextTools.countAr(bookCard.modelData.hadithCount, "hadith")
                                  + (first !== undefined && first !== null && last !== undefined && last !== null
                                     ? " (" + first + " – " + last + ")" : "")
                            color: Theme.dimTextColor
                            font.pixelSize: 14
                        }
                    }
                    Icon {
                        name: "chevron_left"
                        color: Theme.dimTextColor
                    }
                }
            }
        }
    }
}
