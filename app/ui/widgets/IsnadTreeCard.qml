import QtQuick
import App

// One narrator of an isnad tree: his name, his grade badge and, when he has a page,
// the sign that the card opens it. The card's shadow, face and tier border are drawn
// beneath it with the links (IsnadLinkLayer), and the pointer is handled by the view:
// this item holds the texts, the keyboard focus and the accessible name.
Item {
    id: card

    // One row of IsnadTreeViewState.cardModel.
    required property string nodeId
    required property var narratorId
    required property string label
    required property string tierLabel
    required property color tierColor
    required property real cardLeft
    required property real cardTop
    required property bool tappable
    required property string accessibleName
    signal activated()

    objectName: "treeCard_" + nodeId
    x: cardLeft
    y: cardTop
    width: 178
    height: 74
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibleName
    Accessible.onPressAction: if (tappable) card.activated()
    Keys.onReturnPressed: if (tappable) card.activated()
    Keys.onEnterPressed: if (tappable) card.activated()
    Keys.onSpacePressed: if (tappable) card.activated()

    // The name above the badge line, the two centred together.
    readonly property real blockHeight: name.height + 3 + badge.height

    Text {
        id: name
        x: 8
        y: (card.height - card.blockHeight) / 2
        width: card.width - 16
        text: card.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 15
        font.bold: true
        lineHeightMode: Text.FixedHeight
        lineHeight: 15 * 1.25
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Rectangle {
        id: badge
        x: (card.width - width - (card.tappable ? 4 + sign.width : 0)) / 2
        y: name.y + name.height + 3
        width: tierText.implicitWidth + 20
        height: tierText.implicitHeight + 8
        radius: height / 2
        color: Qt.alpha(card.tierColor, 0.12)
        Text {
            id: tierText
            anchors.centerIn: parent
            text: card.tierLabel
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.bold: true
            color: Theme.readableOnSurface(card.tierColor)
        }
    }
    Icon {
        id: sign
        visible: card.tappable
        x: badge.x + badge.width + 4
        y: badge.y + (badge.height - height) / 2
        name: "open_in_new"
        size: 14
        color: Theme.dimTextColor
    }
}
