#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Text helpers for the views: highlighted rich text and copying a hadith with its
// citation.
class APP_EXPORT TextTools : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The text as rich text: the words that match `query` bold on `highlight`; with
    // `particles`, also the words that match with an attached particle. Lines stand
    // `lineHeight` × `pixelSize` apart (at least); rich text would otherwise multiply
    // the font's own line spacing, which Amiri already makes tall. Without a pixel
    // size the height is proportional to that spacing.
    Q_INVOKABLE static QString highlightedHtml(const QString &text, const QString &query,
                                               const QColor &highlight, qreal lineHeight,
                                               qreal pixelSize = 0, bool particles = false);
    // «matn»\n[reference], as copied from a card or a hadith page.
    static QString citationText(const HadithRecord &hadith);
    // Puts the hadith with its citation on the clipboard and returns the text.
    Q_INVOKABLE static QString copyHadith(const HadithRecord &hadith);
    Q_INVOKABLE static void copyText(const QString &text);
    // A count with its noun in the right Arabic form; `noun` is one of "hadith",
    // "narrator", "result", "entry", "book", "chain", "edition".
    Q_INVOKABLE static QString countAr(qint64 n, const QString &noun);
    // Lets the window's shortcuts (Escape, Alt+Left: back) through while `textItem`
    // has the focus. A read-only TextEdit otherwise claims every shortcut, since it
    // leaves the override event accepted as it arrives.
    Q_INVOKABLE static void releaseShortcuts(QObject *textItem);
};

// The message channel: a screen asks, the window shows it at the bottom. A transient
// message goes after its time; a sticky one (a failure the user must not miss) stays
// until the user dismisses it.
class APP_EXPORT Messages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE void show(const QString &text, int milliseconds = 2000)
    {
        emit requested(text, milliseconds);
    }
    // `detail` is technical text, shown left to right under the message.
    Q_INVOKABLE void showSticky(const QString &text, const QString &detail = {})
    {
        emit stickyRequested(text, detail);
    }

signals:
    void requested(const QString &text, int milliseconds);
    void stickyRequested(const QString &text, const QString &detail);
};
