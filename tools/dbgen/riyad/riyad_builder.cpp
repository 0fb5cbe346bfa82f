/*
 * Builds the Riyad al-Salihin rows of the database from two printed editions and an optional JSON
 * scrape. Al-Fahl's edition supplies the numbering, books and takhrij, and the Risala printing
 * lends its wording where it proves to be the same text. buildRiyad reads the sources, turns
 * al-Fahl's entries into Prepared records in ascending number, then writes collection, books and
 * hadiths, and reports last. Links to al-Bukhari and Muslim are looked up in the same database, so
 * those rows must be there before this step runs. Tally structs carry the counts from each stage
 * to the report.
 */
#include "riyad/riyad_builder.h"

#include "hadith/text_hygiene.h"
#include "riyad/riyad_link.h"
#include "riyad/riyad_takhrij.h"
#include "riyad/riyad_text.h"
#include "sources/riyad_source.h"

#include "core/arabic_norm.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <stdexcept>

namespace {

// Highest standard number accepted: entries above it are skipped, and gaps from 1 up to it are
// reported as missing.
constexpr int kHadithCount = 1896;
// Word-sequence similarity from which the Risala entry is taken as the same text.
constexpr double kSameText = 0.85;
// Share of the shorter text's word pairs found in the Sahih riwaya for a link to stand.
constexpr double kLinkThreshold = 0.3;

const QString kFahlFile = QStringLiteral("0676Nawawi.RiyadSalihin.Shamela0002348-ara1.txt");
const QString kRisalaFile = QStringLiteral("0676Nawawi.RiyadSalihin.Shamela0012014-ara1.txt");
const QString kJsonFile = QStringLiteral("riyad_assalihin.json");

qint64 hadithId(int number)
{
    return Collections::hadithId(Collection::Riyad, number);
}

// Normalised words with the index of the token each came from.
struct Flat
{
    // The two lists run in parallel: words[i] was cut from token[i]. Token indexes never fall,
    // which flatIndex relies on, but they can repeat or leave gaps.
    QStringList words;
    QList<qsizetype> token;
};

Flat flatten(const QList<RiyadWord> &tokens)
{
    Flat f;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const RiyadWord &w = tokens.at(i);
        // Marks and tokens that normalise to nothing are left out, so they cannot disturb the
        // comparison of two printings.
        if (w.mark || w.norm.isEmpty())
            continue;
        // A single token can normalise to several words. If token 7 gives two, both are stored
        // with index 7, and a span found in words still maps back to whole tokens.
        for (const QString &part : w.norm.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            f.words.append(part);
            f.token.append(i);
        }
    }
    return f;
}

// The first flat index whose token is at or after the token index t.
qsizetype flatIndex(const Flat &f, qsizetype t)
{
    // Returns the size of the list when t lies past the last word, so the end of a span that
    // reaches the end of the text converts without a special case.
    qsizetype i = 0;
    while (i < f.token.size() && f.token.at(i) < t)
        ++i;
    return i;
}

// A closing quotation mark written before the citation's first word stays with the text.
CitationSpan detachLeadingPunctuation(QList<RiyadWord> &words, CitationSpan span)
{
    // On success this inserts a token, which shifts every later index by one. Callers therefore
    // pass a copy of the tokens and go on with the returned span, since a Flat built earlier still
    // counts in the old indexes.
    if (!span.isValid())
        return span;
    RiyadWord &first = words[span.begin];
    qsizetype k = 0;
    while (k < first.text.size() && !first.text.at(k).isLetter())
        ++k;
    // Nothing is split when the word already starts with a letter, or when it holds no letter at
    // all and there is no word to separate the punctuation from.
    if (k == 0 || k == first.text.size())
        return span;
    RiyadWord punct;
    punct.text = first.text.left(k);
    punct.lineStart = first.lineStart;
    first.text.remove(0, k);
    // The punctuation now opens the line in place of the word. This has to be set before the
    // insert below, which can invalidate the reference.
    first.lineStart = false;
    words.insert(span.begin, punct);
    return {span.begin + 1, span.end + 1};
}

