/*
 * Builds the hadith rows of al-Bukhari and Muslim from the LK corpus and the printed editions, and
 * writes them with their books, search index and sources. For each collection the corpus rows are
 * paired with the edition's entries and merged into one list of items in reading order, an item
 * having a row, an entry or both. Items then get a kitab, a number and a split into chain and
 * text, and writeCollection stores the result. Several lists run parallel to the items by index,
 * so items may be dropped or merged only before those lists are made.
 */
#include "hadith/hadith_builder.h"

#include "core/arabic_norm.h"
#include "core/collections.h"
#include "hadith/hadith_pairing.h"
#include "hadith/hadith_splitter.h"
#include "hadith/number_placement.h"
#include "hadith/text_hygiene.h"
#include "hadith/text_match.h"
#include "sources/hadith_sources.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

// The values for one row of the collections table, filled by position in buildHadiths. The slug
// also starts the lines that writeCollection adds to the report.
struct CollectionInfo
{
    Collection id;
    QString slug;
    QString titleAr;
    QString authorAr;
    int deathHijri;
};

// One hadith row as it will be written.
struct OutHadith
{
    // 0 stands for the introduction, the one kitab whose rows are cited by their place when they
    // have no number.
    int kitab = 0;
    int number = 0;     // the standard number; 0 when it has none
    int last = 0;       // the last standard number when the row carries several
    QString numberText; // what the reader sees and looks up
    IsnadSplit split;
};

QString hadithDir(const BuildContext &ctx)
{
    return ctx.source.filePath(QStringLiteral("hadith"));
}

QString readText(const QString &path)
{
    QFile f(path);
    // A source that cannot be opened stops the build with its path and Qt's reason; going on with
    // an empty text would look like a source without hadiths.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    return QString::fromUtf8(f.readAll());
}

IsnadSplit splitLkRow(const LkRow &row, int *fallbacks)
{
    // The corpus' own isnad and matn fields serve to find the place of the cut; the cut itself is
    // made in the full text. A negative position means the chain was not found there, and the row
    // goes to our own splitter and is counted for the report.
    const qsizetype pos = isnadEnd(row.full, row.isnad, row.matn);
    if (pos >= 0)
        return splitAt(row.full, pos);
    ++*fallbacks;
    return splitIsnadMatn(row.full);
}

QList<int> rowKitabs(const QList<LkRow> &rows)
{
    QList<int> kitabs;
    kitabs.reserve(rows.size());
    for (const LkRow &r : rows)
        kitabs.append(r.kitab);
    return kitabs;
}

// The result points into `ranges`, so it holds only while that list lives unchanged. Null means
// the reference table lacks the kitab, which callers must expect.
const KitabRange *findKitab(const QList<KitabRange> &ranges, int kitab)
{
    for (const KitabRange &k : ranges) {
        if (k.kitab == kitab)
            return &k;
    }
    return nullptr;
}

// The kitab of an entry that only the edition has, found between LK rows of kitabs
// `before` and `after`: the later one when its number already falls in it.
int kitabBetween(const QList<KitabRange> &ranges, int before, int after, int number)
{
    // With no row before, the later kitab is the one left to choose, and it is -1 itself when
    // there is no row after either.
    if (before < 0)
        return after;
    if (after < 0 || before == after)
        return before;
    // Say the entry lies between kitabs 3 and 4, and kitab 4 starts at 135: number 135 goes to 4,
    // number 134 stays in 3. The start may be a fraction, so it is rounded down first. A kitab
    // missing from the table gives no start to compare with, and the earlier one is kept.
    const KitabRange *k = findKitab(ranges, after);
    return k && number >= int(std::floor(k->first)) ? after : before;
}

// The kitab of every item: a row's own, an added entry's from the rows around it.
QList<int> itemKitabs(const QList<Item> &items, const QList<LkRow> &rows,
                      const QList<KitabRange> &ranges, const std::function<int(qsizetype)> &number)
{
    // Stays -1 for an item only when no item at all has a corpus row.
    QList<int> kitabs(items.size(), -1);
    int before = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).row >= 0) {
            // Moved on by corpus rows alone, so several added entries in a run are judged against
            // the same two rows and not against each other's guesses.
            before = rows.at(items.at(i).row).kitab;
            kitabs[i] = before;
            continue;
        }
        int after = -1;
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            if (items.at(j).row >= 0) {
                after = rows.at(items.at(j).row).kitab;
                break;
            }
        }
        kitabs[i] = kitabBetween(ranges, before, after, number(items.at(i).entry));
    }
    return kitabs;
}

// ---------------------------------------------------------------------------------------

// A row that is only a bab heading ("بَابُ فَضْلِ لَيْلَةِ الْقَدْرِ") is no riwaya.
bool isHeadingOnly(const QString &text)
{
    // Both patterns are written without vowels or hamza because they meet only the normalised
    // text. The space or end after the word keeps longer words that merely begin with the same
    // letters from counting as a heading.
    static const QRegularExpression heading(QStringLiteral("^باب( |$)"));
    // The verbs are cut to their stems, so that their singular and plural endings match alike, and
    // a joined "wa" or "fa" may stand before them. One such verb marks a chain, and the row is
    // kept although it opens like a heading.
    static const QRegularExpression chain(QStringLiteral("(^| )[وف]?(حدثن|اخبرن|انبان|سمعت)"));
    const QString n = normalizeArabic(text);
    // The length is taken after normalising. A text of 300 characters or more is kept even when it
    // opens with the word and has no verb from the list.
    return heading.match(n).hasMatch() && !chain.match(n).hasMatch() && n.size() < 300;
}

// Drops the items that are only a bab heading; returns how many.
int dropHeadings(QList<Item> &items, const std::function<QString(const Item &)> &textOf)
{
    // Removal shifts the indexes of the items that follow, so this has to run before kitabs,
    // claims or placed numbers are worked out by index.
    const qsizetype before = items.size();
    items.removeIf([&](const Item &it) { return isHeadingOnly(textOf(it)); });
    return int(before - items.size());
}

