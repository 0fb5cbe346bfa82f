import QtQuick
import QtQuick.Controls
import App

// The hadiths of one book, sixty at a time.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property var collection // CollectionInfo
    required property var book       // BookInfo
    required property StackView stack

    title: book.titleAr
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.title
        showBack: true
        onBack: page.stack.pop()

        IconButton {
            objectName: "sanadButton"
            visible: page.collection.hasFullIsnad
            iconName: screenState.showSanad ? "visibility" : "visibility_outlined"
            tip: screenState.showSanad ? "إخفاء السند" : "إظهار السند"
            onClicked: screenState.toggleSanad()
        }
        FontControlButtons {
            settings: page.settings
        }
    }

    Keys.onPressed: event => event.accepted = hadithsList.scrollKey(event)

    BookHadithsState {
        id: screenState
        database: page.database
        bookId: page.book.id
        bookHadithCount: page.book.hadithCount
        showSanad: page.collection.hasFullIsnad
        onFailed: message => Messages.show(message, 4000)
    }

    ReadingList {
        id: hadithsList
        objectName: "hadithList"
        focus: true // the keys scroll the page from the start
        anchors.fill: parent
        model: screenState.hadiths
        // The footer is made in the list's own context, which a bound component refuses,
        // so this file reads the page's ids from its delegates the unbound way.
        // qmllint disable unqualified
        delegate: HadithCard {
            width: hadithsList.columnWidth
            x: hadithsList.columnX
            settings: page.settings
            onOpenRequested: page.stack.push(Qt.resolvedUrl("HadithDetailScreen.qml"), {
                database: page.database, settings: page.settings, hadith: hadith, stack: page.stack })
            onIsnadRequested: page.stack.push(Qt.resolvedUrl("IsnadTreeScreen.qml"), {
                database: page.database, settings: page.settings, hadith: hadith, stack: page.stack })
        }
        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: screenState.moreToLoad ? loadButton.implicitHeight + 24 : 0
            ActionButton {
                id: loadButton
                objectName: "loadMoreButton"
                visible: screenState.moreToLoad
                anchors.centerIn: parent
                text: screenState.loadMoreLabel
                onClicked: screenState.loadMore()
            }
        }
        // qmllint enable unqualified
    }
}