QString withoutSpan(QList<RiyadWord> words, const CitationSpan &span)
{
    if (!span.isValid())
        return joinWords(words, 0, words.size()).trimmed();
    // If the citation opened a line, the word after it inherits the line start. Without this, text
    // that follows the citation would be joined to the line before it.
    if (span.end < words.size())
        words[span.end].lineStart = words[span.end].lineStart || words.at(span.begin).lineStart;
    words.remove(span.begin, span.end - span.begin);
    return joinWords(words, 0, words.size()).trimmed();
}

// One hadith on its way to the database. prepareHadith fills everything but matnWords, which
// prepareHadiths adds once the text has been cleaned.
struct Prepared
{
    int number = 0;
    int book = 0;
    QString matn;
    // Empty when no citation was found; it is then stored as NULL.
    QString citation;
    // Tells which printing the wording came from, not whether the text carries vowel signs:
    // has_tashkil is worked out from the text itself when the row is written.
    bool vocalisedPrinting = false;
    TakhrijRefs refs;
    QStringList matnWords;
};

// Finds the Risala counterpart of an al-Fahl hadith. It remembers where the last match stood, so
// match is meant to be called in the order of the book. It keeps a reference to the entries, which
// must outlive it.
class RisalaMatcher
{
public:
    explicit RisalaMatcher(const QList<RiyadEntry> &entries)
        : m_entries(entries)
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            m_tokens.append(riyadWords(entries.at(i).text));
            m_flat.append(flatten(m_tokens.last()));
            // A multi-hash, because the same number may occur on more than one entry; all of them
            // become candidates.
            m_byNumber.insert(entries.at(i).number, i);
        }
    }

    // The entry that prints the same text as al-Fahl's hadith, or -1.
    qsizetype match(int number, const QStringList &fahlWords)
    {
        // Candidates come from two directions: entries numbered within six of the wanted number,
        // and the two entries after the last match. The second group still follows the text when
        // the numbering of the printings has drifted further apart. A set keeps an entry found
        // both ways from being scored twice.
        QSet<qsizetype> candidates;
        for (int n = number - 6; n <= number + 6; ++n)
            for (auto it = m_byNumber.constFind(n); it != m_byNumber.cend() && it.key() == n; ++it)
                candidates.insert(it.value());
        // After a match at index 40 this adds 41 and 42; before the first match m_last is -1, so
        // it adds 0 and 1.
        for (qsizetype k = m_last + 1; k <= m_last + 2 && k < m_entries.size(); ++k)
            candidates.insert(k);
        QList<QPair<double, qsizetype>> ranked;
        for (qsizetype c : std::as_const(candidates))
            ranked.append({wordSetDice(fahlWords, m_flat.at(c).words), c});
        std::sort(ranked.begin(), ranked.end(), [](auto a, auto b) { return a.first > b.first; });
        double best = 0.0;
        qsizetype bestIndex = -1;
        // Word overlap ranks the candidates, and the word-by-word comparison runs on the best two
        // at most. With overlaps 0.91, 0.62 and 0.58 the first two are compared; with 0.91 and
        // 0.44 just the first, since the list is sorted and the loop can stop below 0.5.
        for (qsizetype r = 0; r < std::min<qsizetype>(2, ranked.size()); ++r) {
            if (ranked.at(r).first < 0.5)
                break;
            const double s = wordSimilarity(fahlWords, m_flat.at(ranked.at(r).second).words);
            if (s > best) {
                best = s;
                bestIndex = ranked.at(r).second;
            }
        }
        if (best < kSameText)
            return -1;
        // Moves on an accepted match alone, so a hadith absent from the Risala leaves the search
        // position where it was.
        m_last = bestIndex;
        return bestIndex;
    }

    const QList<RiyadWord> &tokens(qsizetype i) const { return m_tokens.at(i); }
    const Flat &flat(qsizetype i) const { return m_flat.at(i); }

