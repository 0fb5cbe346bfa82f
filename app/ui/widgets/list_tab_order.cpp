/*
 * Filters the key presses of the list's window and moves the focus itself on Tab and Shift+Tab. A
 * press goes from eventFilter to move, which tries the other stops of the focused entry, then the
 * neighbouring slots, then leave; enter serves a press that arrives from outside. Slots number the
 * entries: -1 is the header, 0 to count - 1 the rows, count the footer. A false result passes back
 * up and leaves the key to the window. The helpers use m_list and m_window unchecked, relying on
 * the test in eventFilter.
 */
#include "list_tab_order.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <climits>

namespace {

// An item counts as within itself, and a null item is within nothing.
bool within(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

// The tab stops inside `root`, in the window's own order (depth first).
QList<QQuickItem *> tabStops(QQuickItem *root)
{
    QList<QQuickItem *> stops;
    // A hidden or disabled item rules out its whole subtree, so its children are not looked at.
    if (!root || !root->isVisible() || !root->isEnabled())
        return stops;
    if (root->activeFocusOnTab())
        stops.append(root);
    for (QQuickItem *child : root->childItems())
        stops.append(tabStops(child));
    return stops;
}

// A row just made has not laid itself out yet (that waits for the next frame), so its
// height is not final; settle it now, so that it is scrolled to where it will stand.
void settle(QQuickItem *item)
{
    item->ensurePolished();
    for (QQuickItem *child : item->childItems())
        settle(child);
}

// Rows with nothing to focus are skipped, but a long run of them ends the search.
constexpr int kMaxEmptyRows = 50;

} // namespace

ListTabOrder::ListTabOrder(QObject *parent)
    : QObject(parent)
{}

ListTabOrder::~ListTabOrder()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void ListTabOrder::setList(QQuickItem *list)
{
    if (list == m_list)
        return;
    // Without this, the old list changing windows would still move the filter.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    // A list not yet in a window gives null here; windowChanged installs the filter once it has
    // one.
    watchWindow(list ? list->window() : nullptr);
    if (list)
        connect(list, &QQuickItem::windowChanged, this, &ListTabOrder::watchWindow);
    emit listChanged();
}

void ListTabOrder::watchWindow(QQuickWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool ListTabOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_list || !m_list->isVisible())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Shift is left out of this mask because it is what turns Tab into a backward move.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Shift+Tab can arrive as its own Backtab key or as Tab with the Shift modifier.
    const bool backtab = key->key() == Qt::Key_Backtab ||
                         (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && !backtab)
        return false;
    if (!move(!backtab))
        return false;
    key->accept();
    return true;
}

QQuickItem *ListTabOrder::contentItem() const
{
    return m_list->property("contentItem").value<QQuickItem *>();
}

int ListTabOrder::count() const
{
    return m_list->property("count").toInt();
}

bool ListTabOrder::move(bool forward)
{
    QQuickItem *focused = m_window->activeFocusItem();
    QQuickItem *content = contentItem();
    if (!focused || !content)
        return false;
    if (!within(m_list, focused)) {
        // Only where the window's own chain would have entered the list.
        QQuickItem *next = focused->nextItemInFocusChain(forward);
        // Tests the content and not the list: a chain that stops at the list itself is left to the
        // window, and the next press is handled below.
        return next && within(content, next) && enter(forward);
    }
    if (focused == m_list || focused == content)
        return forward ? enter(true) : leave(false);
    if (!within(content, focused))
        return false; // the scroll bar

    // Climbs to the direct child of the content; the check above guarantees that the loop meets
    // it.
    QQuickItem *entry = focused;
    while (entry->parentItem() != content)
        entry = entry->parentItem();
    const int slot = slotOf(entry);
    if (slot == INT_MIN)
        return false;
    const QList<QQuickItem *> stops = tabStops(entry);
    const auto at = stops.indexOf(focused);
    // With the focus on stop 1 of 3, forward gives 2 and backward 0. Focus on an item that is no
    // tab stop gives at = -1: forward takes the entry's first stop, backward goes on to the
    // previous entry.
    const auto next = forward ? at + 1 : (at < 0 ? -1 : at - 1);
    if (next >= 0 && next < stops.size()) {
        stops.at(next)->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    const int last = count();
    int empty = 0;
    // With 10 rows, forward from row 9 tries slot 10, the footer, and then leaves; backward from
    // row 0 tries -1, the header.
    for (int s = slot + (forward ? 1 : -1); s >= -1 && s <= last && empty < kMaxEmptyRows;
         s += forward ? 1 : -1) {
        if (focusEntry(entryAt(s), forward))
            return true;
        ++empty;
    }
    return leave(forward);
}

bool ListTabOrder::enter(bool forward)
{
    // The entries in view, top to bottom.
    QQuickItem *content = contentItem();
    const qreal top = m_list->property("contentY").toReal();
    const qreal bottom = top + m_list->height();
    QList<QQuickItem *> inView;
    for (QQuickItem *child : content->childItems()) {
        // Partly visible entries count: with contentY 100, a row at y 60 and 50 high ends at 110
        // and is in view.
        if (child->isVisible() && slotOf(child) != INT_MIN && child->y() + child->height() > top &&
            child->y() < bottom)
            inView.append(child);
    }
    // Child order need not match the order on screen, so the entries are sorted by position.
    std::sort(inView.begin(), inView.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    if (!forward)
        std::reverse(inView.begin(), inView.end());
    for (QQuickItem *entry : inView)
        if (focusEntry(entry, forward))
            return true;
    return false;
}

bool ListTabOrder::leave(bool forward)
{
    // Follow the window's chain until it comes out of the list.
    QQuickItem *item = m_list;
    for (int guard = 0; guard < 100000; ++guard) {
        item = item->nextItemInFocusChain(forward);
        // The chain is circular; coming back to the list means nothing outside it takes the focus.
        if (!item || item == m_list)
            return false;
        if (!within(m_list, item)) {
            item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QQuickItem *ListTabOrder::entryAt(int slot)
{
    if (slot < 0)
        return m_list->property("headerItem").value<QQuickItem *>();
    if (slot >= count())
        return m_list->property("footerItem").value<QQuickItem *>();
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(m_list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                              Q_ARG(int, slot));
    if (!item) {
        // 1: ListView.Contain, the least scrolling that brings the row in.
        QMetaObject::invokeMethod(m_list, "positionViewAtIndex", Q_ARG(int, slot), Q_ARG(int, 1));
        QMetaObject::invokeMethod(m_list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, slot));
    }
    if (item) {
        settle(item);
        settle(item); // layouts inside layouts
        QMetaObject::invokeMethod(m_list, "forceLayout");
    }
    return item;
}

int ListTabOrder::slotOf(QQuickItem *entry) const
{
    if (!entry)
        return INT_MIN;
    if (entry == m_list->property("headerItem").value<QQuickItem *>())
        return -1;
    if (entry == m_list->property("footerItem").value<QQuickItem *>())
        return count();
    int index = -1;
    QMetaObject::invokeMethod(m_list, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, entry->x() + entry->width() / 2),
                              Q_ARG(qreal, entry->y() + entry->height() / 2));
    // No row becomes INT_MIN because -1 already stands for the header.
    return index >= 0 ? index : INT_MIN;
}

bool ListTabOrder::focusEntry(QQuickItem *entry, bool forward)
{
    const QList<QQuickItem *> stops = tabStops(entry);
    if (stops.isEmpty())
        return false;
    (forward ? stops.first() : stops.last())
        ->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
