/*
 * Reduces Arabic text to one comparable spelling and builds queries and highlights on it.
 * normalizeArabic is the base: queryWords splits its result, and buildSafeFtsQuery and the
 * highlighting both start from those words. Highlighting compares normalised words but cuts its
 * runs from the original text, so marks and punctuation survive on display.
 */
#include "arabic_norm.h"

namespace {

bool isMark(char16_t u)
{
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670 || (u >= 0x06D6 && u <= 0x06ED);
}

constexpr char16_t kTatweel = 0x0640;

bool isWordUnit(char16_t u)
{
    // Expects a folded unit: alef wasla and the Arabic-Indic digits lie outside these ranges until
    // fold maps them in. Tatweel lies inside the letter range, so callers must skip it first.
    return (u >= 0x0621 && u <= 0x064A) || (u >= u'0' && u <= u'9');
}

char16_t fold(char16_t u)
{
    switch (u) {
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0622: // alef with madda
    case 0x0671: // alef wasla
        return 0x0627;
    case 0x0649: // alef maksura
    case 0x0626: // yeh with hamza
        return 0x064A;
    case 0x0629: // teh marbuta
        return 0x0647;
    case 0x0624: // waw with hamza
        return 0x0648;
    default:
        // Arabic-Indic digits become ASCII ones: 0x0665 gives '0' + 5, '5'.
        if (u >= 0x0660 && u <= 0x0669)
            return char16_t(u'0' + (u - 0x0660));
        return u;
    }
}

} // namespace

bool isEcmaWhiteSpace(QChar c)
{
    const char16_t u = c.unicode();
    switch (u) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF: return true;
    default: return u >= 0x2000 && u <= 0x200A;
    }
}

QString stripTashkil(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!isMark(u) && u != kTatweel)
            out.append(c);
    }
    return out;
}

QString normalizeArabic(const QString &text)
{
    if (text.isEmpty())
        return {};
    // One pass: marks and tatweel vanish without splitting a word, the letter variants
    // fold, and every run of anything else becomes a single separating space.
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (isMark(u) || u == kTatweel)
            continue;
        const char16_t f = fold(u);
        if (isWordUnit(f)) {
            // The space is written only when another word follows, so separators at either end
            // leave nothing: "، قال - نعم." becomes "قال نعم".
            if (pendingSpace && !out.isEmpty())
                out.append(QLatin1Char(' '));
            pendingSpace = false;
            out.append(QChar(f));
        } else {
            pendingSpace = true;
        }
    }
    return out;
}

QStringList queryWords(const QString &query)
{
    // Text without letters or digits normalises to an empty string; skipping empty parts makes
    // that an empty list, not a list of one empty word.
    return normalizeArabic(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString buildSafeFtsQuery(const QString &text, bool prefix)
{
    QStringList words = queryWords(text);
    if (words.isEmpty())
        return {};
    // The words hold only Arabic letters and digits, so this asterisk is the only operator in the
    // query. A single letter gets none, as it would match too much.
    if (prefix && words.last().size() >= 2)
        words.last().append(QLatin1Char('*'));
    return words.join(QLatin1Char(' '));
}

HighlightRun _spanForWord(const QString &word, const QStringList &words)
{
    const QString normalized = normalizeArabic(word);
    if (normalized.isEmpty())
        return {word, false};
    const QStringList parts = normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Punctuation inside a word can split it into several parts; a match on one of them highlights
    // the word whole.
    for (const QString &part : parts) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString &q = words.at(i);
            if (part == q)
                return {word, true};
            // Follows the prefix rule of buildSafeFtsQuery: last query word, two letters or more.
            if (i == words.size() - 1 && q.size() >= 2 && part.startsWith(q))
                return {word, true};
        }
    }
    return {word, false};
}

QList<HighlightRun> buildHighlightedRuns(const QString &text, const QString &query)
{
    QList<HighlightRun> runs;
    if (text.isEmpty())
        return runs;
    const QStringList words = queryWords(query);
    if (words.isEmpty()) {
        runs.append({text, false});
        return runs;
    }
    // p marks the start of the word not yet emitted, s the start of the whitespace after it.
    // Whitespace gets runs of its own, so joining the runs gives back the text exactly.
    const qsizetype n = text.size();
    qsizetype p = 0;
    qsizetype i = 0;
    while (i < n) {
        if (!isEcmaWhiteSpace(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype s = i;
        while (i < n && isEcmaWhiteSpace(text.at(i)))
            ++i;
        if (p < s)
            runs.append(_spanForWord(text.mid(p, s - p), words));
        runs.append({text.mid(s, i - s), false});
        p = i;
    }
    // The last word has no whitespace after it to trigger its output in the loop.
    if (p < n)
        runs.append(_spanForWord(text.mid(p), words));
    return runs;
}