// A corpus row that the alignment could not pair because the corpus has it out of the
// edition's order, while the edition's entry for it was added on its own: one hadith told
// twice. The row takes the entry's place; returns the rows so moved (kitab/number). The
// entry may run on into the bab text after it, so a row whose text lies inside the entry
// is the same hadith even when the two are not alike as wholes.
QStringList mergeDisplacedRows(QList<Item> &items, const QList<LkRow> &rows,
                               const QStringList &entryTexts)
{
    // Fifteen items to either side: for item 100 the places 85 to 115 are looked at, cut off at
    // the ends of the list.
    constexpr qsizetype kReach = 15;
    constexpr double kSame = 0.6;
    constexpr double kInside = 0.8;
    QStringList moved;
    QList<bool> drop(items.size(), false);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Only rows without an entry are looked at here. Their counterpart is an item with an
        // entry and no row.
        if (items.at(i).entry >= 0 || items.at(i).row < 0)
            continue;
        const QString &text = rows.at(items.at(i).row).full;
        const TextSketch row = makeSketch(text);
        // Filled at most once per row with shingles, and only when a candidate is not alike enough
        // as a whole, as most of the cost lies in comparing texts.
        QList<quint32> rowSet;
        qsizetype best = -1;
        // Starting at the threshold makes it the lowest accepted score. An entry that merely
        // contains the row scores exactly 0.6, so one that is alike at 0.61 beats it, whichever of
        // the two comes first; between equal scores the later place wins.
        double bestSim = kSame;
        for (qsizetype j = std::max<qsizetype>(0, i - kReach);
             j < std::min(items.size(), i + kReach + 1); ++j) {
            if (items.at(j).row >= 0 || drop.at(j))
                continue;
            const QString &entry = entryTexts.at(items.at(j).entry);
            double sim = sketchSimilarity(row, makeSketch(entry));
            if (sim < kSame) {
                if (rowSet.isEmpty())
                    rowSet = shingleSet(text);
                // Counted as just alike.
                if (containment(rowSet, shingleSet(entry)) >= kInside)
                    sim = kSame;
            }
            if (sim >= bestSim) {
                best = j;
                bestSim = sim;
            }
        }
        if (best < 0)
            continue;
        // From here on the entry's item has a row, so no later row can claim it. The old item is
        // only marked, because removing it now would shift the indexes the loop is using.
        items[best].row = items.at(i).row;
        drop[i] = true;
        const LkRow &r = rows.at(items.at(i).row);
        moved.append(QStringLiteral("%1/%2").arg(r.kitab).arg(r.number));
    }
    // Order is kept: the items that remain follow each other as before, with a moved row standing
    // where its entry was.
    QList<Item> kept;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!drop.at(i))
            kept.append(items.at(i));
    }
    items = kept;
    return moved;
}

// The corpus' number of a row ("2666-2667" for two, "5709-5710-5711-5712" for four), when
// it falls in the row's kitab.
std::pair<int, int> corpusNumbers(const LkRow &row, const KitabRange *kitab)
{
    // The first group takes the first number and the second the last one, with those between
    // skipped: "5709-5710-5711-5712" gives 5709 and 5712. For a single number the second group
    // stays empty. Text with letters in it does not match and yields no number.
    static const QRegularExpression number(
        QStringLiteral("^\\s*(\\d+)(?:\\s*-\\s*\\d+)*?(?:\\s*-\\s*(\\d+))?\\s*$"));
    const QRegularExpressionMatch m = number.match(row.number);
    // Without the kitab's range the number cannot be checked, so it is not used.
    if (!m.hasMatch() || !kitab)
        return {0, 0};
    const int first = m.captured(1).toInt();
    int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
    // A row may span six numbers at most. 5709 to 5712 is a step of 3 and stands; 2669 to 2970 is
    // a step of 301, so only 2669 is kept, as it is when the last number is below the first.
    if (last < first || last - first > 5) // "2669-2970": a typing slip
        last = first;
    // A first number outside the kitab discards the whole claim, while a last number beyond it is
    // only cut back. In a kitab ending at 134, "134-135" becomes 134 alone, and "135" becomes no
    // number.
    if (first < int(std::floor(kitab->first)) || first > int(kitab->last))
        return {0, 0};
    return {first, std::min(last, int(kitab->last))};
}

// The entries a row holds, in the edition's order: the one aligned with it and those
// found inside it.
QHash<qsizetype, QList<qsizetype>> heldEntries(const Pairing &p)
{
    // The two directions of the pairing are joined: first the entries that name this row as
    // theirs, then the row's own entry if it is not among them yet. Entry indexes follow the
    // edition, so sorting them gives its order, which heldRun relies on to find the first number.
    QHash<qsizetype, QList<qsizetype>> held;
    for (qsizetype e = 0; e < p.entryRow.size(); ++e) {
        if (p.entryRow.at(e) >= 0)
            held[p.entryRow.at(e)].append(e);
    }
    for (qsizetype r = 0; r < p.rowEntry.size(); ++r) {
        const qsizetype e = p.rowEntry.at(r);
        if (e >= 0 && !held.value(r).contains(e))
            held[r].append(e);
    }
    for (QList<qsizetype> &l : held)
        std::sort(l.begin(), l.end());
    return held;
}

// The numbers a row holding several entries carries: the first entry's, and those of
// the entries after it that follow on without a gap ("2930" and "2931", not the "169" by
// which the edition points back to an earlier hadith).
std::pair<int, int> heldRun(const QList<std::pair<int, int>> &numbers)
{
    if (numbers.isEmpty())
        return {0, 0};
    // A copy, so widening `last` leaves the caller's list alone.
    auto [first, last] = numbers.first();
    for (qsizetype k = 1; k < numbers.size(); ++k) {
        // A number that does not follow on is passed over and does not end the run: from 2930, 169
        // and 2931 the result is 2930 to 2931. The first entry is taken as it is, so the order of
        // the list decides where the run starts.
        if (numbers.at(k).first != last + 1)
            continue;
        last = numbers.at(k).second;
    }
    return {first, last};
}

QList<NumberClaims> bukhariClaims(const QList<Item> &items, const QList<LkRow> &rows,
                                  const QList<BukhariEntry> &entries, const QList<int> &kitabs,
                                  const QList<KitabRange> &ranges,
                                  const QHash<qsizetype, QList<qsizetype>> &held)
{
    // One claim per item, in the same order. The edition's half and the corpus' half are filled
    // separately, so an item known to one source leaves the other half at its defaults, which
    // placeNumbers then has to weigh.
    QList<NumberClaims> claims;
    claims.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &it = items.at(i);
        NumberClaims c;
        if (it.entry >= 0) {
            const BukhariEntry &e = entries.at(it.entry);
            // An entry must carry at least one number, as first() and last() may not be called on
            // an empty list.
            c.editionFirst = e.numbers.first();
            c.editionLast = e.numbers.last();
            c.editionNotes = e.notes;
            // A row that holds the entry before its own as well carries both numbers.
            const QList<qsizetype> mine = it.row >= 0 ? held.value(it.row) : QList<qsizetype>();
            if (mine.size() > 1) {
                QList<std::pair<int, int>> numbers;
                for (qsizetype k : mine)
                    numbers.append({entries.at(k).numbers.first(), entries.at(k).numbers.last()});
                // The claim now speaks for several entries, so the notes taken from the single
                // aligned entry no longer describe it and are cleared.
                std::tie(c.editionFirst, c.editionLast) = heldRun(numbers);
                c.editionNotes = 0;
            }
        }
        if (it.row >= 0) {
            // For an item with a row this is the row's own kitab, so the corpus number is tested
            // against the kitab the corpus itself files the row under.
            const auto [first, last] =
                corpusNumbers(rows.at(it.row), findKitab(ranges, kitabs.at(i)));
            c.corpusFirst = first;
            c.corpusLast = last;
        }
        claims.append(c);
    }
    return claims;
}

// A row whose text as the corpus gives it lost its matn: the corpus' own matn field has it.
bool restoreMatn(IsnadSplit &split, const LkRow &row)
{
    // A split that found any matn is left alone, even a short one. The chain is not touched either
    // way; the result tells the caller whether to count the row.
    if (!split.matn.trimmed().isEmpty() || row.matn.isEmpty())
        return false;
    split.matn = row.matn;
    return true;
}

