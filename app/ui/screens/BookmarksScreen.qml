pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import App

// The saved hadiths, in collection and reading order.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property StackView stack

    title: "الأحاديث المحفوظة"
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.title
        showBack: true
        onBack: page.stack.pop()
    }

    Keys.onPressed: event => event.accepted = savedList.scrollKey(event)

    BookmarksState {
        id: screenState
        database: page.database
        settings: page.settings
        hadiths.sanadOn: page.settings.showSanadInResults
    }

    Label {
        objectName: "emptyText"
        visible: screenState.hadiths.count === 0
        anchors.centerIn: parent
        width: Math.min(600, page.width - 48)
        text: "لا توجد أحاديث محفوظة بعد. اضغط على أيقونة الحفظ في أي حديث."
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.dimTextColor
        font.pixelSize: 18
    }

    ReadingList {
        id: savedList
        objectName: "bookmarksList"
        focus: true // the keys scroll the page from the start
        visible: screenState.hadiths.count > 0
        anchors.fill: parent
        model: screenState.hadiths
        delegate: HadithCard {
            width: savedList.columnWidth
            x: savedList.columnX
            settings: page.settings
            onOpenRequested: page.stack.push(Qt.resolvedUrl("HadithDetailScreen.qml"), {
                database: page.database, settings: page.settings, hadith: hadith, stack: page.stack })
            onIsnadRequested: page.stack.push(Qt.resolvedUrl("IsnadTreeScreen.qml"), {
                database: page.database, settings: page.settings, hadith: hadith, stack: page.stack })
        }
    }
}
