import QtQuick
import App
import "Scrolling.js" as Scrolling

// A row of chips that scrolls sideways when it is wider than its place. Like any
// right-to-left row it starts at the right; a chip that gets the keyboard focus is
// scrolled into view.
Flickable {
    id: row

    default property alias chips: content.data
    property alias spacing: content.spacing

    // Room around the chips for a focused chip's ring.
    implicitHeight: content.implicitHeight + 8
    contentWidth: Math.max(width, content.implicitWidth + 8)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: content
        x: row.contentWidth - width - 4
        y: 4
        spacing: 8
    }

    function showStart() {
        contentX = Math.max(0, contentWidth - width);
    }
    onContentWidthChanged: showStart()
    onWidthChanged: showStart()

    Connections {
        target: row.Window.window
        function onActiveFocusItemChanged() {
            Scrolling.revealSideways(row, row.Window.activeFocusItem);
        }
    }
}
