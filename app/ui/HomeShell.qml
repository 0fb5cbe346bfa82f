pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The main window once start-up is done: an app bar and five sections, switched by
// a navigation rail on wide windows or a bottom bar on narrow ones.
Page {
    id: shell

    required property OrnathDatabase database
    required property AppSettings settings
    required property CatalogRepository catalog
    required property PlatformServices platform
    required property StackView stack

    objectName: "homeShell"
    title: sections[selectedSection].title
    property int selectedSection: 0
    readonly property bool wide: width >= 900
    readonly property bool extended: width >= 1120

    readonly property var sections: [
        { label: "البحث", icon: "search", selectedIcon: "search", title: "البحث السريع في السنة" },
        { label: "الكتب", icon: "menu_book_outlined", selectedIcon: "menu_book", title: "الكتب والفهارس" },
        { label: "السند", icon: "account_tree_outlined", selectedIcon: "account_tree", title: "السند والرواة" },
        { label: "المعجم", icon: "import_contacts_outlined", selectedIcon: "import_contacts", title: "المعجم وغريب الحديث" },
        { label: "الدليل", icon: "library_books_outlined", selectedIcon: "library_books", title: "دليل كتب السنة" }
    ]

    function focusSearch() {
        selectedSection = 0;
        focusLater.restart();
    }
    // After the section has switched and been drawn.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: searchScreen.queryField.forceActiveFocus()
    }
    function openBookmarks() {
        stack.push(bookmarksPage);
    }
    function openHadith(hadith) {
        stack.push(Qt.resolvedUrl("HadithDetailScreen.qml"),
                   { database: database, settings: settings, hadith: hadith, stack: stack });
    }
    function openIsnad(hadith) {
        stack.push(Qt.resolvedUrl("IsnadTreeScreen.qml"),
                   { database: database, settings: settings, hadith: hadith, stack: stack });
    }

    focus: true
    // The scrolling keys go to the section shown while the shell itself has the focus.
    Keys.forwardTo: [sectionStack.children[shell.selectedSection]]
    background: Rectangle { color: Theme.pageBackground }

    Shortcut {
        sequences: ["Ctrl+K", "Meta+K"]
        enabled: shell.stack.currentItem === shell
        autoRepeat: true
        onActivated: shell.focusSearch()
    }

    header: AppBar {
        title: shell.title

        FontControlButtons {
            settings: shell.settings
        }
        IconButton {
            objectName: "themeButton"
            readonly property var looks: [
                { icon: "auto_stories_outlined", word: "ورقي" },
                { icon: "light_mode_outlined", word: "فاتح" },
                { icon: "dark_mode_outlined", word: "داكن" }
            ]
            iconName: looks[shell.settings.themeMode].icon
            tip: "المظهر: " + looks[shell.settings.themeMode].word
            onClicked: shell.settings.cycleThemeMode()
        }
        IconButton {
            objectName: "bookmarksButton"
            iconName: "bookmarks_outlined"
            tip: "المحفوظات (" + shell.settings.bookmarkCount + ")"
            onClicked: shell.openBookmarks()
            Rectangle {
                objectName: "bookmarkBadge"
                visible: shell.settings.bookmarkCount > 0
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 0
                anchors.rightMargin: 0
                width: Math.max(20, badgeText.implicitWidth + 10)
                height: 20
                radius: 10
                color: Theme.secondaryColor
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: shell.settings.bookmarkCount
                    color: Theme.textOnSecondary
                    font.family: "sans-serif" // Amiri's digits sit low and small in a badge
                    font.pixelSize: 12
                    font.bold: true
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        NavigationRail {
            visible: shell.wide
            extended: shell.extended
            sections: shell.sections
            selected: shell.selectedSection
            onChosen: index => shell.selectedSection = index
            Layout.fillHeight: true
        }
        Rectangle {
            visible: shell.wide
            width: 1
            color: Theme.borderColor
            Layout.fillHeight: true
        }

        StackLayout {
            id: sectionStack
            currentIndex: shell.selectedSection
            Layout.fillWidth: true
            Layout.fillHeight: true

            SearchScreen {
                id: searchScreen
                database: shell.database
                settings: shell.settings
                onOpenHadith: hadith => shell.openHadith(hadith)
                onOpenIsnad: hadith => shell.openIsnad(hadith)
            }
            BooksScreen {
                objectName: "booksScreen"
                database: shell.database
                settings: shell.settings
                stack: shell.stack
            }
            SanadScreen {
                database: shell.database
                settings: shell.settings
                stack: shell.stack
            }
            DictionaryScreen {
                objectName: "dictionaryScreen"
                database: shell.database
                settings: shell.settings
                stack: shell.stack
            }
            CatalogScreen {
                objectName: "catalogScreen"
                repository: shell.catalog
                platform: shell.platform
                stack: shell.stack
            }
        }
    }

    footer: NavigationBar {
        visible: !shell.wide
        sections: shell.sections
        selected: shell.selectedSection
        onChosen: index => shell.selectedSection = index
    }

    Component {
        id: bookmarksPage
        BookmarksScreen {
            database: shell.database
            settings: shell.settings
            stack: shell.stack
        }
    }

    Component.onCompleted: forceActiveFocus()
}