private:
    const QList<RiyadEntry> &m_entries;
    QList<QList<RiyadWord>> m_tokens;
    QList<Flat> m_flat;
    QMultiHash<int, qsizetype> m_byNumber;
    qsizetype m_last = -1;
};

// Cuts the same citation out of the Risala text as out of al-Fahl's: the two are
// aligned word by word, and the Risala words must read as al-Fahl's citation.
bool risalaSplit(const Flat &fahlFlat, const CitationSpan &span, const Flat &risalaFlat,
                 CitationSpan *out)
{
    *out = {};
    // Without a citation in al-Fahl there is nothing to cut. This counts as success with an empty
    // span, and the caller takes the whole Risala text.
    if (!span.isValid())
        return true;
    std::vector<int> align;
    wordSimilarity(fahlFlat.words, risalaFlat.words, &align);
    const qsizetype nb = flatIndex(fahlFlat, span.begin);
    const qsizetype ne = flatIndex(fahlFlat, span.end);
    // align gives, for each al-Fahl word, the index of its Risala counterpart, or a negative value
    // for none. If the first citation word has no counterpart, the start of the cut is unknown and
    // the split is refused.
    if (nb >= ne || align[size_t(nb)] < 0)
        return false;
    // Walks back over unmatched words at the end of the citation to the last one that has a
    // counterpart. The first word is known to be aligned, so the loop ends there at the latest.
    qsizetype last = ne - 1;
    while (last > nb && align[size_t(last)] < 0)
        --last;
    // The unmatched tail is assumed to be equally long in both printings. With nb = 20, ne = 25
    // and word 23 the last aligned, to Risala word 30, the end is 30 + (25 - 23) = 32, limited to
    // the length of the Risala text.
    const qsizetype rb = align[size_t(nb)];
    const qsizetype re =
        std::min<qsizetype>(align[size_t(last)] + (ne - last), risalaFlat.words.size());
    const QStringList fahlCitation = fahlFlat.words.mid(nb, ne - nb);
    const QStringList risalaCitation = risalaFlat.words.mid(rb, re - rb);
    // Guards against an alignment that landed on the wrong words: the cut must itself resemble the
    // citation, or part of the hadith would be moved out of the matn.
    if (wordSimilarity(fahlCitation, risalaCitation) < 0.6)
        return false;
    // Back from word to token indexes; the end is exclusive, hence one past the token of the last
    // word.
    out->begin = risalaFlat.token.at(rb);
    out->end = risalaFlat.token.at(re - 1) + 1;
    return true;
}

// Sorts its own copy and folds runs of consecutive numbers: 7, 1, 3, 2 becomes "1-3 7". A repeated
// number breaks the run, so 4, 4, 5 gives "4 4-5", and an empty list gives "none".
QString compactList(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        while (j + 1 < numbers.size() && numbers.at(j + 1) == numbers.at(j) + 1)
            ++j;
        parts << (j == i ? QString::number(numbers.at(i))
                         : QStringLiteral("%1-%2").arg(numbers.at(i)).arg(numbers.at(j)));
        i = j + 1;
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(" "));
}

