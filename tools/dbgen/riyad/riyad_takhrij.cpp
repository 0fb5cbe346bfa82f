/*
 * Gathers the al-Bukhari and Muslim numbers that an entry's footnotes give for a hadith, and finds
 * the words of the text that cite its sources. takhrijOf picks out the source notes, parses them
 * with parseTakhrijNote and hands back their marks; findCitation uses those marks as anchors in
 * the word list and scans the text itself when none leads to a citation. The resulting span
 * becomes a string in citationText, and nawawiNames tells which of the two Sahihs such a string
 * names. Footnote marks stand in the word list as entries with a nonzero mark, so the helpers have
 * to step over them when they look at neighbouring words.
 */
#include "riyad/riyad_takhrij.h"

#include "core/arabic_norm.h"

#include <QRegularExpression>

namespace {

// Bounds the search both ways: how far sentenceEnd reads on and how far findCitation looks back
// from a mark.
constexpr qsizetype kMaxCitationWords = 50;

// One entry's norm may hold several words or none; an index past the last gives an empty string,
// which matches no keyword.
QString firstWord(const QString &norm, int index = 0)
{
    const QStringList parts = norm.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return index < parts.size() ? parts.at(index) : QString();
}

// Compared with the normalised form, so the keywords must be spelt that way too, with a bare alif
// in "اخرجه".
bool isCitationStart(const RiyadWord &w)
{
    const QString f = firstWord(w.norm);
    return f == QStringLiteral("متفق") || f == QStringLiteral("رواه") ||
           f == QStringLiteral("رواهما") || f == QStringLiteral("اخرجه");
}

// Looks at the last character alone: a full stop or an Arabic semicolon (U+061B).
bool endsSentence(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) || text.endsWith(QChar(0x061B));
}

// Wider than endsSentence: a colon, comma, closing quote or bracket is enough for a citation to
// follow.
bool closesClause(const RiyadWord &w)
{
    static const QString closers = QStringLiteral(".»،:؛)]}!؟\"");
    return !w.text.isEmpty() && closers.contains(w.text.back());
}

// Needs i >= 1. The walk back over marks stops at index 0, so that entry is returned even if it is
// itself a mark.
const RiyadWord &previousWord(const QList<RiyadWord> &words, qsizetype i)
{
    qsizetype prev = i - 1;
    while (prev > 0 && words.at(prev).mark)
        --prev;
    return words.at(prev);
}

// The word starts a line, or follows the end of a clause ("».رواه" holds its own).
bool opensClause(const QList<RiyadWord> &words, qsizetype i)
{
    const RiyadWord &w = words.at(i);
    // The first character is tested as if it were a word of its own, which is how the "»" of
    // "».رواه" counts as a closer.
    if (w.lineStart || (!w.text.isEmpty() && !w.text.front().isLetter() &&
                        closesClause(RiyadWord{w.text.left(1), {}, false, 0})))
        return true;
    return closesClause(previousWord(words, i));
}

// The quotation depth («…») before every word.
QList<int> quoteDepths(const QList<RiyadWord> &words)
{
    // For the words "«a", "b».", "c" the result is 1, 1, 0 and a last 0: leading punctuation
    // counts before its word, trailing punctuation after it. A closing quote without an opening
    // one is ignored, so the depth never goes negative.
    QList<int> depth;
    depth.reserve(words.size() + 1);
    int d = 0;
    auto step = [&d](QChar c) {
        if (c == QChar(0x00AB))
            ++d;
        else if (c == QChar(0x00BB) && d > 0)
            --d;
    };
    for (const RiyadWord &w : words) {
        // "».متفق": the quotation closes before the word begins.
        qsizetype k = 0;
        while (k < w.text.size() && !w.text.at(k).isLetter())
            step(w.text.at(k++));
        depth.append(d);
        for (; k < w.text.size(); ++k)
            step(w.text.at(k));
    }
    // The extra entry lets sentenceEnd read depth.at(j + 1) for the last word as well.
    depth.append(d);
    return depth;
}

