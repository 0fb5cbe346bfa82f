import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// One narrator of an isnad tree: his name, his grade badge and, when he has a page,
// the sign that the card opens it.
Item {
    id: card

    required property var modelData // one entry of IsnadTreeViewState.nodes
    readonly property bool tappable: modelData.tappable
    readonly property bool marked: hover.hovered || activeFocus
    signal activated()

    objectName: "treeCard_" + modelData.nodeId
    x: modelData.left
    y: modelData.top
    width: 178
    height: 74
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: modelData.accessibleName
    Accessible.onPressAction: if (tappable) card.activated()
    Keys.onReturnPressed: if (tappable) card.activated()
    Keys.onEnterPressed: if (tappable) card.activated()
    Keys.onSpacePressed: if (tappable) card.activated()

    // A soft shadow: deeper under the cards that open something.
    Rectangle {
        x: 0
        y: card.tappable ? 3 : 1
        width: parent.width
        height: parent.height
        radius: 12
        color: Qt.rgba(0, 0, 0, card.tappable ? 0.10 : 0.05)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 12
        color: hover.hovered && card.tappable ? Qt.tint(Theme.surfaceColor, Qt.alpha(card.modelData.tierColor, 0.06))
                                              : Theme.surfaceColor
        border.color: card.modelData.tierColor
        border.width: card.modelData.borderWidth
    }
    Rectangle {
        visible: card.activeFocus
        anchors.fill: parent
        anchors.margins: -4
        radius: 15
        color: "transparent"
        border.color: Theme.primaryColor
        border.width: 2
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 3
        Label {
            text: card.modelData.label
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
            Layout.fillWidth: true
        }
        Row {
            spacing: 4
            Layout.alignment: Qt.AlignHCenter
            Pill {
                text: card.modelData.tierLabel
                bold: true
                fontSize: 12
                textColor: Theme.readableOnSurface(card.modelData.tierColor)
                fill: Qt.alpha(card.modelData.tierColor, 0.12)
            }
            Icon {
                visible: card.tappable
                name: "open_in_new"
                size: 14
                color: Theme.dimTextColor
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        enabled: card.tappable
        onTapped: card.activated()
    }
}
