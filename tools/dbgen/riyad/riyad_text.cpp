/*
 * Cuts a text into word and footnote-mark tokens, turns ranges of tokens back into text or
 * normalised words, and scores how much two word lists share. riyadWords builds the token list;
 * joinWords and normWords address it by half-open index ranges in which marks take up positions
 * too. The scoring functions work on the plain lists that normWords returns, so punctuation and
 * marks carry no weight in them. Nothing is kept between calls.
 */
#include "riyad/riyad_text.h"

#include "core/arabic_norm.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Tatweel (U+0640) lies inside the first range but only stretches a word, so it is cut out. Digits
// and punctuation fail the test, which riyadWords relies on to find word joints.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0621 && u <= 0x064A && u != 0x0640) || (u >= 0x0671 && u <= 0x06D3);
}

bool isMarkOrTatweel(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670 || u == 0x0640;
}

bool hasLetter(const QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype k = from; k < to; ++k)
        if (isLetter(text.at(k)))
            return true;
    return false;
}

} // namespace

// n must be above 0: riyadWords reads the number back into RiyadWord::mark, where 0 means an
// ordinary word.
QString footnoteMark(int n)
{
    return QChar(kMarkOpen) + QString::number(n) + QChar(kMarkClose);
}

QList<RiyadWord> riyadWords(const QString &text)
{
    QList<RiyadWord> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool newLine = false;
    bool afterMark = false;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            // A break before the first token is not recorded, so the first token does not count as
            // a line start.
            newLine = !out.isEmpty();
            afterMark = false;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            afterMark = false;
            ++i;
            continue;
        }
        if (c.unicode() == kMarkOpen) {
            const qsizetype close = text.indexOf(QChar(kMarkClose), i);
            if (close > i) {
                RiyadWord w;
                w.mark = text.mid(i + 1, close - i - 1).toInt();
                // newLine stays set after a mark, so the first word behind a mark that opens a
                // line is still flagged as starting that line.
                w.lineStart = newLine;
                out.append(w);
                i = close + 1;
                afterMark = true;
                continue;
            }
        }
        // The scan stops at white space, at a mark or at a glued word. The hasLetter test keeps an
        // opening quotation mark with its word («إن is one token), and the isMarkOrTatweel test
        // keeps a vocalised word whole, since there a letter regularly follows a vowel mark.
        qsizetype j = i;
        while (j < n && !text.at(j).isSpace() && text.at(j).unicode() != kMarkOpen) {
            // "السخط\"رواه", "ربهم».رواه": a word glued to the one before it after a
            // quotation or a full stop starts a token of its own.
            if (j > i && isLetter(text.at(j)) && !isLetter(text.at(j - 1)) &&
                !isMarkOrTatweel(text.at(j - 1)) && hasLetter(text, i, j))
                break;
            ++j;
        }
        const QString token = text.mid(i, j - i);
        const QString norm = normalizeArabic(token);
        if (afterMark && norm.isEmpty() && !newLine) {
            // "(2)." : the full stop closes the sentence before the mark.
            for (qsizetype k = out.size() - 1; k >= 0; --k) {
                // Several marks may stand in a row, so the search goes back to the nearest real
                // word. With no word before the mark the punctuation is dropped.
                if (out[k].mark == 0) {
                    out[k].text += token;
                    break;
                }
            }
        } else {
            RiyadWord w;
            w.text = token;
            w.norm = norm;
            w.lineStart = newLine;
            out.append(w);
            newLine = false;
        }
        afterMark = false;
        i = j;
    }
    return out;
}

// Both bounds are clamped to the list. A skipped mark that opened a line hands its line break to
// the next word, and no separator is written before the first word.
QString joinWords(const QList<RiyadWord> &words, qsizetype from, qsizetype to)
{
    QString out;
    bool pendingLine = false;
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min(to, words.size()); ++i) {
        const RiyadWord &w = words.at(i);
        if (w.mark) {
            pendingLine = pendingLine || w.lineStart;
            continue;
        }
        if (!out.isEmpty())
            out += (w.lineStart || pendingLine) ? QLatin1Char('\n') : QLatin1Char(' ');
        pendingLine = false;
        out += w.text;
    }
    return out;
}

// A negative or too large "to" means the end of the list. Skipped marks and punctuation, and
// tokens that split into several words, shift the positions: an index into the result is not an
// index into words.
QStringList normWords(const QList<RiyadWord> &words, qsizetype from, qsizetype to)
{
    if (to < 0 || to > words.size())
        to = words.size();
    QStringList out;
    for (qsizetype i = std::max<qsizetype>(0, from); i < to; ++i) {
        const RiyadWord &w = words.at(i);
        if (w.mark || w.norm.isEmpty())
            continue;
        // A token such as "قال:«إن" holds several words.
        if (w.norm.contains(QLatin1Char(' ')))
            out += w.norm.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else
            out += w.norm;
    }
    return out;
}