// The end (exclusive) of the sentence starting at from: after a full stop outside
// quotation, before a new line, or -1 when it runs too long to be a citation.
qsizetype sentenceEnd(const QList<RiyadWord> &words, const QList<int> &depth, qsizetype from)
{
    for (qsizetype j = from; j < words.size(); ++j) {
        const RiyadWord &w = words.at(j);
        if (j > from && w.lineStart)
            return j;
        if (j - from > kMaxCitationWords)
            return -1;
        // The depth is taken after the word, so a full stop inside an open quotation does not end
        // the sentence.
        if (!w.mark && depth.at(j + 1) == 0 && endsSentence(w.text))
            return j + 1;
    }
    // Running out of text within the limit also ends the sentence.
    return words.size();
}

// Tells whether the words from j still belong to the citation before them: a remark on the
// wording, the chain or the grade. Marks are skipped while the first words are gathered.
bool isRider(const QList<RiyadWord> &words, qsizetype j)
{
    QStringList next;
    for (qsizetype k = j; k < words.size() && next.size() < 5; ++k)
        if (!words.at(k).mark)
            next += words.at(k).norm.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (next.isEmpty())
        return false;
    const QString w0 = next.at(0);
    const QString w1 = next.value(1);
    if ((w0 == QStringLiteral("هذا") || w0 == QStringLiteral("وهذا") ||
         w0 == QStringLiteral("بهذا")) &&
        (w1 == QStringLiteral("لفظ") || w1 == QStringLiteral("اللفظ") ||
         w1 == QStringLiteral("لفظه")))
        return true;
    if (w0 == QStringLiteral("واللفظ") || w0 == QStringLiteral("ولفظه"))
        return true;
    if (w0 == QStringLiteral("باسناد") || w0 == QStringLiteral("باسناده") ||
        w0 == QStringLiteral("واسناده") || w0 == QStringLiteral("باسانيد"))
        return true;
    if (w0 == QStringLiteral("حديث") &&
        (w1 == QStringLiteral("حسن") || w1 == QStringLiteral("صحيح")))
        return true;
    // "قال" alone could begin anything, so a grading word must follow shortly, as in "وقال
    // الترمذي: حديث حسن".
    if (w0 == QStringLiteral("وقال") || w0 == QStringLiteral("قال")) {
        for (qsizetype k = 1; k < next.size(); ++k) {
            const QString &w = next.at(k);
            if (w == QStringLiteral("حديث") || w == QStringLiteral("حسن") ||
                w == QStringLiteral("صحيح"))
                return true;
        }
    }
    return false;
}

// "متفق على صحته. رواه إماما المحدثين …": a citation may open with a shorter one.
qsizetype earlierStart(const QList<RiyadWord> &words, qsizetype i)
{
    // The limit follows i, so each earlier start found opens a new window of six words. A
    // guillemet or a line that does not begin with a citation stops the walk, and index 0 is never
    // taken.
    for (qsizetype k = i - 1; k >= 1 && k >= i - 6; --k) {
        const RiyadWord &w = words.at(k);
        if ((w.lineStart && !isCitationStart(w)) || w.text.contains(QChar(0x00AB)) ||
            w.text.contains(QChar(0x00BB)))
            break;
        if (isCitationStart(w))
            i = k;
    }
    // "حديث حسن صحيح رواه الترمذي": the grade opens the citation.
    auto isGrade = [&](qsizetype k) {
        return k >= 1 && !words.at(k).mark &&
               (words.at(k).norm == QStringLiteral("حسن") ||
                words.at(k).norm == QStringLiteral("صحيح"));
    };
    // Steps over at most two grade words. With "حديث" at 7, "حسن" at 8, "صحيح" at 9 and "رواه" at
    // 10, k goes from 9 to 7 and the citation begins at 7.
    qsizetype k = i - 1;
    while (isGrade(k) && k > i - 3)
        --k;
    if (k < i - 1 && k >= 1 && words.at(k).norm == QStringLiteral("حديث") &&
        (words.at(k).lineStart || opensClause(words, k)))
        i = k;
    return i;
}

