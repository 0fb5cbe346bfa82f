/*
 * Turns typed or pasted text into a short list of distinct normalised words, bounding the length
 * first and the word count second.
 */
#include "search_input.h"

#include "core/arabic_norm.h"

#include <QSet>
#include <QStringList>

namespace searchinput {

QString boundSearchText(const QString &text)
{
    QString normalized = normalizeArabic(text);
    if (normalized.size() > kMaxChars) {
        // Keep only whole words: a word cut short could miss the hadith it came from.
        const bool atBoundary = normalized.at(kMaxChars) == QLatin1Char(' ');
        normalized.truncate(kMaxChars);
        // With the last space at 395 and a word running from 396 through 400, the text ends at
        // 395; a single word longer than 400 leaves nothing.
        if (!atBoundary) {
            const qsizetype lastSpace = normalized.lastIndexOf(QLatin1Char(' '));
            normalized.truncate(lastSpace < 0 ? 0 : lastSpace);
        }
    }
    QStringList words;
    QSet<QString> seen;
    for (const QString &word : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (words.size() == kMaxWords)
            break;
        // A repeated word takes none of the kMaxWords places.
        if (!seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    }
    return words.join(QLatin1Char(' '));
}

} // namespace searchinput