QStringList normWords(const QString &text)
{
    return normalizeArabic(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Order and repetition do not count: "x y x" against "x z" gives two sets of 2 with 1 shared, so 2
// * 1 / 4 = 0.5.
double wordSetDice(const QStringList &a, const QStringList &b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0.0;
    const QSet<QString> sa(a.cbegin(), a.cend());
    const QSet<QString> sb(b.cbegin(), b.cend());
    qsizetype shared = 0;
    for (const QString &w : sa)
        shared += sb.contains(w) ? 1 : 0;
    return 2.0 * double(shared) / double(sa.size() + sb.size());
}

// Takes time proportional to n * m. Example: "A B C" against "A C D" has the common sequence "A
// C", so the result is 2 * 2 / 6 = 0.67.
double wordSimilarity(const QStringList &a, const QStringList &b, std::vector<int> *alignment)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Filled before the early return, so that an empty b still leaves one -1 for each word of a.
    if (alignment)
        alignment->assign(size_t(n), -1);
    if (n == 0 || m == 0)
        return 0.0;
    // Words become integers once, so that the table compares numbers.
    QHash<QString, int> ids;
    std::vector<int> ia(static_cast<size_t>(n));
    std::vector<int> ib(static_cast<size_t>(m));
    for (qsizetype i = 0; i < n; ++i) {
        auto it = ids.find(a.at(i));
        if (it == ids.end())
            it = ids.insert(a.at(i), int(ids.size()));
        ia[size_t(i)] = it.value();
    }
    for (qsizetype j = 0; j < m; ++j) {
        const auto it = ids.constFind(b.at(j));
        // Ids start at 0, so -1 for a word that a lacks can match nothing in ia.
        ib[size_t(j)] = it == ids.cend() ? -1 : it.value();
    }
    const size_t w = size_t(m) + 1;
    if (!alignment) {
        // Two rows are enough for the length alone. After the swap prev holds the finished row,
        // and column 0 stays 0 in both.
        std::vector<int> prev(w, 0), cur(w, 0);
        for (qsizetype i = 1; i <= n; ++i) {
            for (qsizetype j = 1; j <= m; ++j) {
                cur[size_t(j)] = ia[size_t(i - 1)] == ib[size_t(j - 1)]
                                     ? prev[size_t(j - 1)] + 1
                                     : std::max(prev[size_t(j)], cur[size_t(j - 1)]);
            }
            std::swap(prev, cur);
        }
        return 2.0 * prev[size_t(m)] / double(n + m);
    }
    // The way back needs every row, so here the whole table is kept, with row 0 and column 0 as
    // zero borders.
    std::vector<int> table((size_t(n) + 1) * w, 0);
    auto at = [&](qsizetype i, qsizetype j) -> int & { return table[size_t(i) * w + size_t(j)]; };
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j)
            at(i, j) = ia[size_t(i - 1)] == ib[size_t(j - 1)]
                           ? at(i - 1, j - 1) + 1
                           : std::max(at(i - 1, j), at(i, j - 1));
    // Walks back from the end, so of several equal partners the later one is taken: "x" against "x
    // x" gives index 1.
    for (qsizetype i = n, j = m; i > 0 && j > 0;) {
        if (ia[size_t(i - 1)] == ib[size_t(j - 1)]) {
            (*alignment)[size_t(i - 1)] = int(j - 1);
            --i;
            --j;
        } else if (at(i - 1, j) >= at(i, j - 1)) {
            --i;
        } else {
            --j;
        }
    }
    return 2.0 * at(n, m) / double(n + m);
}

// Each pair of a can be used once. "A B C D" against "B C D" shares 2 pairs, and the shorter text
// has 2, so the result is 1.0. Texts under two words have no pair and would make the divisor 0.
double pairContainment(const QStringList &a, const QStringList &b)
{
    if (a.size() < 2 || b.size() < 2)
        return 0.0;
    QHash<QString, int> pairs;
    for (qsizetype i = 1; i < a.size(); ++i)
        ++pairs[a.at(i - 1) + QLatin1Char(' ') + a.at(i)];
    qsizetype shared = 0;
    for (qsizetype i = 1; i < b.size(); ++i) {
        auto it = pairs.find(b.at(i - 1) + QLatin1Char(' ') + b.at(i));
        if (it != pairs.end() && it.value() > 0) {
            --it.value();
            ++shared;
        }
    }
    return double(shared) / double(std::min(a.size(), b.size()) - 1);
}

// Order does not count, but each copy in a is used up by one in b: "x x y" against "x x x z"
// shares 2 of 3 words.
double wordContainment(const QStringList &a, const QStringList &b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0.0;
    QHash<QString, int> counts;
    for (const QString &w : a)
        ++counts[w];
    qsizetype shared = 0;
    for (const QString &w : b) {
        auto it = counts.find(w);
        if (it != counts.end() && it.value() > 0) {
            --it.value();
            ++shared;
        }
    }
    return double(shared) / double(std::min(a.size(), b.size()));
}

// Whole-number arithmetic keeps the limit exact: 3 marks suffice for 30 letters but not for 31. A
// text without letters gives false, whatever marks it has.
bool isVocalised(const QString &text)
{
    qsizetype letters = 0;
    qsizetype marks = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x064B && u <= 0x0652)
            ++marks;
        else if (u >= 0x0621 && u <= 0x064A && u != 0x0640)
            ++letters;
    }
    return letters > 0 && marks * 10 >= letters;
}