// Several riders may follow one another, each adding its whole sentence; one that runs too long is
// left out and ends the extension.
qsizetype withRiders(const QList<RiyadWord> &words, const QList<int> &depth, qsizetype end)
{
    while (end < words.size() && isRider(words, end)) {
        const qsizetype e = sentenceEnd(words, depth, end);
        if (e < 0)
            break;
        end = e;
    }
    // A mark right after the citation goes with it.
    while (end < words.size() && words.at(end).mark && !words.at(end).lineStart)
        ++end;
    return end;
}

} // namespace

// A note opening with "انظر" counts only if it also mentions a hadith, since it may refer to
// something else.
bool isTakhrijNote(const QString &note)
{
    const QString n = normalizeArabic(note);
    return n.startsWith(QStringLiteral("اخرجه")) || n.startsWith(QStringLiteral("رواه")) ||
           (n.startsWith(QStringLiteral("انظر")) && n.contains(QStringLiteral("حديث")));
}

// In "البخاري 7/ 37 (2230) (125)" the volume and page are passed over, 2230 is kept and the second
// parenthesis is consumed unread.
TakhrijRefs parseTakhrijNote(const QString &rawNote)
{
    // The lookarounds demand a whole word, allowing only a leading "و" as in "ومسلم".
    static const QRegularExpression name(QStringLiteral("(?<!\\p{L})و?(البخاري|مسلم)(?!\\p{L})"));
    static const QRegularExpression ref(QStringLiteral(
        "\\s*(?:[،,]\\s*)?(?:و\\s*)?[\"«]?\\s*\\d+\\s*/\\s*\\d+(?:\\s*-\\s*\\d+)?\\s*"
        "(?:عقيب\\s*)?\\((\\d+)\\)(?:\\s*\\(\\d+\\))?"));
    static const QRegularExpression seeAlso(QStringLiteral(
        "انظر:?\\s*(?:الحديث|الحديثين|الأحاديث|حديث)\\s*((?:\\(\\d+\\)[\\s،,و]*)+)"));
    static const QRegularExpression digits(QStringLiteral("\\d+"));

    // The patterns rely on the slashes, commas and parentheses, so only the vowel signs are
    // stripped here.
    const QString note = stripTashkil(rawNote);
    TakhrijRefs refs;
    for (auto it = name.globalMatch(note); it.hasNext();) {
        const auto m = it.next();
        // "شرح مسلم 3/ 45" quotes the commentary, not the Sahih.
        if (note.mid(std::max<qsizetype>(0, m.capturedStart() - 12), 12)
                .contains(QStringLiteral("شرح")))
            continue;
        QList<int> &list = m.captured(1) == QStringLiteral("البخاري") ? refs.bukhari : refs.muslim;
        qsizetype pos = m.capturedEnd();
        for (;;) {
            // Anchored at pos, so references must follow the name or each other directly; a number
            // given later for another source is not credited to this name.
            const auto r = ref.match(note, pos, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
            if (!r.hasMatch())
                break;
            const int n = r.captured(1).toInt();
            // toInt gives 0 for a number too large for int, which is dropped here along with
            // repeats.
            if (n > 0 && !list.contains(n))
                list.append(n);
            pos = r.capturedEnd();
        }
    }
    for (auto it = seeAlso.globalMatch(note); it.hasNext();) {
        const auto m = it.next();
        for (auto d = digits.globalMatch(m.captured(1)); d.hasNext();)
            refs.riyad.append(d.next().captured().toInt());
    }
    return refs;
}

// Numbers are borrowed from other entries only when the notes consist of cross-references alone.
// The caller must have put those entries in earlier beforehand, as an unknown number yields empty
// refs. Marks are appended to the caller's list, not replaced.
TakhrijRefs takhrijOf(const RiyadEntry &e, const QHash<int, TakhrijRefs> &earlier,
                      QList<int> *marks, QStringList *notBorrowed)
{
    TakhrijRefs refs;
    bool ownSources = false;
    for (const RiyadFootnote &f : e.footnotes) {
        if (!isTakhrijNote(f.text))
            continue;
        marks->append(f.mark);
        const TakhrijRefs r = parseTakhrijNote(f.text);
        refs.bukhari += r.bukhari;
        refs.muslim += r.muslim;
        refs.riyad += r.riyad;
        // "انظر الحديث قبله" names no number and no sources either.
        ownSources = ownSources || !normalizeArabic(f.text).startsWith(QStringLiteral("انظر"));
    }
    // The notes name sources but neither Sahih, so taking over the other hadith's numbers would
    // contradict them; the case is only reported, and only if that hadith has numbers to offer.
    if (!refs.hasSahih() && ownSources) {
        for (int other : std::as_const(refs.riyad)) {
            if (earlier.value(other).hasSahih())
                notBorrowed->append(QStringLiteral("%1 (its own notes name neither Sahih; its "
                                                   "note \"انظر الحديث (%2)\" points to hadith %2)")
                                        .arg(e.number)
                                        .arg(other));
        }
    } else if (!refs.hasSahih()) {
        // With the single note "انظر الحديث (12)", where hadith 12 has Muslim 55, this entry gets
        // Muslim 55 too.
        for (int other : std::as_const(refs.riyad)) {
            const TakhrijRefs r = earlier.value(other);
            refs.bukhari += r.bukhari;
            refs.muslim += r.muslim;
        }
    }
    return refs;
}

// Tries the marks in the order given, then the text alone. An entry's first word is never taken as
// the start, so some text always remains before the citation.
CitationSpan findCitation(const QList<RiyadWord> &words, const QList<int> &takhrijMarks)
{
    const QList<int> depth = quoteDepths(words);
    for (int mark : takhrijMarks) {
        qsizetype p = -1;
        // No early exit: if a mark occurs twice, its last place counts.
        for (qsizetype i = 0; i < words.size(); ++i)
            if (words.at(i).mark == mark)
                p = i;
        if (p < 0)
            continue;
        // Quotations are often left open where Nawawi shortens a hadith, so next to a
        // takhrij mark a citation needs only to open a clause.
        for (qsizetype i = p - 1; i >= 1 && i >= p - kMaxCitationWords; --i) {
            const RiyadWord &w = words.at(i);
            // A line that opens with something other than a citation bounds the search, so nothing
            // is picked up from the line above.
            if (w.lineStart && !isCitationStart(w))
                break;
            if (isCitationStart(w))
                return {earlierStart(words, i), withRiders(words, depth, p + 1)};
        }
    }
    // Without a mark as evidence the test is stricter: the word must stand outside quotation and
    // open a clause, unless earlierStart has already found an earlier beginning.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const RiyadWord &w = words.at(i);
        if (!isCitationStart(w) || depth.at(i) != 0)
            continue;
        const qsizetype begin = earlierStart(words, i);
        if (begin == i && !opensClause(words, i))
            continue;
        // Measured from i, not begin, so the full stop of a shorter opening citation ("متفق على
        // صحته.") does not cut the span off.
        const qsizetype end = sentenceEnd(words, depth, i);
        if (end < 0)
            continue;
        return {begin, withRiders(words, depth, end)};
    }
    return {};
}