QString claimText(const NumberClaims &c)
{
    // Zero means the source gave no number and is shown as a dash, as in "edition -, LK 7".
    const auto one = [](int first, int last) {
        return first == 0 ? QStringLiteral("-") : numberText(first, last);
    };
    return QStringLiteral("edition %1, LK %2")
        .arg(one(c.editionFirst, c.editionLast), one(c.corpusFirst, c.corpusLast));
}

// Why a standard number is on no row: no source has it, or only a numbering that drifts
// names it (the text is then in a neighbouring row).
QString absentReason(int n, const QSet<int> &editionNumbers, const QSet<int> &corpusNumbers)
{
    // The edition is asked first, so a number known to both sources is explained by the edition's
    // entry and not by the corpus' drift.
    if (editionNumbers.contains(n))
        return QStringLiteral("the edition's entry is held by a row numbered otherwise");
    if (corpusNumbers.contains(n))
        return QStringLiteral("absent from the edition; only LK's numbering, which drifts here, "
                              "names it, and no row is left for it");
    return QStringLiteral("no source carries it");
}

// Rows decided alike, with the edition and LK numbers a constant step apart, as one line.
QStringList compactDecisions(const QList<std::tuple<int, int, QString, QString>> &rows)
{
    // A run goes on while the step and the decision stay the same and the number rises by exactly
    // one. Rows 101, 102 and 103 with a step of 1 become one line, "101–103 (3 rows, LK 1
    // behind)"; two such rows are still listed singly, with their own full text.
    QStringList out;
    qsizetype i = 0;
    while (i < rows.size()) {
        const auto &[first, step, how, where] = rows.at(i);
        qsizetype j = i + 1;
        while (j < rows.size() && std::get<1>(rows.at(j)) == step &&
               std::get<2>(rows.at(j)) == how &&
               std::get<0>(rows.at(j)) == std::get<0>(rows.at(j - 1)) + 1)
            ++j;
        if (j - i > 2)
            out.append(QStringLiteral("%1–%2 (%3 rows, LK %4 behind): %5")
                           .arg(first)
                           .arg(std::get<0>(rows.at(j - 1)))
                           .arg(j - i)
                           .arg(step)
                           .arg(how));
        else
            for (qsizetype k = i; k < j; ++k)
                out.append(std::get<3>(rows.at(k)));
        // j is at least i + 1, so the loop moves on even when a row stands alone.
        i = j;
    }
    return out;
}

QString howText(PlacedNumber::How how)
{
    using How = PlacedNumber::How;
    // No default label, so that a compiler can warn when a new kind is added. The texts do more
    // than show: reportNumbers counts by them and compactDecisions groups by them, so two kinds
    // given one text would be merged in the report.
    switch (how) {
    case How::Agreed: return QStringLiteral("both sources agree");
    case How::Edition: return QStringLiteral("edition only");
    case How::Corpus: return QStringLiteral("LK only");
    case How::EditionWon: return QStringLiteral("edition won over LK");
    case How::CorpusWon: return QStringLiteral("LK won over the edition");
    case How::ByPosition: return QStringLiteral("placed by position");
    case How::Shared: return QStringLiteral("shares a neighbouring row's number");
    }
    return {};
}

// Sums up how the numbers were settled: counts by kind, ranges, held numbers, disputed rows and
// the numbers that ended on no row. `claims`, `placed` and `where` must be as long as each other
// and in the same order, since one index reads all three.
void reportNumbers(Report &rep, const QString &name, int lastNumber,
                   const QList<NumberClaims> &claims, const QList<PlacedNumber> &placed,
                   const QList<QString> &where, const QSet<int> &editionNumbers,
                   const QSet<int> &corpusNumbers)
{
    using How = PlacedNumber::How;
    QMap<QString, int> byHow;
    QStringList ranges, held;
    QList<std::tuple<int, int, QString, QString>> decisions;
    // Indexed by the number itself, so slot 0 is unused. The loop below is bounded by lastNumber
    // to stay inside the list whatever number was placed.
    QList<bool> covered(lastNumber + 1, false);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const PlacedNumber &p = placed.at(i);
        const NumberClaims &c = claims.at(i);
        for (int n = p.first; n > 0 && n <= p.last && n <= lastNumber; ++n)
            covered[n] = true;
        if (p.isRange())
            ranges.append(numberText(p.first, p.last));
        // The held numbers are the last ones of the range: with `last` at 12 and `held` at 2 they
        // are 11 and 12.
        for (int n = p.last - p.held + 1; n <= p.last && p.held > 0; ++n)
            held.append(QString::number(n));
        const QString how = howText(p.how);
        ++byHow[how];
        // A row placed by position is left out only when the corpus names that very number and the
        // edition names none. A shared number is listed only when some source had claimed a number
        // for the row; otherwise nothing was overruled.
        const bool disputed =
            p.how == How::EditionWon || p.how == How::CorpusWon ||
            (p.how == How::ByPosition && (c.corpusFirst != p.first || c.editionFirst != 0)) ||
            (p.how == How::Shared && (c.corpusFirst > 0 || c.editionFirst > 0));
        if (disputed) {
            // Edition minus corpus: 120 against 118 gives 2, shown as LK two behind, and a
            // negative step means that LK runs ahead. When one source is silent there is no
            // distance to measure, and 0 is used.
            const int step =
                c.editionFirst > 0 && c.corpusFirst > 0 ? c.editionFirst - c.corpusFirst : 0;
            decisions.append(
                {p.first, step, how,
                 QStringLiteral("%1 %2 (%3): %4")
                     .arg(numberText(p.first, p.last), where.at(i), claimText(c), how)});
        }
    }
    QMap<QString, QStringList> absent;
    int total = 0;
    // Walked upwards, so the numbers listed under each reason come out in rising order.
    for (int n = 1; n <= lastNumber; ++n) {
        if (!covered.at(n)) {
            absent[absentReason(n, editionNumbers, corpusNumbers)].append(QString::number(n));
            ++total;
        }
    }
    for (auto it = byHow.cbegin(); it != byHow.cend(); ++it)
        rep.value(name + QStringLiteral(": numbers, ") + it.key(), it.value());
    rep.value(name + QStringLiteral(": rows holding a range (%1)").arg(ranges.size()),
              ranges.join(QLatin1Char(' ')));
    rep.value(name + QStringLiteral(": numbers no row takes, held by the row before them (the "
                                    "edition prints that entry under its first number) (%1)")
                         .arg(held.size()),
              held.join(QLatin1Char(' ')));
    const QStringList lines = compactDecisions(decisions);
    rep.value(name +
                  QStringLiteral(": decisions where the sources disagree or are silent (%1 rows)")
                      .arg(decisions.size()),
              QString());
    for (const QString &d : lines)
        rep.line(QStringLiteral("  ") + d);
    rep.value(name + QStringLiteral(": standard numbers absent (%1)").arg(total), QString());
    for (auto it = absent.cbegin(); it != absent.cend(); ++it)
        rep.line(QStringLiteral("  %1 (%2): %3")
                     .arg(it.key())
                     .arg(it.value().size())
                     .arg(it.value().join(QLatin1Char(' '))));
}

