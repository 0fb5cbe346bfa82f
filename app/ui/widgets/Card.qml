pragma ComponentBehavior: Bound
import QtQuick
import App

// A card of the theme: the surface colour, rounded, with a one-pixel border. A raised
// card adds a soft shadow drawn as plain rectangles, which renders everywhere.
Rectangle {
    id: card

    property bool raised: false

    radius: Theme.cardRadius
    color: Theme.surfaceColor
    border.color: Theme.borderColor
    border.width: 1

    Repeater {
        model: card.raised ? 5 : 0
        delegate: Rectangle {
            required property int index
            z: -1
            x: -index
            y: 1 + index
            width: card.width + 2 * index
            height: card.height + index
            radius: card.radius + index
            // Layers overlap near the edge, so the shadow fades outwards.
            color: Qt.rgba(0, 0, 0, Theme.dark ? 0.10 : 0.035)
        }
    }
}
