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
    // `particles`, also the words that match with an attached particle.
    Q_INVOKABLE static QString highlightedHtml(const QString &text, const QString &query,
                                               const QColor &highlight, qreal lineHeight,
                                               bool particles = false);
    // «matn»\n[reference], as copied from a card or a hadith page.
    static QString citationText(const HadithRecord &hadith);
    // Puts the hadith with its citation on the clipboard and returns the text.
    Q_INVOKABLE static QString copyHadith(const HadithRecord &hadith);
    Q_INVOKABLE static void copyText(const QString &text);
    // A count with its noun in the right Arabic form; `noun` is one of "hadith",
    // "narrator", "result", "entry", "book", "chain".
    Q_INVOKABLE static QString countAr(qint64 n, const QString &noun);
};

// The transient message channel: a screen asks, the window shows it at the bottom.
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

signals:
    void requested(const QString &text, int milliseconds);
};