void writeSources(DbWriter &db, bool withJson)
{
    auto insert = db.prepare(
        QStringLiteral("INSERT INTO sources(name, work_ar, edition, provenance, licence, used_for)"
                       " VALUES(?, ?, ?, ?, ?, ?)"));
    const QString work = QStringLiteral("رياض الصالحين");
    const QString openIti = QStringLiteral(
        "CC BY-NC-SA 4.0 (OpenITI corpus releases, doi:10.5281/zenodo.3082463; the"
        " OpenArabic repository itself has no licence file). The printed edition's apparatus"
        " may carry the publisher's rights; clarify before redistribution.");
    insert.exec(
        {QStringLiteral("Shamela export 0676Nawawi.RiyadSalihin.Shamela0002348-ara1"), work,
         QStringLiteral("ed. Mahir Yasin al-Fahl, Dar Ibn Kathir, Damascus-Beirut,"
                        " 1st ed. 1428/2007; standard numbers 1-1896, takhrij footnotes;"
                        " partly vocalised"),
         QStringLiteral("Raw Shamela export (Shamela0002348) from github.com/OpenArabic/"
                        "0700AH @ 0d87b1c979dfde0f70e1d2a0c16fb625a5fb9e89, data/0676Nawawi/"
                        "0676Nawawi.RiyadSalihin/arc/"
                        "0676Nawawi.RiyadSalihin.Shamela0002348-ara1.txt.gz"),
         openIti + QStringLiteral(" Al-Fahl made his tahqiq free."),
         QStringLiteral("Riyad al-Salihin: numbering, kitabs, text, takhrij footnotes"
                        " (links to al-Bukhari and Muslim)")});
    insert.exec(
        {QStringLiteral("Shamela export 0676Nawawi.RiyadSalihin.Shamela0012014-ara1"), work,
         QStringLiteral("Mu'assasat al-Risala printing (Shamela label \"ط الرسالة\"; no"
                        " editor named); fully vocalised; no footnotes"),
         QStringLiteral("Raw Shamela export (Shamela0012014) from github.com/OpenArabic/"
                        "0700AH @ 0d87b1c979dfde0f70e1d2a0c16fb625a5fb9e89, data/0676Nawawi/"
                        "0676Nawawi.RiyadSalihin/arc/"
                        "0676Nawawi.RiyadSalihin.Shamela0012014-ara1.txt.gz"),
         openIti,
         QStringLiteral("Riyad al-Salihin: vocalised wording, matched to al-Fahl's text")});
    // The scrape gets a row just when its file was found, so the table does not name a source that
    // took no part in the build.
    if (withJson) {
        insert.exec(
            {QStringLiteral("hadith-json riyad_assalihin.json"), work,
             QStringLiteral("sunnah.com text as scraped by hadith-json; mostly unvocalised"),
             QStringLiteral("github.com/AhmedBaset/hadith-json @ 70b83d6d21995bb32f8d7271cd"
                            "75501be5a922a7, db/by_book/other_books/riyad_assalihin.json"),
             QStringLiteral("package.json says ISC; no LICENSE file. Data scraped from"
                            " sunnah.com."),
             QStringLiteral("Riyad al-Salihin: cross-check of numbering and text only")});
    }
}

struct RiyadSources
{
    RiyadEdition fahl;
    RiyadEdition risala;
    QList<RiyadEntry> json; // empty when the scrape is not there
    bool haveJson = false;
};

RiyadSources readSources(const BuildContext &ctx)
{
    RiyadSources s;
    const QDir shamela(ctx.source.filePath(QStringLiteral("hadith/shamela")));
    s.fahl = readShamelaRiyad(QString::fromUtf8(readRiyadFile(shamela.filePath(kFahlFile))));
    s.risala = readShamelaRiyad(QString::fromUtf8(readRiyadFile(shamela.filePath(kRisalaFile))));
    const QString jsonPath = ctx.source.filePath(QStringLiteral("hadith/hadith-json/") + kJsonFile);
    s.haveJson = QFileInfo::exists(jsonPath);
    if (s.haveJson)
        s.json = readRiyadJson(readRiyadFile(jsonPath));
    // Al-Fahl's edition is the backbone, so the build stops if it yields nothing. With no Risala
    // entries the matcher finds no candidates, and every hadith keeps al-Fahl's wording.
    if (s.fahl.entries.isEmpty())
        throw std::runtime_error("Riyad al-Salihin: no hadith found in " + kFahlFile.toStdString());
    return s;
}

