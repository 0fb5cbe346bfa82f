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

    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: "الأحاديث المحفوظة"
        showBack: true
        onBack: page.stack.pop()
    }

    BookmarksState {
        id: screenState
        database: page.database
        settings: page.settings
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

    ListView {
        objectName: "bookmarksList"
        visible: screenState.hadiths.count > 0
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
            onOpenRequested: page.stack.push(Qt.resolvedUrl("HadithDetailScreen.qml"), {
                database: page.database, settings: page.settings, hadith: hadith, stack: page.stack })
            onIsnadRequested: page.stack.push(Qt.resolvedUrl("IsnadTreeScreen.qml"), {
                database: page.database, settings: page.settings, hadith: hadith, stack: page.stack })
        }
    }
}