// The order of the steps matters. Pairing and assembling give the items; headings are dropped and
// displaced rows merged while no other list depends on their indexes; then kitabs, claims and
// placed numbers are derived, each from the one before. The last loop reads them side by side to
// make the rows.
QList<OutHadith> buildBukhari(BuildContext &ctx, const QList<KitabRange> &ranges)
{
    const QString dir = hadithDir(ctx);
    const QList<LkRow> rows = readLkCollection(dir + QStringLiteral("/lk/Bukhari"));
    const QList<BukhariEntry> entries = bukhariEntries(readShamelaFile(
        dir + QStringLiteral("/shamela/0256Bukhari.Sahih.Shamela0001681-ara1.txt")));

    QStringList rowTexts, entryTexts;
    for (const LkRow &r : rows)
        rowTexts.append(r.full);
    for (const BukhariEntry &e : entries)
        entryTexts.append(e.text);
    const Pairing pairing = pairRows(rowKitabs(rows), rowTexts, entryTexts);
    // The test lets an entry stand as a hadith of its own only when its match key has 20
    // characters or more, so a scrap of text in the edition does not become a row.
    QList<Item> items =
        assemble(pairing, [&](qsizetype e) { return matchKey(entries.at(e).text).size() >= 20; });
    // The corpus text decides when there is one, as it is also the text that will be written.
    const int headings = dropHeadings(items, [&](const Item &it) {
        return it.row >= 0 ? rows.at(it.row).full : entryTexts.at(it.entry);
    });
    const QStringList moved = mergeDisplacedRows(items, rows, entryTexts);
    const QList<int> kitabs =
        itemKitabs(items, rows, ranges, [&](qsizetype e) { return entries.at(e).numbers.first(); });
    // `held` comes from the pairing and is looked up by row index, not by item, so it is still
    // valid after items were dropped or moved.
    const QList<NumberClaims> claims =
        bukhariClaims(items, rows, entries, kitabs, ranges, heldEntries(pairing));
    const QList<PlacedNumber> placed = placeNumbers(claims);

    QList<OutHadith> out;
    out.reserve(items.size());
    QList<QString> where;
    int splitFallbacks = 0, added = 0, restored = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &it = items.at(i);
        OutHadith h;
        h.kitab = kitabs.at(i);
        if (it.row >= 0) {
            // The split is tried on the full text first, and only a matn that comes out blank is
            // filled from the corpus' field.
            h.split = splitLkRow(rows.at(it.row), &splitFallbacks);
            restored += restoreMatn(h.split, rows.at(it.row)) ? 1 : 0;
            where.append(
                QStringLiteral("LK %1/%2").arg(rows.at(it.row).kitab).arg(rows.at(it.row).number));
        } else {
            h.split = splitIsnadMatn(entries.at(it.entry).text);
            ++added;
            where.append(QStringLiteral("edition only"));
        }
        h.number = placed.at(i).first;
        h.last = placed.at(i).last;
        h.numberText = numberText(placed.at(i).first, placed.at(i).last);
        out.append(h);
    }

    Report &rep = ctx.report;
    rep.value(QStringLiteral("al-Bukhari: LK rows"), rows.size());
    rep.value(QStringLiteral("al-Bukhari: edition entries"), entries.size());
    rep.value(
        QStringLiteral("al-Bukhari: rows aligned to the edition / entries found inside a row"),
        QStringLiteral("%1 / %2").arg(pairing.aligned).arg(pairing.contained));
    rep.value(QStringLiteral("al-Bukhari: entries added from the edition (LK lacks them)"), added);
    rep.value(QStringLiteral("al-Bukhari: bab headings dropped (not riwayat)"), headings);
    rep.value(QStringLiteral("al-Bukhari: LK rows out of the edition's order, put in its place "
                             "(%1)")
                  .arg(moved.size()),
              moved.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("al-Bukhari: matn restored from LK's matn field"), restored);
    rep.value(QStringLiteral("al-Bukhari: split by the own splitter (LK chain not found)"),
              splitFallbacks);
    QSet<int> editionNumbers, corpusNumbers;
    for (const BukhariEntry &e : entries) {
        for (int n : e.numbers)
            editionNumbers.insert(n);
    }
    // Taken from the claims and not from the raw rows, so corpus numbers that fell outside their
    // kitab do not count as named by the corpus.
    for (const NumberClaims &c : claims) {
        for (int n = c.corpusFirst; n > 0 && n <= c.corpusLast; ++n)
            corpusNumbers.insert(n);
    }
    reportNumbers(rep, QStringLiteral("al-Bukhari"), 7563, claims, placed, where, editionNumbers,
                  corpusNumbers);
    return out;
}

// ---------------------------------------------------------------------------------------

// The introduction's reports that Abd al-Baqi left unnumbered are cited by their place in
// it (rows of the introduction come first).
QString introText(const QList<OutHadith> &out, qsizetype i)
{
    // The row itself and the numbered rows before it count too, so the third row of the
    // introduction is cited as 3 even when the first two have numbers. Row i must already be in
    // `out`.
    int place = 0;
    for (qsizetype k = 0; k <= i; ++k)
        place += out.at(k).kitab == 0 ? 1 : 0;
    return QStringLiteral("مقدمة %1").arg(place);
}

// In the introduction Abd al-Baqi prints each number on the hadith's first riwaya, and a
// riwaya he leaves unnumbered is a further chain of the numbered one before it. Where the
// edition leaves a riwaya unnumbered that the JK copy numbers with the next number, and
// prints that number instead on a later riwaya the JK copy leaves unnumbered, the two
// agree on every neighbour and differ only in where the number sits; the JK copy wins, as
// the edition would make the riwaya a chain of a hadith it does not tell. The riwaya and
// the unnumbered ones after it take the number; the later riwaya is cited by its place.
QStringList placeIntroNumbers(QList<OutHadith> &out, const QList<bool> &printed,
                              const QList<JkRiwaya> &jk, const Pairing &p)
{
    // How many JK riwayat carry each number. A number found once there cannot also be on the later
    // riwaya, which is how the code knows that the JK copy leaves that one unnumbered.
    QHash<int, int> jkCount;
    for (const JkRiwaya &r : jk)
        ++jkCount[r.number];
    QStringList decisions;
    int before = 0; // the last number of the introduction so far
    // Stops at the first row outside the introduction, as its rows come first. Say `before` is 3,
    // row 10 has no number but is paired with JK's only 4, row 11 has none either, and the edition
    // prints 4 on row 12. Then rows 10 and 11 take 4, and row 12 is cited as place 13, because the
    // indexes start at 0.
    for (qsizetype i = 0; i < out.size() && out.at(i).kitab == 0; ++i) {
        if (out.at(i).number > 0) {
            before = out.at(i).last;
            continue;
        }
        const qsizetype j = p.rowEntry.at(i);
        if (j < 0 || jk.at(j).number != before + 1 || jkCount.value(jk.at(j).number) != 1)
            continue;
        const int n = jk.at(j).number;
        // Looks for the next numbered row of the introduction. The swap is made only when that row
        // has the very number n and the edition prints it there; a number put there in any other
        // way is no evidence.
        qsizetype k = i + 1;
        while (k < out.size() && out.at(k).kitab == 0 && out.at(k).number <= 0)
            ++k;
        if (k >= out.size() || out.at(k).kitab != 0 || out.at(k).number != n || !printed.at(k))
            continue;
        // Built before the loop below overwrites these citations. For several rows the last one
        // gives only its place, the word after the last space, so that the text reads as a span.
        const QString from = k - i > 1 ? QStringLiteral("%1–%2").arg(
                                             out.at(i).numberText,
                                             out.at(k - 1).numberText.section(QLatin1Char(' '), -1))
                                       : out.at(i).numberText;
        for (qsizetype r = i; r < k; ++r) {
            out[r].number = n;
            out[r].last = n;
            out[r].numberText = QString::number(n);
        }
        out[k].number = 0;
        out[k].last = 0;
        out[k].numberText = introText(out, k);
        decisions.append(QStringLiteral("%1 → %2 (the JK copy prints %2 on it; the edition leaves "
                                        "it unnumbered and prints (%2) on the next report, which "
                                        "the JK copy leaves unnumbered: JK wins); %2 → %3")
                             .arg(from)
                             .arg(n)
                             .arg(out.at(k).numberText));
        before = n;
        // Goes on after the row that just lost its number. Left to the loop, it would be met as an
        // unnumbered row and tested again, this time for n + 1.
        i = k;
    }
    return decisions;
}

