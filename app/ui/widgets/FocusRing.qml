import QtQuick
import App

// The keyboard focus ring drawn around its parent: two pixels of the theme's ring
// colour, just outside the parent's edge so it shows on any fill.
Rectangle {
    property bool shown: false
    property real parentRadius: 8

    anchors.fill: parent
    anchors.margins: -3
    radius: parentRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRingColor
    visible: shown
    z: 10
}
