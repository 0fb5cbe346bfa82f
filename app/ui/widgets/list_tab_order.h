#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Tab and Shift+Tab through a ListView in reading order. A view makes its delegates in
// the order it scrolls to them, and the window's tab chain follows that order; this
// walks the rows by index instead (header, rows, footer), makes the next row when it
// is not there yet, and leaves the list at its ends to the controls around it. Tabbing
// into the list lands on the first (or, backwards, the last) entry in view.
class APP_EXPORT ListTabOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY listChanged)

public:
    explicit ListTabOrder(QObject *parent = nullptr);
    ~ListTabOrder() override;

    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);

signals:
    void listChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);
    bool move(bool forward);
    bool enter(bool forward);
    bool leave(bool forward);
    // The entry (header, row or footer) at `slot`: -1 the header, `count` the footer.
    // Made (and scrolled to) when the view has not made it yet.
    QQuickItem *entryAt(int slot);
    int slotOf(QQuickItem *entry) const;
    bool focusEntry(QQuickItem *entry, bool forward);
    QQuickItem *contentItem() const;
    int count() const;

    QPointer<QQuickItem> m_list;
    QPointer<QQuickWindow> m_window;
};
