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

    title: "فهرس " + collection.titleAr
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.title
        showBack: true
        onBack: page.stack.pop()
    }

    objectName: "bookIndexScreen"

    function openBook(book) {
        stack.push(Qt.resolvedUrl("BookHadithsScreen.qml"), {
            database: database, settings: settings, collection: collection, book: book, stack: stack });
    }

    // Keys that no control took (the back button's, the filter's Page Down) scroll the list.
    Keys.onPressed: event => event.accepted = booksList.scrollKey(event)

    BookIndexState {
        id: screenState
        database: page.database
        collectionId: page.collection.id
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 12

        SearchField {
            objectName: "bookFilter"
            Layout.fillWidth: true
            Layout.maximumWidth: 780
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignHCenter
            iconName: "filter_list"
            placeholderText: "تصفية الكتب والأبواب..."
            clearable: text !== ""
            onTextChanged: screenState.filter = text
        }

        ReadingList {
            id: booksList
            objectName: "booksList"
            focus: true // the keys scroll the page from the start
            Layout.fillWidth: true
            Layout.fillHeight: true
            topMargin: 4
            spacing: 8
            model: screenState.books
            delegate: BookRow {
                width: booksList.columnWidth
                x: booksList.columnX
                onOpened: page.openBook(modelData)
            }
        }
    }
}
