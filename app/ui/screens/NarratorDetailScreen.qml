import QtQuick
import QtQuick.Controls
import App

// List headers cannot be built from bound components in this Qt, so this file stays unbound and reads
// its ids from delegates the unbound way.
// qmllint disable unqualified

// One narrator's page: his names and grade, his teachers and students, his hadiths.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property var narrator // NarratorRecord
    required property StackView stack

    objectName: "narratorDetailScreen"
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.narrator.displayNameAr
        showBack: true
        onBack: page.stack.pop()
    }

    NarratorDetailState {
        id: screenState
        database: page.database
        narrator: page.narrator
        hadiths.sanadOn: page.settings.showSanadInResults
        onFailed: message => Messages.show(message, 4000)
    }

    function openNarrator(narratorId) {
        const other = screenState.narratorById(narratorId);
        if (other)
            stack.push(Qt.resolvedUrl("NarratorDetailScreen.qml"), {
                database: database, settings: settings, narrator: other, stack: stack });
    }

    ListView {
        id: list
        objectName: "narratorHadithList"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(820, page.width - 32)
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        clip: true
        model: screenState.hadiths
        // The header grows as its chips wrap; until the reader scrolls, keep its top in view.
        currentIndex: -1
        property bool untouched: true
        onMovementStarted: untouched = false
        Connections {
            target: list.headerItem
            function onHeightChanged() {
                if (list.untouched)
                    list.positionViewAtBeginning();
            }
        }
        header: NarratorHeader {
            width: list.width
            narrator: page.narrator
            details: screenState
            onNarratorChosen: narratorId => page.openNarrator(narratorId)
        }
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
