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

    SearchScreenState {
        id: screenState
        database: screen.database
        onFailed: message => Messages.show(message, 4000)
    }

    function selectExample(text) {
        field.text = text;
        field.cursorPosition = text.length;
        screenState.runSearch(text);
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(780, screen.width - 32)
        spacing: 10

        TextField {
            id: field
            objectName: "queryField"
            Layout.fillWidth: true
            font.pixelSize: 18
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "ابحث في البخاري ومسلم ورياض الصالحين (بدون تشكيل)..."
            leftPadding: 16 + (clearButton.visible ? 40 : 0)
            rightPadding: 48
            topPadding: 14
            bottomPadding: 14
            color: Theme.textColor
            background: Rectangle {
                radius: Theme.fieldRadius
                color: Theme.surfaceColor
                border.color: field.activeFocus ? Theme.primaryColor : Theme.borderColor
                border.width: field.activeFocus ? 1.8 : 1
            }
            onTextEdited: screenState.onQueryChanged(text)
            onAccepted: screenState.runSearch(text)

            Icon {
                name: "search"
                color: Theme.dimTextColor
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                LayoutMirroring.enabled: false
            }
            IconButton {
                id: clearButton
                objectName: "clearButton"
                visible: screenState.hasQuery
                iconName: "close"
                tip: "مسح"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                LayoutMirroring.enabled: false
                onClicked: {
                    field.clear();
                    screenState.runSearch("");
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight
            contentWidth: chips.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            RowLayout {
                id: chips
                spacing: 8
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
                    onClicked: screen.settings.setShowSanadInResults(!screen.settings.showSanadInResults)
                }
            }
        }

        Label {
            objectName: "statusLine"
            visible: screenState.hasQuery
            text: screenState.statusText
            color: Theme.dimTextColor
            font.pixelSize: 14
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
        }

        ListView {
            id: results
            objectName: "resultsList"
            visible: screenState.hasQuery && screenState.results.count > 0
            model: screenState.results
            spacing: 12
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            bottomMargin: 16
            delegate: HadithCard {
                required property bool particleMatch
                width: ListView.view.width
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
            visible: !screenState.hasQuery
            Layout.fillWidth: true
            Layout.fillHeight: true
            onExampleChosen: text => screen.selectExample(text)
        }
    }
}