struct PrepareTally
{
    // Numbers of the entries skipped: repeated, out of order, or outside 1 to 1896.
    QList<int> duplicates;
    QList<int> noCitation;
    QStringList notBorrowed; // hadiths not given the takhrij of one their notes point to
    int citations = 0;
    int vocalisedFromRisala = 0;
};

// One hadith of al-Fahl's edition: its text without Nawawi's citation, in the wording of
// the vocalised Risala printing when that prints the same text.
Prepared prepareHadith(const RiyadEntry &e, RisalaMatcher &matcher,
                       QHash<int, TakhrijRefs> &refsByNumber, PrepareTally &tally)
{
    Prepared h;
    h.number = e.number;
    h.book = e.book;
    const QList<RiyadWord> words = riyadWords(e.text);
    QList<int> takhrijMarks;
    // refsByNumber holds the takhrij of the hadiths prepared so far, and this one is added after
    // the call. A note can thus draw on an earlier hadith, never on itself or a later one, which
    // makes the processing order matter.
    h.refs = takhrijOf(e, refsByNumber, &takhrijMarks, &tally.notBorrowed);
    refsByNumber.insert(h.number, h.refs);

    const CitationSpan span = findCitation(words, takhrijMarks);
    const Flat flat = flatten(words);
    // The punctuation is detached in a copy, because flat and span still index the original tokens
    // and are needed for the Risala split below.
    QList<RiyadWord> fahlWords = words;
    const CitationSpan fahlSpan = detachLeadingPunctuation(fahlWords, span);
    h.matn = withoutSpan(fahlWords, fahlSpan);
    h.citation = citationText(fahlWords, fahlSpan);

    const qsizetype r = matcher.match(h.number, flat.words);
    CitationSpan risalaSpan;
    // Both steps must succeed. If the texts match but the citation cannot be located in the
    // Risala, al-Fahl's matn and citation both stay, so the two never come from different
    // printings.
    if (r >= 0 && risalaSplit(flat, span, matcher.flat(r), &risalaSpan)) {
        // Copied because the matcher's tokens are shared and the cut changes them.
        QList<RiyadWord> risalaWords = matcher.tokens(r);
        risalaSpan = detachLeadingPunctuation(risalaWords, risalaSpan);
        h.matn = withoutSpan(risalaWords, risalaSpan);
        if (risalaSpan.isValid())
            h.citation = citationText(risalaWords, risalaSpan);
        h.vocalisedPrinting = true;
        ++tally.vocalisedFromRisala;
    }
    if (h.citation.isEmpty())
        tally.noCitation.append(h.number);
    else
        ++tally.citations;
    return h;
}

// Al-Fahl's numbers, each once and in order.
QList<Prepared> prepareHadiths(const RiyadSources &src, PrepareTally &tally, HygieneTally &hygiene)
{
    QList<Prepared> hadiths;
    QSet<int> seen;
    RisalaMatcher matcher(src.risala.entries);
    QHash<int, TakhrijRefs> refsByNumber;
    for (const RiyadEntry &e : src.fahl.entries) {
        // Keeps the result strictly ascending without repeats. After 12, 13, 15 an entry numbered
        // 14 or 15 is skipped, and so is 1897. The book ranges depend on this order, and the
        // hadith ids are derived from the number.
        if (e.number < 1 || e.number > kHadithCount || seen.contains(e.number) ||
            (!hadiths.isEmpty() && e.number < hadiths.last().number)) {
            tally.duplicates.append(e.number);
            continue;
        }
        seen.insert(e.number);
        Prepared h = prepareHadith(e, matcher, refsByNumber, tally);
        QString noSanad;
        // No chain is split off for this collection, so an empty one is passed along with the
        // matn.
        cleanHadithText(noSanad, h.matn, hygiene);
        // Taken after the cleaning, so that link and cross-check compare the text as it will be
        // stored.
        h.matnWords = normWords(h.matn);
        hadiths.append(h);
    }
    return hadiths;
}