// Gives the citation on one line without its closing punctuation, or an empty string for an
// invalid span.
QString citationText(const QList<RiyadWord> &words, const CitationSpan &span)
{
    if (!span.isValid())
        return {};
    QString s = joinWords(words, span.begin, span.end);
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QString trailing = QStringLiteral(" .،:؛");
    while (!s.isEmpty() && trailing.contains(s.back()))
        s.chop(1);
    return s.trimmed();
}

// "متفق عليه" means that both agree on the hadith, so it settles the answer without either name.
// Otherwise the names must appear as whole words: "المسلم" does not count as Muslim.
NawawiNames nawawiNames(const QString &citation)
{
    static const QRegularExpression bukhari(QStringLiteral("(?<!\\p{L})و?البخاري(?!\\p{L})"));
    static const QRegularExpression muslim(QStringLiteral("(?<!\\p{L})و?مسلم(?!\\p{L})"));
    const QString n = normalizeArabic(citation);
    if (n.contains(QStringLiteral("متفق عليه")))
        return NawawiNames::Both;
    const bool b = bukhari.match(n).hasMatch();
    const bool m = muslim.match(n).hasMatch();
    if (b && m)
        return NawawiNames::Both;
    if (b)
        return NawawiNames::Bukhari;
    if (m)
        return NawawiNames::Muslim;
    return NawawiNames::Neither;
}
