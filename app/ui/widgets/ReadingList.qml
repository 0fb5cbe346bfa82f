import QtQuick
import QtQuick.Controls
import App
import "Scrolling.js" as Scrolling

// A vertical list of cards or rows, as wide as its section so the mouse wheel works
// anywhere over it, its entries in a centred column at most `columnWidth` wide.
// Arrow keys, Page Up / Page Down and Home / End scroll it (its page forwards them
// through `scrollKey`); a focused entry is scrolled into view; Tab and Shift+Tab walk
// the entries in reading order whatever the order the view made them in.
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

    function scrollKey(event) {
        return visible && Scrolling.handleKey(list, event);
    }
    Keys.onPressed: event => event.accepted = Scrolling.handleKey(list, event)

    ListTabOrder {
        list: list
    }

    // A click between the entries gives the list the keys, as a click on a page would.
    TapHandler {
        onTapped: eventPoint => {
            const p = list.contentItem.mapFromItem(null, eventPoint.scenePosition);
            if (!list.itemAt(p.x, p.y) && !list.activeFocus)
                list.forceActiveFocus(Qt.MouseFocusReason);
        }
    }

    // Brings the whole entry that holds `item` into view, its focus ring too. The view
    // places its rows itself: with rows of differing heights its origin is only an
    // estimate, which a plain scroll would clamp against.
    function reveal(item) {
        let entry = item;
        while (entry && entry.parent !== list.contentItem)
            entry = entry.parent;
        if (!entry)
            return;
        const index = list.indexAt(entry.x + entry.width / 2, entry.y + entry.height / 2);
        if (index < 0 || entry.height + 12 > list.height) {
            Scrolling.ensureVisible(list, item);
            return;
        }
        list.positionViewAtIndex(index, ListView.Contain);
        const ring = 6;
        if (index > 0 && entry.y - ring < list.contentY)
            list.contentY = entry.y - ring;
        else if (index < list.count - 1 && entry.y + entry.height + ring > list.contentY + list.height)
            list.contentY = entry.y + entry.height + ring - list.height;
    }

    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            list.reveal(list.Window.activeFocusItem);
        }
    }
}