void writeCollectionAndBooks(DbWriter &db, const QList<RiyadBook> &books,
                             const QList<Prepared> &hadiths, QMap<int, int> *perBook)
{
    db.exec(QStringLiteral(
                "INSERT INTO collections(id, slug, title_ar, author_ar, author_death_hijri,"
                " has_full_isnad, hadith_count, book_count) VALUES(%1, 'riyad', 'رياض الصالحين',"
                " 'يحيى بن شرف النووي', 676, 0, 0, 0)")
                .arg(Collection::Riyad));
    // Since the hadiths ascend, the first one met in a book is its lowest number and each later
    // one overwrites the upper end: 680, 681, 683 gives 680 and 683.
    QMap<int, QPair<int, int>> range; // book -> first, last number
    for (const Prepared &h : hadiths) {
        auto it = range.find(h.book);
        if (it == range.end())
            range.insert(h.book, {h.number, h.number});
        else
            it->second = h.number;
        ++(*perBook)[h.book];
    }
    auto insertBook = db.prepare(
        QStringLiteral("INSERT INTO books(id, collection_id, book_number, title_ar, hadith_count,"
                       " first_hadith_number, last_hadith_number) VALUES(?, %1, ?, ?, 0, ?, ?)")
            .arg(Collection::Riyad));
    for (const RiyadBook &b : books) {
        const auto it = range.constFind(b.number);
        // A book for which no hadith was kept is still written, with NULL for its first and last
        // number.
        insertBook.exec({Collections::bookId(Collection::Riyad, b.number), b.number, b.title,
                         it == range.cend() ? QVariant() : QVariant(QString::number(it->first)),
                         it == range.cend() ? QVariant() : QVariant(QString::number(it->second))});
    }
}

struct LinkTally
{
    bool haveSahih = false;
    int withSahihRefs = 0;
    int linked = 0;
    int linkedBukhari = 0;
    QStringList muslimByNawawi;        // Nawawi cites Muslim alone, the note names al-Bukhari too
    QStringList onAttribution;         // linked on Nawawi's citation and the note's number
    QMap<QString, QList<int>> dropped; // reason kind -> numbers
    QStringList droppedDetail;
};

// The Sahih hadith a Riyad hadith stands for, as Nawawi attributes it and al-Fahl's note
// numbers it.
QVariant sahihLink(const Prepared &h, SahihIndex &sahih, LinkTally &t)
{
    // Each early return gives a null value, stored as NULL in linked_sahih_hadith_id. The
    // reference is counted before the test for Sahih rows, so the report can state how many there
    // were even when nothing could be linked.
    if (!h.refs.hasSahih())
        return {};
    ++t.withSahihRefs;
    if (!t.haveSahih)
        return {};
    const NawawiNames nawawi = nawawiNames(h.citation);
    const SahihIndex::Link l = sahih.link(h.matnWords, h.refs, kLinkThreshold, nawawi);
    if (!l.id) {
        const QString kind = l.problem == SahihIndex::Link::Problem::TextsDiffer
                                 ? QStringLiteral("texts differ")
                                 : QStringLiteral("number not in the database");
        t.dropped[kind].append(h.number);
        // The last two texts go into one arg call, which replaces both at once. Chained calls
        // would read a percent sign with a digit inside the detail as a further placeholder.
        t.droppedDetail << QStringLiteral("%1: %2; Nawawi: %3")
                               .arg(h.number)
                               .arg(l.detail,
                                    h.citation.isEmpty() ? QStringLiteral("-") : h.citation);
        return {};
    }
    ++t.linked;
    // Muslim has no counter of its own; the report takes it as linked minus linkedBukhari.
    t.linkedBukhari += l.collection == Collection::Bukhari ? 1 : 0;
    if (nawawi == NawawiNames::Muslim && !h.refs.bukhari.isEmpty())
        t.muslimByNawawi << QStringLiteral("%1→Muslim %2").arg(h.number).arg(l.number);
    if (l.onAttribution)
        t.onAttribution << QStringLiteral("%1 (%2)").arg(h.number).arg(l.detail);
    return l.id;
}

