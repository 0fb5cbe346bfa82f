pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The lexicon: search as you type, browse by initial letter, restrict to one dictionary.
Item {
    id: screen

    required property OrnathDatabase database
    required property AppSettings settings
    required property StackView stack

    property alias queryField: field
    readonly property DictionaryScreenState lexicon: screenState

    // Puts a word in the field and shows its entries at once.
    function lookUp(text) {
        screenState.lookUp(text);
    }
    function openEntry(entry) {
        stack.push(Qt.resolvedUrl("DictionaryEntryDetailScreen.qml"),
                   { entry: entry, settings: settings, stack: stack });
    }

    DictionaryScreenState {
        id: screenState
        database: screen.database
        onFailed: message => Messages.show(message, 4000)
        // The field follows the text the state was given from elsewhere.
        onQueryTextChanged: if (field.text !== screenState.queryText) field.text = screenState.queryText
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(780, screen.width - 32)
        spacing: 10

        SearchField {
            id: field
            objectName: "lexiconField"
            Layout.fillWidth: true
            placeholderText: "ابحث عن كلمة أو جذر في المعجم (بدون تشكيل)..."
            Accessible.name: "البحث في المعجم"
            onTextEdited: screenState.onQueryChanged(text)
            onAccepted: screenState.runSearch(text)
            iconName: "search"
            clearable: screenState.hasQuery
            clearButtonName: "lexiconClear"
            onCleared: screenState.clearQuery()
        }

        ChipRow {
            Layout.fillWidth: true
            Repeater {
                model: screenState.filterChips
                delegate: Chip {
                    required property var modelData
                    objectName: "dictionaryChip" + modelData.id
                    text: modelData.label
                    checked: screenState.selectedDictionaryId === modelData.id
                    onClicked: screenState.selectDictionaryFilter(modelData.id)
                }
            }
            Chip {
                objectName: "closeLetterChip"
                visible: screenState.currentLetter !== ""
                text: "حرف " + screenState.currentLetter
                iconName: "close"
                Accessible.name: "إغلاق حرف " + screenState.currentLetter
                onClicked: screenState.closeLetter()
            }
        }

        Label {
            objectName: "lexiconStatus"
            visible: screenState.mode !== DictionaryScreenState.Home
            text: screenState.statusText
            color: Theme.dimTextColor
            font.pixelSize: 14
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }

        DictionaryHome {
            visible: screenState.mode === DictionaryScreenState.Home
            dictionaries: screenState.dictionaries
            letters: screenState.letters
            Layout.fillWidth: true
            Layout.fillHeight: true
            onLetterChosen: letter => screenState.loadLetter(letter, true)
        }

        ListView {
            id: results
            objectName: "lexiconResults"
            visible: screenState.mode !== DictionaryScreenState.Home && screenState.results.count > 0
            model: screenState.results
            spacing: 12
            clip: true
            bottomMargin: 16
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: DictionaryEntryCard {
                width: ListView.view.width
                settings: screen.settings
                highlightText: field.text
                onOpenRequested: screen.openEntry(entry)
            }
        }

        // Under the list rather than its footer: ListView cannot build a bound footer.
        ActionButton {
            objectName: "lexiconLoadMore"
            visible: results.visible && screenState.hasMore
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            text: "تحميل المزيد"
            iconName: "expand_more"
            onClicked: screenState.loadMore()
        }

        Label {
            objectName: "lexiconEmpty"
            visible: screenState.mode !== DictionaryScreenState.Home && screenState.results.count === 0
            text: "لم يُعثر على مادة مطابقة في المعجم. جرّب الجذر الثلاثي للكلمة (مثل: خشع، يمم، نوي)."
            color: Theme.dimTextColor
            font.pixelSize: 17
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
