.pragma library

// Keyboard scrolling and focus following for the reading lists and pages.

// Scrolls `flick` for the arrow keys, Page Up / Page Down and Home / End; returns
// whether the key was one of them.
function handleKey(flick, event) {
    if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
        return false;
    const page = flick.height * 0.9;
    const top = flick.originY - flick.topMargin;
    const bottom = Math.max(top, flick.originY + flick.contentHeight + flick.bottomMargin - flick.height);
    let y = flick.contentY;
    switch (event.key) {
    case Qt.Key_Up: y -= 60; break;
    case Qt.Key_Down: y += 60; break;
    case Qt.Key_PageUp: y -= page; break;
    case Qt.Key_PageDown: y += page; break;
    case Qt.Key_Home:
    case Qt.Key_End:
        // A list's height is an estimate until its rows are made: it is asked to place
        // its first or last row, and once more after the rows made on the way are laid out.
        if (flick.positionViewAtEnd !== undefined) {
            for (let pass = 0; pass < 2; ++pass) {
                if (event.key === Qt.Key_End)
                    flick.positionViewAtEnd();
                else
                    flick.positionViewAtBeginning();
                if (pass === 0)
                    flick.forceLayout();
            }
            return true;
        }
        y = event.key === Qt.Key_End ? bottom : top;
        break;
    default: return false;
    }
    flick.contentY = Math.max(top, Math.min(bottom, y));
    return true;
}

function isInside(flick, item) {
    let p = item;
    while (p && p !== flick.contentItem)
        p = p.parent;
    return !!p;
}

// Scrolls `flick` so that `item`, when it lies inside it, is in view.
function ensureVisible(flick, item) {
    if (!item || !isInside(flick, item))
        return;
    const r = item.mapToItem(flick.contentItem, 0, 0);
    const margin = 12;
    if (r.y - margin < flick.contentY)
        flick.contentY = Math.max(flick.originY - flick.topMargin, r.y - margin);
    else if (r.y + item.height + margin > flick.contentY + flick.height)
        flick.contentY = r.y + item.height + margin - flick.height;
}

// The same sideways, for a row of chips.
function revealSideways(flick, item) {
    if (!item || !isInside(flick, item))
        return;
    const x = item.mapToItem(flick.contentItem, 0, 0).x;
    const margin = 8;
    const last = Math.max(0, flick.contentWidth - flick.width);
    if (x - margin < flick.contentX)
        flick.contentX = Math.max(0, x - margin);
    else if (x + item.width + margin > flick.contentX + flick.width)
        flick.contentX = Math.min(last, x + item.width + margin - flick.width);
}