void writeHadiths(DbWriter &db, const QList<Prepared> &hadiths, LinkTally &t)
{
    SahihIndex sahih = SahihIndex::fromDatabase(db);
    // One of the two collections is enough to try linking.
    t.haveSahih = sahih.rowCount(Collection::Bukhari) + sahih.rowCount(Collection::Muslim) > 0;
    auto insertHadith = db.prepare(
        QStringLiteral(
            "INSERT INTO hadiths(id, collection_id, book_id, hadith_number, hadith_order, sanad_ar,"
            " matn_ar, has_tashkil, primary_companion_id, source_citation_ar,"
            " linked_sahih_hadith_id) VALUES(?, %1, ?, ?, ?, '', ?, ?, NULL, ?, ?)")
            .arg(Collection::Riyad));
    auto insertFts =
        db.prepare(QStringLiteral("INSERT INTO hadiths_fts(rowid, matn, sanad) VALUES(?, ?, '')"));
    for (const Prepared &h : hadiths) {
        const QVariant link = sahihLink(h, sahih, t);
        // The same id serves as the rowid of the search table, so a search hit leads straight to
        // its hadith. The search table gets the normalised matn, while hadiths keeps the text as
        // printed.
        const qint64 id = hadithId(h.number);
        insertHadith.exec({id, Collections::bookId(Collection::Riyad, h.book),
                           QString::number(h.number), h.number, h.matn, isVocalised(h.matn) ? 1 : 0,
                           h.citation.isEmpty() ? QVariant() : QVariant(h.citation), link});
        insertFts.exec({id, normalizeArabic(h.matn)});
    }
}

// The sunnah.com numbering as a check on al-Fahl's.
QList<int> jsonDisagreements(const QList<Prepared> &hadiths, const QList<RiyadEntry> &json)
{
    QList<int> out;
    // Holds pointers into the hadiths list, which must not change while the map is in use.
    QHash<int, const Prepared *> byNumber;
    for (const Prepared &h : hadiths)
        byNumber.insert(h.number, &h);
    for (const RiyadEntry &j : json) {
        const Prepared *h = byNumber.value(j.number);
        // A number that the scrape has and the build lacks counts as a disagreement too. The
        // reverse case, a hadith absent from the scrape, is not listed here.
        if (!h || wordSetDice(h->matnWords, normWords(j.text)) < 0.5)
            out.append(j.number);
    }
    return out;
}

void reportLinks(Report &rep, const LinkTally &t)
{
    rep.value(QStringLiteral("takhrij naming al-Bukhari or Muslim"), t.withSahihRefs);
    if (!t.haveSahih) {
        rep.line(QStringLiteral("no al-Bukhari or Muslim rows in the database: nothing linked"));
        return;
    }
    // The share is taken of the hadiths whose takhrij names a Sahih: 1200 links out of 1500 print
    // as "1200 (80.0 %)". With no such hadith it is 0, which avoids a division by zero.
    rep.value(QStringLiteral("links made"),
              QStringLiteral("%1 (%2 %), %3 to al-Bukhari, %4 to Muslim")
                  .arg(t.linked)
                  .arg(t.withSahihRefs ? 100.0 * t.linked / t.withSahihRefs : 0.0, 0, 'f', 1)
                  .arg(t.linkedBukhari)
                  .arg(t.linked - t.linkedBukhari));
    rep.value(QStringLiteral("  to Muslim as Nawawi cites it, the note naming al-Bukhari too (%1)")
                  .arg(t.muslimByNawawi.size()),
              t.muslimByNawawi.join(QLatin1Char(' ')));
    rep.value(QStringLiteral("  on Nawawi's citation and the note's number, texts differing (%1)")
                  .arg(t.onAttribution.size()),
              t.onAttribution.join(QStringLiteral(", ")));
    for (auto it = t.dropped.cbegin(); it != t.dropped.cend(); ++it)
        rep.value(QStringLiteral("links dropped, ") + it.key(),
                  QStringLiteral("%1 (%2)").arg(it.value().size()).arg(compactList(it.value())));
    for (const QString &d : std::as_const(t.droppedDetail))
        rep.line(QStringLiteral("dropped ") + d);
}

} // namespace