// Rows whose number the edition does not print on them (taken from the riwaya before)
// take the JK copy's number when it differs and still fits between their neighbours.
QStringList checkWithJk(QList<OutHadith> &out, const QList<bool> &printed,
                        const QList<JkRiwaya> &jk, QStringList *introDecisions)
{
    // The JK copy is paired with the finished rows and not with the corpus, so `p` counts rows by
    // their index in `out`. Nothing may be added to or removed from `out` while that pairing is in
    // use; the three passes below change numbers only.
    QList<int> kitabs;
    QStringList ours, theirs;
    for (const OutHadith &h : std::as_const(out)) {
        kitabs.append(h.kitab);
        // Compared as one text, since the JK riwayat are not split into chain and matn here.
        ours.append(h.split.sanad + QLatin1Char(' ') + h.split.matn);
    }
    for (const JkRiwaya &r : jk)
        theirs.append(r.text);
    // Pairing comes before any change of numbers. The introduction is settled next, so the two
    // passes after it see its new numbers as neighbours.
    const Pairing p = pairRows(kitabs, ours, theirs);
    *introDecisions = placeIntroNumbers(out, printed, jk, p);
    QStringList changed;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype j = p.rowEntry.at(i);
        // A number the edition prints on the row is never changed in this pass, and a row without
        // a number gets none.
        if (printed.at(i) || j < 0 || out.at(i).number <= 0)
            continue;
        const int theirsNumber = jk.at(j).number;
        // Earlier rows are already corrected when their number is read here, later ones not yet.
        // With neighbours 607 and 609, a row that inherited 607 may take 608 from JK, but not 610.
        // The first row has 0 as its lower bound; the last row has JK's own number as its upper
        // bound, so nothing limits it from above.
        const int before = i > 0 ? out.at(i - 1).number : 0;
        const int after = i + 1 < out.size() ? out.at(i + 1).number : theirsNumber;
        if (theirsNumber == out.at(i).number || theirsNumber < before || theirsNumber > after)
            continue;
        changed.append(QStringLiteral("%1→%2").arg(out.at(i).number).arg(theirsNumber));
        out[i].number = theirsNumber;
        out[i].last = theirsNumber;
        out[i].numberText = QString::number(theirsNumber);
    }

    // A number the JK copy prints that no row carries: the edition prints the number
    // before it on that riwaya too ("(608)" for 609, often where the corpus has the riwaya
    // out of the edition's order, so the pairing in order misses it), or prints the riwaya
    // inside the one before it without a number of its own. Near the rows paired with the
    // JK riwaya's neighbours, the row that is this riwaya takes the number when others keep
    // its own; a row holding it in its longer text carries it as the end of its range.
    constexpr qsizetype kNear = 4;
    constexpr double kInside = 0.7;
    // How many rows carry each number, a range counting for all its numbers. It is counted after
    // the first pass, so numbers that pass put in place are not looked for again.
    QHash<int, int> carried;
    for (const OutHadith &h : std::as_const(out)) {
        for (int n = h.number; n > 0 && n <= h.last; ++n)
            ++carried[n];
    }
    // Gives -1 for a riwaya that has no row and for an index outside the list, so the neighbours
    // of the first and last riwaya need no test of their own.
    const auto rowOf = [&](qsizetype j) {
        return j >= 0 && j < jk.size() ? p.entryRow.at(j) : qsizetype(-1);
    };
    for (qsizetype j = 0; j < jk.size(); ++j) {
        const int n = jk.at(j).number;
        if (carried.contains(n))
            continue;
        // The span to search runs over the rows of the riwaya and its two neighbours. With
        // neighbours on rows 40 and 42 and no row for the riwaya itself, it is 40 to 42, then
        // widened by 4 to 36 to 46. When none of the three has a row there is no place to start
        // from, and the number stays absent.
        qsizetype from = rowOf(j), to = rowOf(j);
        for (const qsizetype r : {rowOf(j - 1), rowOf(j + 1)}) {
            if (r >= 0) {
                from = from < 0 ? r : std::min(from, r);
                to = std::max(to, r);
            }
        }
        if (from < 0)
            continue;
        const QList<quint32> riwaya = shingleSet(jk.at(j).text);
        qsizetype best = -1;
        double bestShare = kInside;
        for (qsizetype i = std::max<qsizetype>(0, from - kNear);
             i <= std::min(out.size() - 1, to + kNear); ++i) {
            // The share of the riwaya's text that the row holds. The row must also be numbered and
            // end within 2 of n: for 609, rows ending at 607 to 611 qualify. The share has to
            // exceed 0.7, and of equal shares the first row keeps the lead.
            const double share = containment(riwaya, shingleSet(ours.at(i)));
            if (out.at(i).number > 0 && std::abs(n - out.at(i).last) <= 2 && share > bestShare) {
                best = i;
                bestShare = share;
            }
        }
        if (best < 0)
            continue;
        OutHadith &h = out[best];
        // The row is this riwaya when the riwaya holds the row's text as well.
        const bool same = containment(shingleSet(ours.at(best)), riwaya) >= kInside;
        // The row may give up its number only if another row still carries it; otherwise filling
        // one gap would open another. A row with a range is not renumbered, as it would lose more
        // than one number.
        if (same && h.number == h.last && carried.value(h.number) > 1) {
            changed.append(QStringLiteral("%1→%2").arg(h.number).arg(n));
            --carried[h.number];
            h.number = n;
        } else if (!same && n == h.last + 1) {
            // The longer row keeps its first number and grows by one: 608 holding the text of 609
            // becomes a range of the two. Only the number right after its last one can be added,
            // so a range has no gaps.
            changed.append(QStringLiteral("%1→%2").arg(h.numberText, numberText(h.number, n)));
        } else {
            continue;
        }
        // Right for both cases: a renumbered row ends at its new number, a widened one at its new
        // end.
        h.last = n;
        h.numberText = numberText(h.number, h.last);
        // Together with the decrease above this keeps the counts true for the riwayat still to
        // come: a second JK riwaya with the same number is skipped, and the last holder of a
        // number stays put.
        ++carried[n];
    }
    return changed;
}

