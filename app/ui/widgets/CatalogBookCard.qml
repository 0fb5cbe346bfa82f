import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// One book of the guide in a list: titles, author, the start of its summary and four
// facts. The whole card opens the book.
Rectangle {
    id: card

    required property var book // CatalogBook
    signal openRequested()

    readonly property string localizedTitle: CatalogFormat.cardLocalizedTitle(book)

    implicitHeight: content.implicitHeight + 32
    radius: Theme.cardRadius
    color: Theme.surfaceColor
    border.color: activeFocus ? Theme.primaryColor : Theme.borderColor
    border.width: activeFocus ? 2 : 1

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: book.titleAr + " — " + book.author.nameAr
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
        spacing: 6

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Label {
                objectName: "bookTitle"
                text: card.book.titleAr
                font.family: Theme.fontFamily
                font.pixelSize: 20
                font.bold: true
                color: Theme.textColor
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Icon {
                name: "chevron_left" // forward, in a right-to-left layout
                size: 22
                color: Theme.dimTextColor
            }
        }
        Label {
            visible: card.localizedTitle !== ""
            text: card.localizedTitle
            font.pixelSize: 14
            color: Theme.dimTextColor
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            text: card.book.author.nameAr
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.primaryColor
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            visible: text !== ""
            text: card.book.summaryAr
            color: Theme.dimTextColor
            font.pixelSize: 15
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Flow {
            spacing: 6
            Layout.topMargin: 4
            Layout.fillWidth: true
            Pill { text: CatalogFormat.categoryLabel(card.book.category) }
            Pill { text: CatalogFormat.languageLabel(card.book.language) }
            Pill { text: CatalogFormat.editionCountText(card.book.editions.length) }
            Pill {
                objectName: "priceChip"
                text: "السعر التقديري: " + CatalogFormat.priceText(card.book)
            }
        }
    }
}
