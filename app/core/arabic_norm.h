#pragma once

#include "app_export.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text functions through which every Arabic comparison, full-text query and
// highlight goes. Lengths and positions are UTF-16 code units, as QString holds them.

APP_EXPORT QString stripTashkil(const QString &text);
APP_EXPORT QString normalizeArabic(const QString &text);
APP_EXPORT QString buildSafeFtsQuery(const QString &text, bool prefix);

// True for the characters that an ECMAScript "\s" matches.
APP_EXPORT bool isEcmaWhiteSpace(QChar c);

// One run of a highlighted text: which of the two styles it takes.
struct HighlightRun
{
    QString text;
    bool highlighted = false;

    friend bool operator==(const HighlightRun &, const HighlightRun &) = default;
};

// The normalised, non-empty words of a query.
APP_EXPORT QStringList queryWords(const QString &query);

APP_EXPORT HighlightRun _spanForWord(const QString &word, const QStringList &queryWords);
APP_EXPORT QList<HighlightRun> buildHighlightedRuns(const QString &text, const QString &query);

template <typename Style> struct StyledRun
{
    QString text;
    Style style;
};

// Splits a displayed text into runs in the caller's two styles; the runs' texts
// concatenate to the text unchanged.
template <typename Style>
QList<StyledRun<Style>> buildHighlightedSpans(const QString &text, const QString &query,
                                              const Style &baseStyle, const Style &highlightStyle)
{
    QList<StyledRun<Style>> out;
    const QList<HighlightRun> runs = buildHighlightedRuns(text, query);
    out.reserve(runs.size());
    for (const HighlightRun &r : runs)
        out.append({r.text, r.highlighted ? highlightStyle : baseStyle});
    return out;
}
