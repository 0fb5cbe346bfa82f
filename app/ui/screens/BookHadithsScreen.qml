import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The hadiths of one book, sixty at a time.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property var collection // CollectionInfo
    required property var book       // BookInfo
    required property StackView stack

    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.book.titleAr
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

    BookHadithsState {
        id: screenState
        database: page.database
        bookId: page.book.id
        bookHadithCount: page.book.hadithCount
        showSanad: page.collection.hasFullIsnad
        onFailed: message => Messages.show(message, 4000)
        Component.onCompleted: loadMore()
    }

    ListView {
        objectName: "hadithList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(780, page.width - 32)
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        clip: true
        model: screenState.hadiths
        delegate: HadithCard {
            width: ListView.view.width
            settings: page.settings
            sanadOverride: screenState.showSanad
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
    }
}