// Muslim's numbers come straight from the edition's entries instead of from weighed claims. Rows
// without an entry borrow the number before them, and checkWithJk then corrects the result against
// the JK copy. The absent numbers and the ranges are worked out after that, from the rows as they
// will be written.
QList<OutHadith> buildMuslim(BuildContext &ctx, const QList<KitabRange> &ranges)
{
    const QString dir = hadithDir(ctx);
    const QList<LkRow> rows = readLkCollection(dir + QStringLiteral("/lk/Muslim"));
    const QList<MuslimEntry> entries = muslimEntries(
        readShamelaFile(dir + QStringLiteral("/shamela/0261Muslim.Sahih.Shamela0001727-ara1.txt")));
    const QString jkText =
        readText(dir + QStringLiteral("/shamela/0261Muslim.Sahih.JK000109-ara1.txt"));
    const QSet<int> jk = jkMuslimNumbers(jkText);

    QStringList rowTexts, entryTexts;
    for (const LkRow &r : rows)
        rowTexts.append(r.full);
    for (const MuslimEntry &e : entries)
        entryTexts.append(e.text);
    const Pairing pairing = pairRows(rowKitabs(rows), rowTexts, entryTexts);
    const QHash<qsizetype, QList<qsizetype>> held = heldEntries(pairing);
    // An added riwaya must lie outside the introduction, have a number and have a match key of 20
    // characters or more. Entries that fail the test can still lend their number to a corpus row
    // paired with them.
    QList<Item> items = assemble(pairing, [&](qsizetype e) {
        const MuslimEntry &m = entries.at(e);
        return !m.intro && m.number > 0 && matchKey(m.text).size() >= 20;
    });
    const int headings = dropHeadings(items, [&](const Item &it) {
        return it.row >= 0 ? rows.at(it.row).full : entryTexts.at(it.entry);
    });
    const QList<int> kitabs =
        itemKitabs(items, rows, ranges, [&](qsizetype e) { return entries.at(e).number; });

    QList<OutHadith> out;
    QList<bool> printed;
    int splitFallbacks = 0, inherited = 0, added = 0, severalHeld = 0;
    QMap<int, int> addedPerKitab;
    QStringList unmatchedRows;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &it = items.at(i);
        OutHadith h;
        h.kitab = kitabs.at(i);
        if (it.row >= 0) {
            h.split = splitLkRow(rows.at(it.row), &splitFallbacks);
        } else {
            h.split = splitIsnadMatn(entries.at(it.entry).text);
            ++added;
            ++addedPerKitab[h.kitab];
        }
        bool isPrinted = false;
        // An entry gives the number. Without one, a row outside the introduction takes the number
        // of the row before it, while a row of the introduction stays at 0 and is cited by its
        // place.
        if (it.entry >= 0) {
            // A row that holds several riwayat takes the number of the first.
            QList<qsizetype> mine = it.row >= 0 ? held.value(it.row) : QList<qsizetype>{it.entry};
            // The aligned entry alone is used when the pairing lists none for the row, so first()
            // below has something to return.
            if (mine.isEmpty())
                mine = {it.entry};
            QList<std::pair<int, int>> numbers;
            for (qsizetype e : std::as_const(mine)) {
                // Unnumbered entries are left out, as a 0 at the head of the list would become the
                // row's number. With none left, heldRun gives 0 for both ends.
                if (entries.at(e).number > 0)
                    numbers.append({entries.at(e).number, entries.at(e).number});
            }
            const auto [first, last] = heldRun(numbers);
            h.number = first;
            h.last = last;
            severalHeld += mine.size() > 1 && first != entries.at(it.entry).number ? 1 : 0;
            // Goes with the first entry held, which may differ from the aligned one. It decides
            // whether the JK copy may change the number later.
            isPrinted = entries.at(mine.first()).printed;
        } else if (h.kitab != 0 && !out.isEmpty()) {
            // Copied from the last finished row, which may itself have borrowed it, so a run of
            // such rows shares one number. Only the first number is taken: after a row with a
            // range the borrowed number is the start of that range.
            h.number = out.last().number;
            h.last = h.number;
            ++inherited;
            unmatchedRows.append(QStringLiteral("%1/%2").arg(h.kitab).arg(rows.at(it.row).number));
        }
        // Added before its text is made, because introText counts the row itself.
        out.append(h);
        out.last().numberText =
            h.number > 0 ? numberText(h.number, h.last) : introText(out, out.size() - 1);
        printed.append(isPrinted);
    }
    QStringList introDecisions;
    // Changes numbers in `out` itself, so whatever is counted from the rows has to come after this
    // call.
    const QStringList fromJk = checkWithJk(out, printed, jkRiwayat(jkText), &introDecisions);

    QSet<int> numbers;
    for (const OutHadith &h : out) {
        for (int n = h.number; n > 0 && n <= h.last; ++n)
            numbers.insert(n);
    }
    QMap<QString, QStringList> absent;
    int absentCount = 0;
    // A range covers all its numbers, so one held at the end of another row's range is not called
    // absent.
    for (int n = 1; n <= 3033; ++n) {
        if (numbers.contains(n))
            continue;
        ++absentCount;
        absent[jk.contains(n) ? QStringLiteral("printed only in the JK copy, on no riwaya of ours")
                              : QStringLiteral("no source carries it (printed in neither the "
                                               "edition nor the JK copy)")]
            .append(QString::number(n));
    }
    QStringList addedList;
    for (auto it = addedPerKitab.constBegin(); it != addedPerKitab.constEnd(); ++it)
        addedList.append(QStringLiteral("%1:%2").arg(it.key()).arg(it.value()));
    QStringList rangeList;
    for (const OutHadith &h : out) {
        if (h.last > h.number)
            rangeList.append(h.numberText);
    }

    Report &rep = ctx.report;
    rep.value(QStringLiteral("Muslim: LK rows"), rows.size());
    rep.value(QStringLiteral("Muslim: edition riwayat"), entries.size());
    rep.value(QStringLiteral("Muslim: rows aligned to the edition / riwayat found inside a row"),
              QStringLiteral("%1 / %2").arg(pairing.aligned).arg(pairing.contained));
    rep.value(QStringLiteral("Muslim: bab headings dropped (not riwayat)"), headings);
    rep.value(QStringLiteral("Muslim: rows holding several riwayat, numbered by the first"),
              severalHeld);
    rep.value(QStringLiteral("Muslim: rows holding a range (%1)").arg(rangeList.size()),
              rangeList.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("Muslim: rows the edition lacks, given the previous number"),
              inherited);
    rep.value(QStringLiteral("Muslim: those rows (kitab/LK number)"),
              unmatchedRows.join(QLatin1Char(' ')));
    rep.value(
        QStringLiteral("Muslim: numbers the JK copy corrects or adds (%1)").arg(fromJk.size()),
        fromJk.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("Muslim: introduction numbers placed by the JK copy (%1)")
                  .arg(introDecisions.size()),
              introDecisions.join(QStringLiteral("; ")));
    rep.value(QStringLiteral("Muslim: riwayat added from the edition (LK lacks them)"), added);
    rep.value(QStringLiteral("Muslim: added per kitab"), addedList.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("Muslim: split by the own splitter (LK chain not found)"),
              splitFallbacks);
    rep.value(QStringLiteral("Muslim: distinct Abd al-Baqi numbers"), numbers.size());
    rep.value(QStringLiteral("Muslim: Abd al-Baqi numbers absent (%1)").arg(absentCount),
              QString());
    for (auto it = absent.cbegin(); it != absent.cend(); ++it)
        rep.line(QStringLiteral("  %1 (%2): %3")
                     .arg(it.key())
                     .arg(it.value().size())
                     .arg(it.value().join(QLatin1Char(' '))));
    return out;
}

