pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import App

// The lexicon on a page of its own, opened from a hadith: a fresh screen that shares
// nothing with the shell's lexicon section, already searching the word it was given.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property StackView stack
    property string initialQuery: ""

    objectName: "dictionaryLookupPage"
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: "البحث في المعجم وغريب الحديث"
        showBack: true
        onBack: page.stack.pop()

        FontControlButtons {
            settings: page.settings
        }
    }

    DictionaryScreen {
        id: lexicon
        anchors.fill: parent
        database: page.database
        settings: page.settings
        stack: page.stack
    }

    Component.onCompleted: {
        if (initialQuery !== "")
            lexicon.lookUp(initialQuery);
    }
}
