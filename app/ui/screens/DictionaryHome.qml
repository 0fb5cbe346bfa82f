pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The lexicon's home: a card per dictionary, then the letters with their entry counts.
Flickable {
    id: home

    required property var dictionaries // [DictionaryInfo], whatever the filter
    required property var letters      // [DictionaryLetterCount] of the current filter
    signal letterChosen(string letter)

    objectName: "lexiconHome"
    contentHeight: column.implicitHeight + 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        width: home.width
        spacing: 12

        Repeater {
            model: home.dictionaries
            delegate: Rectangle {
                id: card
                required property var modelData
                objectName: "dictionaryCard"
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 32
                radius: Theme.cardRadius
                color: Theme.surfaceColor
                border.color: Theme.borderColor
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.titleAr

                ColumnLayout {
                    id: cardColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 6
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true
                        Label {
                            text: card.modelData.titleAr
                            font.family: Theme.fontFamily
                            font.pixelSize: 19
                            font.bold: true
                            color: Theme.textColor
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Pill {
                            objectName: "entryCountBadge"
                            text: TextTools.countAr(card.modelData.entryCount, "entry")
                            bold: true
                            fill: Qt.alpha(Theme.primaryColor, 0.12)
                            textColor: Theme.primaryColor
                        }
                    }
                    Label {
                        text: DictionaryFormat.authorLine(card.modelData.authorAr, card.modelData.authorDeathHijri)
                        font.pixelSize: 15
                        color: Theme.primaryColor
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Label {
                        text: card.modelData.descriptionAr
                        font.pixelSize: 15
                        color: Qt.alpha(Theme.textColor, 0.78)
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }

        Label {
            text: "فهرس حروف الهجاء (اضغط لتصفح المواد):"
            font.bold: true
            color: Theme.textColor
            Layout.topMargin: 6
            Layout.fillWidth: true
        }

        Flow {
            spacing: 8
            Layout.fillWidth: true
            Repeater {
                model: home.letters
                delegate: Chip {
                    required property var modelData
                    objectName: "letterChip_" + modelData.letterAr
                    text: modelData.letterAr + " (" + modelData.count + ")"
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                    Accessible.name: "حرف " + modelData.letterAr + "، " + TextTools.countAr(modelData.count, "entry")
                    onClicked: home.letterChosen(modelData.letterAr)
                }
            }
        }
    }
}