// ---------------------------------------------------------------------------------------

void writeCollection(BuildContext &ctx, const CollectionInfo &c, const QList<KitabRange> &ranges,
                     const QList<OutHadith> &hadiths)
{
    DbWriter &db = ctx.db;
    // The two counts go in as 0, and so does the count of each book below; the tallies made in
    // this function go to the report.
    db.prepare(QStringLiteral("INSERT INTO collections(id, slug, title_ar, author_ar,"
                              " author_death_hijri, has_full_isnad, hadith_count, book_count)"
                              " VALUES(?, ?, ?, ?, ?, 1, 0, 0)"))
        .exec({c.id, c.slug, c.titleAr, c.authorAr, c.deathHijri});

    // Books in kitab order with their first and last numbers in reading order.
    QMap<int, QPair<QString, QString>> bounds;
    QMap<int, int> counts;
    for (const OutHadith &h : hadiths) {
        // The first row of a kitab sets both ends and later rows move the second, so a kitab with
        // one hadith has the same text twice. These are the texts the reader sees, taken in
        // reading order and not as the lowest and highest number.
        auto it = bounds.find(h.kitab);
        if (it == bounds.end())
            bounds.insert(h.kitab, {h.numberText, h.numberText});
        else
            it->second = h.numberText;
        ++counts[h.kitab];
    }
    DbWriter::Statement book = db.prepare(
        QStringLiteral("INSERT INTO books(id, collection_id, book_number, title_ar, hadith_count,"
                       " first_hadith_number, last_hadith_number) VALUES(?, ?, ?, ?, 0, ?, ?)"));
    QStringList perBook;
    for (auto it = bounds.constBegin(); it != bounds.constEnd(); ++it) {
        const KitabRange *k = findKitab(ranges, it.key());
        // A kitab that the table lacks still gets its book, under a title made from its number, so
        // its hadiths have a book to belong to; the report names it.
        const QString title = k ? k->titleAr : QStringLiteral("كتاب %1").arg(it.key());
        if (!k)
            ctx.report.value(c.slug + QStringLiteral(": kitab missing from the reference table"),
                             it.key());
        // The id is computed from collection and kitab, and the hadith rows below compute theirs
        // in the same way, so no ids need to be passed along.
        book.exec(
            {Collections::bookId(c.id, it.key()), c.id, it.key(), title, it->first, it->second});
        perBook.append(QStringLiteral("%1:%2").arg(it.key()).arg(counts.value(it.key())));
    }

    DbWriter::Statement row = db.prepare(QStringLiteral(
        "INSERT INTO hadiths(id, collection_id, book_id, hadith_number, hadith_order, sanad_ar,"
        " matn_ar, has_tashkil, primary_companion_id, source_citation_ar,"
        " linked_sahih_hadith_id) VALUES(?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL)"));
    DbWriter::Statement fts =
        db.prepare(QStringLiteral("INSERT INTO hadiths_fts(rowid, matn, sanad) VALUES(?, ?, ?)"));
    QHash<int, int> places;     // riwayat written so far under each number
    QHash<int, int> unnumbered; // rows without a number so far in each kitab
    int order = 0;
    int overflow = 0;
    int mended = 0;
    HygieneTally hygiene;
    for (const OutHadith &h : hadiths) {
        // Tells the riwayat under one number apart: the first under 8 has place 0, the next place
        // 1. A row with a range is counted under its first number only. The place goes into the
        // id, so a change in the order of rows changes ids.
        const int place = h.number > 0 ? places[h.number]++ : unnumbered[h.kitab]++;
        // Past the room for riwayat under one number (never seen in these sources) the
        // rows take ids above every number's, still in reading order.
        const qint64 id = place < Collections::kRiwayatPerNumber
                              ? Collections::hadithId(c.id, h.number, place)
                              : Collections::overflowHadithId(c.id, overflow++);
        // A copy, since the hadiths are passed in as constant and the text is still to be cleaned.
        IsnadSplit split = h.split;
        // Stray line breaks of the source ("\r\r\r\r\r\n" inside a chain) are a space.
        static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
        // The pattern takes the blanks around a break with it, so no double space is left behind.
        // This comes before the mending and the cleaning, which therefore see both parts on one
        // line and with trimmed ends.
        split.sanad = split.sanad.replace(breaks, QStringLiteral(" ")).trimmed();
        split.matn = split.matn.replace(breaks, QStringLiteral(" ")).trimmed();
        mended += mendCutName(split) ? 1 : 0;
        cleanHadithText(split.sanad, split.matn, hygiene);
        // Joined only to look for vowel marks in either part, so the missing space between them
        // does not matter. It is read after the cleaning, so the flag describes the text that is
        // stored.
        const QString text = split.sanad + split.matn;
        // hadith_order counts from 1 through the whole collection and does not start again with
        // each book.
        row.exec({id, c.id, Collections::bookId(c.id, h.kitab), h.numberText, ++order, split.sanad,
                  split.matn, hasTashkil(text) ? 1 : 0});
        // The rowid is the hadith's id, so a search hit leads straight back to its row. Both parts
        // are stored normalised, and a query must be normalised in the same way to match.
        fts.exec({id, normalizeArabic(split.matn), normalizeArabic(split.sanad)});
    }
    ctx.report.value(c.slug + QStringLiteral(": hadiths"), hadiths.size());
    ctx.report.value(c.slug + QStringLiteral(": names cut between chain and text, mended"), mended);
    reportHygiene(ctx.report, c.slug, hygiene);
    if (overflow > 0)
        ctx.report.value(c.slug + QStringLiteral(": rows past 1000 riwayat under one number"),
                         overflow);
    ctx.report.value(c.slug + QStringLiteral(": books"), bounds.size());
    ctx.report.value(c.slug + QStringLiteral(": hadiths per book"), perBook.join(QLatin1Char(' ')));
}

