pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App
import "Scrolling.js" as Scrolling

// One hadith on its own page: book, sanad, matn in large type, and where to go next.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property var hadith // HadithRecord
    required property StackView stack

    // The lexicon lookup page, already searching `text` (a selected word) if any.
    function lookUp(text: string) {
        page.stack.push(Qt.resolvedUrl("DictionaryLookupPage.qml"), {
            database: page.database, settings: page.settings, stack: page.stack,
            initialQuery: DictionaryFormat.lookupText(text) });
    }

    readonly property bool bookmarked: bookmark.bookmarked
    HadithBookmark {
        id: bookmark
        settings: page.settings
        hadithId: page.hadith.id
    }
    readonly property var linked: screenState.linkedHadith

    title: hadith.collectionTitleAr + " " + hadith.hadithNumber
    background: Rectangle { color: Theme.pageBackground }
    // Keys that no control took (an app-bar button's) scroll the page.
    Keys.onPressed: event => event.accepted = Scrolling.handleKey(flick, event)
    header: AppBar {
        title: page.hadith.collectionTitleAr + " • " + page.hadith.hadithNumber
        showBack: true
        onBack: page.stack.pop()

        FontControlButtons {
            settings: page.settings
        }
        IconButton {
            objectName: "copyButton"
            iconName: "content_copy_outlined"
            tip: "نسخ الحديث مع التخريج"
            onClicked: {
                TextTools.copyHadith(page.hadith);
                Messages.show("تم نسخ الحديث مع مصدره", 4000);
            }
        }
        IconButton {
            objectName: "bookmarkButton"
            iconName: page.bookmarked ? "bookmark" : "bookmark_border"
            iconColor: page.bookmarked ? Theme.secondaryColor : Theme.textColor
            tip: page.bookmarked ? "إزالة من المحفوظات" : "حفظ"
            onClicked: bookmark.toggle()
        }
    }

    HadithDetailState {
        id: screenState
        database: page.database
        hadith: page.hadith
    }
    Connections {
        target: page.settings
        function onChanged() { screenState.refresh(); }
    }

    Flickable {
        id: flick
        objectName: "hadithPage"
        focus: true // the keys scroll the page from the start
        anchors.fill: parent
        contentHeight: body.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Keys.onPressed: event => event.accepted = Scrolling.handleKey(flick, event)
        Connections {
            target: flick.Window.window
            function onActiveFocusItemChanged() {
                Scrolling.ensureVisible(flick, flick.Window.activeFocusItem);
            }
        }

        ColumnLayout {
            id: body
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(780, page.width - 32)
            spacing: 16

            Label {
                text: page.hadith.bookTitleAr
                font.bold: true
                font.pixelSize: 18
                color: Theme.primaryColor
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Rectangle {
                visible: page.hadith.sanadAr !== ""
                color: Theme.containerColor
                radius: 12
                Layout.fillWidth: true
                implicitHeight: sanadColumn.implicitHeight + 28
                ColumnLayout {
                    id: sanadColumn
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 6
                    Label {
                        text: "السند:"
                        font.bold: true
                        color: Theme.primaryColor
                    }
                    SelectableText {
                        id: sanadText
                        objectName: "sanadText"
                        textFormat: TextEdit.RichText
                        font.pixelSize: Math.min(30, Math.max(15, page.settings.fontSize - 2))
                        color: Qt.alpha(Theme.textColor, 0.8)
                        accessibleText: "السند: " + page.hadith.sanadAr
                        extraActions: [
                            Action {
                                text: "ابحث في المعجم"
                                enabled: sanadText.selectedText !== ""
                                onTriggered: page.lookUp(sanadText.selectedText)
                            }
                        ]
                        text: TextTools.highlightedHtml(page.hadith.sanadAr, "", "transparent", 1.85,
                                                        font.pixelSize)
                        Layout.fillWidth: true
                    }
                }
            }

            Card {
                raised: true
                Layout.fillWidth: true
                implicitHeight: matnText.implicitHeight + 40
                SelectableText {
                    id: matnText
                    objectName: "matnText"
                    anchors.fill: parent
                    anchors.margins: 20
                    textFormat: TextEdit.RichText
                    font.pixelSize: page.settings.fontSize
                    accessibleText: page.hadith.matnAr
                    extraActions: [
                        Action {
                            text: "ابحث في المعجم"
                            enabled: matnText.selectedText !== ""
                            onTriggered: page.lookUp(matnText.selectedText)
                        }
                    ]
                    text: TextTools.highlightedHtml(page.hadith.matnAr, "", "transparent", 1.95,
                                                    font.pixelSize)
                }
            }

            Flow {
                spacing: 8
                Layout.fillWidth: true

                ActionButton {
                    objectName: "treeButton"
                    visible: screenState.treeAvailable
                    filled: true
                    iconName: "account_tree_outlined"
                    text: page.linked ? "عرض السند الكامل في " + page.linked.collectionTitleAr : "عرض شجرة السند"
                    onClicked: page.stack.push(Qt.resolvedUrl("IsnadTreeScreen.qml"), {
                        database: page.database, settings: page.settings, hadith: page.hadith, stack: page.stack })
                }
                ActionButton {
                    objectName: "companionButton"
                    visible: !!screenState.companion
                    iconName: "person_outline"
                    text: screenState.companion ? "الصحابي: " + screenState.companion.displayNameAr : ""
                    onClicked: page.stack.push(Qt.resolvedUrl("NarratorDetailScreen.qml"), {
                        database: page.database, settings: page.settings, narrator: screenState.companion, stack: page.stack })
                }
                ActionButton {
                    objectName: "sourceButton"
                    visible: !!page.linked
                    iconName: "menu_book_outlined"
                    text: page.linked ? "فتح الأصل في " + page.linked.collectionTitleAr + " #" + page.linked.hadithNumber : ""
                    onClicked: page.stack.push(Qt.resolvedUrl("HadithDetailScreen.qml"), {
                        database: page.database, settings: page.settings, hadith: page.linked, stack: page.stack })
                }
                ActionButton {
                    objectName: "lexiconButton"
                    iconName: "import_contacts_outlined"
                    text: "البحث في المعجم"
                    // A word selected in the hadith is looked up at once.
                    onClicked: page.lookUp(matnText.selectedText || sanadText.selectedText)
                }
            }

            Label {
                objectName: "citationLine"
                visible: !!page.hadith.sourceCitationAr
                text: "التخريج في رياض الصالحين: " + (page.hadith.sourceCitationAr || "")
                color: Theme.dimTextColor
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
}
