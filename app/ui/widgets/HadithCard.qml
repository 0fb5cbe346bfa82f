import QtQuick
import QtQuick.Controls
import App

// One hadith in a list: collection and number, book, optional sanad, the matn with
// the searched words highlighted, companion and citation, and three actions.
Rectangle {
    id: card
    objectName: "hadithCard"

    // The row of a HadithListModel.
    required property var hadith          // HadithRecord
    required property bool hasTree
    required property bool showSanad
    required property color collectionColor
    required property AppSettings settings
    property string highlightText: ""
    property bool highlightParticles: false // found with particles attached to the words
    signal openRequested()
    signal isnadRequested()

    readonly property bool bookmarked: bookmark.bookmarked
    HadithBookmark {
        id: bookmark
        settings: card.settings
        hadithId: card.hadith.id
    }

    readonly property bool hasCompanion: !!hadith.primaryCompanionNameAr
    readonly property bool hasCitation: !!hadith.sourceCitationAr

    // Every height below follows from the card's width at once, with no layout pass
    // to wait for: a list places a new card by the height it reports when made, and a
    // card that grew a frame later moved the rows, which made new cards, without end.
    readonly property real contentWidth: width - 32
    implicitHeight: content.implicitHeight + 32
    radius: Theme.cardRadius
    color: Theme.surfaceColor
    border.color: Theme.borderColor
    border.width: 1

    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: hadith.collectionTitleAr + " " + hadith.hadithNumber + ": "
                     + (hadith.matnAr || hadith.sanadAr).split(" ").slice(0, 8).join(" ")
    Accessible.onPressAction: openRequested()
    Keys.onReturnPressed: openRequested()
    Keys.onEnterPressed: openRequested()
    Keys.onSpacePressed: openRequested()

    // The whole card opens the hadith; reading and selecting happen on its page.
    TapHandler {
        onTapped: card.openRequested()
    }
    FocusRing {
        shown: card.activeFocus
        parentRadius: card.radius
    }

    Column {
        id: content
        x: 16
        y: 16
        width: card.contentWidth
        spacing: 10

        Item {
            id: header
            // One line when badge and actions fit side by side, else two.
            readonly property bool oneLine: card.contentWidth >= badge.implicitWidth + actions.implicitWidth + 16
            width: card.contentWidth
            height: oneLine ? Math.max(badge.implicitHeight, actions.implicitHeight)
                            : badge.implicitHeight + 4 + actions.implicitHeight

            Pill {
                id: badge
                // The start of the line; actions at its end, or on a line of their own.
                anchors.left: parent.left
                y: header.oneLine ? (header.height - height) / 2 : 0
                objectName: "collectionBadge"
                text: card.hadith.collectionTitleAr + " • " + card.hadith.hadithNumber
                bold: true
                fill: Qt.alpha(card.collectionColor, 0.10)
                borderColor: Qt.alpha(card.collectionColor, 0.45)
                textColor: Theme.dark ? Theme.primaryColor : card.collectionColor
            }
            Row {
                id: actions
                spacing: 0
                anchors.right: parent.right
                y: header.oneLine ? (header.height - height) / 2 : badge.implicitHeight + 4
                IconButton {
                    objectName: "isnadButton"
                    visible: card.hasTree
                    iconName: "account_tree_outlined"
                    tip: "شجرة السند"
                    onClicked: card.isnadRequested()
                }
                IconButton {
                    objectName: "copyButton"
                    iconName: "content_copy_outlined"
                    tip: "نسخ الحديث مع التخريج"
                    onClicked: {
                        TextTools.copyHadith(card.hadith);
                        Messages.show("تم نسخ الحديث مع مصدره", 2000);
                    }
                }
                IconButton {
                    objectName: "bookmarkButton"
                    iconName: card.bookmarked ? "bookmark" : "bookmark_border"
                    iconColor: card.bookmarked ? Theme.secondaryColor : Theme.textColor
                    tip: card.bookmarked ? "إزالة من المحفوظات" : "حفظ"
                    onClicked: bookmark.toggle()
                }
            }
        }

        Label {
            text: card.hadith.bookTitleAr
            color: Theme.dimTextColor
            font.pixelSize: 14
            wrapMode: Text.Wrap
            width: card.contentWidth
        }

        Rectangle {
            visible: card.showSanad
            color: Theme.containerColor
            radius: 10
            width: card.contentWidth
            implicitHeight: sanadText.implicitHeight + 20
            Text {
                id: sanadText
                objectName: "sanadText"
                x: 10
                y: 10
                width: card.contentWidth - 20
                wrapMode: Text.Wrap
                textFormat: Text.RichText
                font.family: Theme.fontFamily
                font.pixelSize: Math.min(28, Math.max(14, card.settings.fontSize - 3))
                color: Theme.dimTextColor
                text: card.showSanad ? TextTools.highlightedHtml(card.hadith.sanadAr, "", "transparent", 1.75,
                                                                 font.pixelSize) : ""
            }
        }

        Text {
            objectName: "matnText"
            text: TextTools.highlightedHtml(card.hadith.matnAr, card.highlightText,
                                            Qt.alpha(Theme.secondaryColor, 0.28), 1.9, font.pixelSize,
                                            card.highlightParticles)
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: card.settings.fontSize
            color: Theme.textColor
            horizontalAlignment: Text.AlignJustify
            width: card.contentWidth
        }

        // Bound to the record, never to the badges' own visibility: an item that is
        // not shown reports itself invisible, which would hide the row for good.
        Flow {
            objectName: "metaBadges"
            visible: card.hasCompanion || card.hasCitation
            spacing: 8
            width: card.contentWidth
            Pill {
                id: companion
                objectName: "companionBadge"
                maxWidth: card.contentWidth
                visible: card.hasCompanion
                iconName: "person_outline"
                text: card.hadith.primaryCompanionNameAr || ""
            }
            Pill {
                id: citation
                objectName: "citationBadge"
                maxWidth: card.contentWidth
                visible: card.hasCitation
                iconName: "verified_outlined"
                text: card.hadith.sourceCitationAr || ""
            }
        }
    }
}
