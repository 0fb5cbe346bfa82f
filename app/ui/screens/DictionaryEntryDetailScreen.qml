pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// One lexicon entry on a page of its own, its whole definition selectable.
Page {
    id: page

    required property var entry // DictionaryEntry
    required property AppSettings settings
    required property StackView stack

    readonly property bool hasRoot: entry.rootAr !== undefined && entry.rootAr !== null && entry.rootAr !== ""

    objectName: "dictionaryEntryPage"

    // A chip beside the headword, centred on its line.
    component FactChip: Item {
        property alias text: chip.text
        implicitWidth: chip.implicitWidth
        implicitHeight: chip.implicitHeight
        Pill {
            id: chip
            anchors.verticalCenter: parent.verticalCenter
            fontSize: 14
        }
    }
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.entry.headwordAr
        showBack: true
        onBack: page.stack.pop()

        FontControlButtons {
            settings: page.settings
        }
        IconButton {
            objectName: "copyWholeEntry"
            iconName: "content_copy_outlined"
            tip: "نسخ المادة كاملة"
            onClicked: {
                TextTools.copyText(DictionaryFormat.pageCopyText(page.entry));
                Messages.show("تم نسخ الشرح الكامل", 4000);
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: body
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(780, page.width - 32)
            spacing: 14

            Label {
                text: page.entry.dictionaryTitleAr
                font.pixelSize: 16
                font.bold: true
                color: Theme.primaryColor
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Flow {
                spacing: 10
                Layout.fillWidth: true
                Label {
                    id: headword
                    objectName: "pageHeadword"
                    text: page.entry.headwordAr
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: DictionaryFormat.pageHeadwordSize(page.settings.fontSize)
                    color: Theme.primaryColor
                }
                FactChip {
                    visible: page.hasRoot
                    height: headword.implicitHeight
                    text: "الجذر: " + (page.hasRoot ? page.entry.rootAr : "")
                }
                FactChip {
                    height: headword.implicitHeight
                    text: "حرف: " + page.entry.letterAr
                }
            }

            Rectangle {
                color: Theme.surfaceColor
                radius: Theme.cardRadius
                border.color: Theme.borderColor
                Layout.fillWidth: true
                implicitHeight: definition.implicitHeight + 40
                SelectableText {
                    id: definition
                    objectName: "wholeDefinition"
                    anchors.fill: parent
                    anchors.margins: 20
                    activeFocusOnTab: true
                    accessibleText: page.entry.headwordAr + ": " + page.entry.definitionAr
                    textFormat: TextEdit.RichText
                    font.pixelSize: page.settings.fontSize
                    text: TextTools.highlightedHtml(page.entry.definitionAr, "", "transparent", 1.95,
                                                    font.pixelSize)
                }
            }
        }
    }
}
