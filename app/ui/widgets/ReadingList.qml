import QtQuick
import QtQuick.Controls
import App
import "Scrolling.js" as Scrolling

// A vertical list of cards or rows, as wide as its section so the mouse wheel works
// anywhere over it, its entries in a centred column at most `columnWidth` wide.
// Arrow keys, Page Up / Page Down and Home / End scroll it; a focused entry is
// scrolled into view.
ListView {
    id: list

    property real maxColumnWidth: 780
    readonly property real columnWidth: Math.min(maxColumnWidth, width - 32)
    // Where an entry of `columnWidth` starts.
    readonly property real columnX: (width - columnWidth) / 2

    topMargin: 16
    bottomMargin: 16
    spacing: 12
    clip: true
    keyNavigationEnabled: false
    // No entry is current by itself: focus (and its ring) comes from the keyboard.
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Keys.onPressed: event => event.accepted = Scrolling.handleKey(list, event)

    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            Scrolling.ensureVisible(list, list.Window.activeFocusItem);
        }
    }
}
