import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// One lexicon entry in a list: its dictionary, root, headword and the start of its
// definition with the searched words highlighted. The whole card opens the entry.
Rectangle {
    id: card

    required property var entry // DictionaryEntry
    required property AppSettings settings
    property string highlightText: ""
    signal openRequested()

    readonly property color accent: DictionaryFormat.accentColor(entry.dictionarySlug)
    readonly property bool hasRoot: entry.rootAr !== undefined && entry.rootAr !== null && entry.rootAr !== ""

    implicitHeight: content.implicitHeight + 32
    radius: Theme.cardRadius
    color: Theme.surfaceColor
    border.color: activeFocus ? Theme.primaryColor : Theme.borderColor
    border.width: activeFocus ? 2 : 1

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: entry.headwordAr + " — " + entry.dictionaryTitleAr
    Accessible.onPressAction: openRequested()
    Keys.onReturnPressed: openRequested()
    Keys.onEnterPressed: openRequested()
    Keys.onSpacePressed: openRequested()

    TapHandler {
        onTapped: card.openRequested()
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            Rectangle {
                objectName: "dictionaryBadge"
                radius: height / 2
                color: Qt.alpha(card.accent, 0.10)
                border.color: Qt.alpha(card.accent, 0.45)
                border.width: 1
                implicitHeight: badgeText.implicitHeight + 8
                implicitWidth: badgeText.implicitWidth + 20
                Layout.maximumWidth: content.width * 0.6
                Label {
                    id: badgeText
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    verticalAlignment: Text.AlignVCenter
                    text: card.entry.dictionaryTitleAr
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 13
                    font.bold: true
                    color: Theme.dark ? Theme.primaryColor : card.accent
                }
            }
            Pill {
                objectName: "rootLabel"
                visible: card.hasRoot
                text: "الجذر: " + (card.hasRoot ? card.entry.rootAr : "")
                fill: Theme.containerColor
            }
            Item {
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "copyEntryButton"
                iconName: "content_copy_outlined"
                iconSize: 19
                implicitWidth: 34
                implicitHeight: 34
                tip: "نسخ الشرح"
                onClicked: {
                    TextTools.copyText(DictionaryFormat.cardCopyText(card.entry));
                    Messages.show("تم نسخ مادة المعجم", 4000);
                }
            }
        }

        Label {
            objectName: "headword"
            text: card.entry.headwordAr
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: DictionaryFormat.cardHeadwordSize(card.settings.fontSize)
            color: Theme.primaryColor
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Text {
            objectName: "definitionText"
            text: TextTools.highlightedHtml(DictionaryFormat.cardDefinition(card.entry.definitionAr),
                                            card.highlightText, Qt.alpha(Theme.secondaryColor, 0.28), 1.9,
                                            card.settings.fontSize)
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: card.settings.fontSize
            color: Theme.textColor
            horizontalAlignment: Text.AlignJustify
            Layout.fillWidth: true
        }
    }
}