void buildRiyad(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Riyad al-Salihin"));
    QElapsedTimer timer;
    timer.start();

    // Reading comes before any write, so a missing main edition stops the step before it has
    // touched the database.
    const RiyadSources src = readSources(ctx);
    Report &rep = ctx.report;
    rep.value(QStringLiteral("al-Fahl entries"), src.fahl.entries.size());
    rep.value(QStringLiteral("Risala entries"), src.risala.entries.size());

    PrepareTally prepared;
    HygieneTally hygiene;
    const QList<Prepared> hadiths = prepareHadiths(src, prepared, hygiene);
    // Numbers from 1 to 1896 that no kept hadith carries, whether absent from the edition or
    // skipped during preparation.
    QList<int> missing;
    {
        QSet<int> seen;
        for (const Prepared &h : hadiths)
            seen.insert(h.number);
        for (int n = 1; n <= kHadithCount; ++n)
            if (!seen.contains(n))
                missing.append(n);
    }

    QMap<int, int> perBook;
    // Books go in before hadiths, whose rows refer to them by id. perBook is filled on the way and
    // read again for the report.
    writeCollectionAndBooks(ctx.db, src.fahl.books, hadiths, &perBook);
    LinkTally links;
    writeHadiths(ctx.db, hadiths, links);
    writeSources(ctx.db, src.haveJson);

    rep.value(QStringLiteral("hadiths written"), hadiths.size());
    rep.value(QStringLiteral("numbers missing"), compactList(missing));
    if (!prepared.duplicates.isEmpty())
        rep.value(QStringLiteral("entries skipped (repeated or out of order)"),
                  compactList(prepared.duplicates));
    for (const RiyadBook &b : src.fahl.books)
        rep.value(QStringLiteral("book %1 %2").arg(b.number).arg(b.title), perBook.value(b.number));
    // The complement of vocalisedFromRisala: together the two account for every hadith written.
    QList<int> fahlWording;
    for (const Prepared &h : hadiths)
        if (!h.vocalisedPrinting)
            fahlWording.append(h.number);
    rep.value(QStringLiteral("wording from the vocalised Risala printing"),
              prepared.vocalisedFromRisala);
    rep.value(QStringLiteral("wording from al-Fahl (no matching Risala text)"),
              compactList(fahlWording));
    rep.value(QStringLiteral("citations moved to source_citation_ar"), prepared.citations);
    rep.value(QStringLiteral("hadiths without a citation found"), compactList(prepared.noCitation));
    reportHygiene(rep, QStringLiteral("riyad"), hygiene);
    if (src.haveJson) {
        const QList<int> differ = jsonDisagreements(hadiths, src.json);
        rep.value(QStringLiteral("hadith-json texts that differ at the same number"),
                  QStringLiteral("%1 (%2)").arg(differ.size()).arg(compactList(differ)));
    }
    reportLinks(rep, links);
    rep.value(QStringLiteral("left unlinked, another hadith's takhrij not borrowed (%1)")
                  .arg(prepared.notBorrowed.size()),
              prepared.notBorrowed.join(QStringLiteral("; ")));
    rep.value(QStringLiteral("time (s)"), QString::number(timer.elapsed() / 1000.0, 'f', 2));
}