void writeSources(DbWriter &db)
{
    // The OpenITI terms, with the apparatus of the edition at hand.
    const auto openIti = [](const QString &apparatus) {
        return QStringLiteral("CC BY-NC-SA 4.0: attribution, non-commercial use only, share-alike "
                              "(the OpenITI corpus releases on Zenodo, doi:10.5281/zenodo.3082463, "
                              "license the digital texts; the OpenArabic repository has no licence "
                              "file). The printed edition's apparatus (%1) may carry the "
                              "publisher's rights. Clarify before redistribution.")
            .arg(apparatus);
    };
    // Ends in a comma and a space because each export that uses it appends its own path.
    const QString openArabic0300 = QStringLiteral(
        "Raw Shamela export, gunzipped byte for byte from github.com/OpenArabic/0300AH @ "
        "e74cf24de82243f15da527186e83cd2c8199ff40, ");
    // The fields are filled by position and are all strings, so two values put in the wrong order
    // would still compile.
    struct Source
    {
        QString name, work, edition, provenance, licence, usedFor;
    };
    const QList<Source> sources = {
        {QStringLiteral("LK Hadith Corpus (Leeds / King Saud)"),
         QStringLiteral("صحيح البخاري؛ صحيح مسلم"),
         QStringLiteral("Text from sunnah.com; isnad and matn separated by the corpus authors "
                        "(al-Bukhari checked by hand, Muslim split by their tool)"),
         QStringLiteral("github.com/ShathaTm/LK-Hadith-Corpus @ "
                        "c45fa64aa40bf1d4a34b9b35359640a583b02881 (2020-07-15), "
                        "Bukhari/Chapter1..97.csv, Muslim/Chapter0..56.csv"),
         QStringLiteral("No licence file. Academic corpus; authors ask to cite Altammami, "
                        "Atwell & Alsalka (IMAN 2019 / LREC 2020). Text itself comes from "
                        "sunnah.com. Clarify before redistribution."),
         QStringLiteral("al-Bukhari and Muslim: text, isnad/matn split, reading order")},
        {QStringLiteral("Shamela export 0256Bukhari.Sahih.Shamela0001681-ara1"),
         QStringLiteral("صحيح البخاري"),
         QStringLiteral("ed. Muhammad Zuhayr al-Nasir, Dar Tawq al-Najat, 1422 AH, 9 vols. "
                        "(a reprint of the Sultaniyya with the Abd al-Baqi / Fath al-Bari "
                        "numbers), vocalised, with the notes of Mustafa al-Bugha"),
         openArabic0300 + QStringLiteral("data/0256Bukhari/0256Bukhari.Sahih/arc/"
                                         "0256Bukhari.Sahih.Shamela0001681-ara1.txt.gz"),
         openIti(QStringLiteral("al-Bugha's notes")),
         QStringLiteral("al-Bukhari: standard hadith numbers 1..7563; the entries the LK corpus "
                        "lacks")},
        {QStringLiteral("Shamela export 0261Muslim.Sahih.Shamela0001727-ara1"),
         QStringLiteral("صحيح مسلم"),
         QStringLiteral("ed. Muhammad Fuad Abd al-Baqi (Dar Ihya al-Turath al-Arabi; his "
                        "preface is dated 1374/1954), vocalised, with his notes"),
         openArabic0300 + QStringLiteral("data/0261Muslim/0261Muslim.Sahih/arc/"
                                         "0261Muslim.Sahih.Shamela0001727-ara1.txt.gz"),
         openIti(QStringLiteral("Abd al-Baqi's notes")),
         QStringLiteral("Muslim: Abd al-Baqi numbers of every riwaya; the riwayat the LK "
                        "corpus lacks")},
        {QStringLiteral("Shamela export 0261Muslim.Sahih.JK000109-ara1"),
         QStringLiteral("صحيح مسلم"),
         QStringLiteral("A second digitisation (\"JK\"), partly vocalised, one Abd al-Baqi "
                        "number on every riwaya"),
         openArabic0300 + QStringLiteral("data/0261Muslim/0261Muslim.Sahih/arc/"
                                         "0261Muslim.Sahih.JK000109-ara1.txt.gz"),
         openIti(QStringLiteral("Abd al-Baqi's numbering")),
         QStringLiteral("Muslim: cross-check of the Abd al-Baqi numbers")},
        {QStringLiteral("Kitab reference tables (reference/bukhari_book_ranges.csv, "
                        "reference/muslim_book_ranges.csv)"),
         QStringLiteral("صحيح البخاري؛ صحيح مسلم"),
         QStringLiteral("Typed up from public metadata: the section metadata of "
                        "github.com/fawazahmed0/hadith-api (al-Bukhari, as copied in "
                        "github.com/GibreelAbdullah/hadith-api-updater "
                        "01-Collections/updates/sections/bukhari.json) and the "
                        "section_details of the fawazahmed0 Sahih Muslim edition"),
         QStringLiteral("Project staging copy, reference/"),
         QStringLiteral("Public metadata; no licence stated."),
         QStringLiteral("al-Bukhari and Muslim: kitab titles and number ranges (validation)")},
    };
    // The columns stand in the same order as the fields passed to exec below, which are bound by
    // position.
    DbWriter::Statement st = db.prepare(
        QStringLiteral("INSERT INTO sources(name, work_ar, edition, provenance, licence, used_for)"
                       " VALUES(?, ?, ?, ?, ?, ?)"));
    for (const Source &s : sources)
        st.exec({s.name, s.work, s.edition, s.provenance, s.licence, s.usedFor});
}

} // namespace

// Builds and writes al-Bukhari, then Muslim, then the list of sources. Nothing is caught here, so
// an exception from a reader or from the database leaves the function with the later parts
// unwritten, and the caller has to deal with the open transaction.
void buildHadiths(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Hadiths"));
    QElapsedTimer timer;
    timer.start();
    const QString ref = hadithDir(ctx) + QStringLiteral("/reference/");

    const QList<KitabRange> bukhariRanges =
        readKitabRanges(ref + QStringLiteral("bukhari_book_ranges.csv"),
                        QStringLiteral("first_hadith_no"), QStringLiteral("last_hadith_no"));
    const QList<OutHadith> bukhari = buildBukhari(ctx, bukhariRanges);
    writeCollection(ctx,
                    {Collection::Bukhari, QStringLiteral("bukhari"), QStringLiteral("صحيح البخاري"),
                     QStringLiteral("محمد بن إسماعيل البخاري"), 256},
                    bukhariRanges, bukhari);

    // The two tables name their number columns differently, so the names are passed in with the
    // path.
    const QList<KitabRange> muslimRanges =
        readKitabRanges(ref + QStringLiteral("muslim_book_ranges.csv"),
                        QStringLiteral("first_abd_al_baqi"), QStringLiteral("last_abd_al_baqi"));
    const QList<OutHadith> muslim = buildMuslim(ctx, muslimRanges);
    writeCollection(ctx,
                    {Collection::Muslim, QStringLiteral("muslim"), QStringLiteral("صحيح مسلم"),
                     QStringLiteral("مسلم بن الحجاج النيسابوري"), 261},
                    muslimRanges, muslim);

    writeSources(ctx.db);
    ctx.report.value(QStringLiteral("hadiths: time (s)"),
                     QString::number(timer.elapsed() / 1000.0, 'f', 1));
}
