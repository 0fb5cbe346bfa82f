pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// Search as you type over all three collections.
Item {
    id: screen

    required property OrnathDatabase database
    required property AppSettings settings
    signal openHadith(var hadith)
    signal openIsnad(var hadith)

    property alias queryField: field

    // Keys that no control took scroll what the section shows.
    Keys.onPressed: event => event.accepted = results.scrollKey(event) || intro.scrollKey(event)

    SearchScreenState {
        id: screenState
        database: screen.database
        results.sanadOn: screen.settings.showSanadInResults
        onFailed: message => Messages.show(message, 4000)
    }

    function selectExample(text) {
        field.text = text;
        field.cursorPosition = text.length;
        screenState.runSearch(text);
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 16
        spacing: 10

        SearchField {
            id: field
            objectName: "queryField"
            Layout.fillWidth: true
            Layout.maximumWidth: 780
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignHCenter
            font.pixelSize: 18
            topPadding: 14
            bottomPadding: 14
            placeholderText: "ابحث في البخاري ومسلم ورياض الصالحين (بدون تشكيل)..."
            clearable: screenState.hasQuery
            onTextEdited: screenState.onQueryChanged(text)
            onAccepted: screenState.runSearch(text)
            onCleared: screenState.runSearch("")
        }

        ChipRow {
            id: chipRow
            Layout.fillWidth: true
            Layout.maximumWidth: 780
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: [{ label: "الكل", id: 0 }, { label: "صحيح البخاري", id: 1 },
                        { label: "صحيح مسلم", id: 2 }, { label: "رياض الصالحين", id: 3 }]
                delegate: Chip {
                    required property var modelData
                    objectName: "collectionChip" + modelData.id
                    text: modelData.label
                    checked: screenState.collectionFilter === modelData.id
                    onClicked: screenState.selectCollection(modelData.id, field.text)
                }
            }
            Chip {
                objectName: "sanadChip"
                text: "إظهار السند"
                iconName: checked ? "check" : ""
                checked: screen.settings.showSanadInResults
                onClicked: screen.settings.setShowSanadInResults(!checked)
            }
        }

        Label {
            objectName: "statusLine"
            visible: screenState.hasQuery
            text: screenState.statusText
            color: Theme.dimTextColor
            font.pixelSize: 14
            Layout.fillWidth: true
            Layout.maximumWidth: 780
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignLeft
        }

        ReadingList {
            id: results
            objectName: "resultsList"
            visible: screenState.hasQuery && screenState.results.count > 0
            model: screenState.results
            topMargin: 4
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: HadithCard {
                required property bool particleMatch
                width: results.columnWidth
                x: results.columnX
                settings: screen.settings
                // The words of the search that found these results, not the field's text.
                highlightText: screenState.highlightQuery
                highlightParticles: particleMatch
                onOpenRequested: screen.openHadith(hadith)
                onIsnadRequested: screen.openIsnad(hadith)
            }
        }

        Label {
            objectName: "noMatch"
            visible: screenState.hasQuery && screenState.results.count === 0
            text: "لم يُعثر على أحاديث مطابقة. جرّب كلمات أقل أو أزل التصفية."
            color: Theme.dimTextColor
            font.pixelSize: 17
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        SearchIntro {
            id: intro
            visible: !screenState.hasQuery
            Layout.fillWidth: true
            Layout.fillHeight: true
            onExampleChosen: text => screen.selectExample(text)
        }
    }
}
