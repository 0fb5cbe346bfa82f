/*
 * Lists dictionaries, counts their entries by letter, pages through entries and searches them by
 * word. Browsing turns SQL rows straight into records, while a search runs a series of full-text
 * queries, from the typed words to looser forms of them and finally to their likely roots. After
 * the first passes, the headwords and roots already found decide whether the looser ones are still
 * needed. Queries that return entries share one column list and one row mapper, so column aliases
 * must agree between the two.
 */
#include "ornath_db.h"
#include "search_input.h"

#include "core/arabic_norm.h"
#include "core/arabic_roots.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Queries built on this must name dictionary_entries e and dictionaries d, because the prefixes
// are fixed here. The text ends in a space so that a FROM clause can be appended directly.
// _mapDictionaryEntryRow looks the columns up by these names, aliases included.
const QString kEntryColumns = QStringLiteral(
    "SELECT e.id, e.dictionary_id, d.slug AS dictionary_slug, d.title_ar AS dictionary_title_ar, "
    "e.letter_ar, e.headword_ar, e.root_ar, e.definition_ar, e.entry_order ");

// The order in which the letter list is shown; alef is filed as alef with hamza above.
constexpr std::array<char16_t, 28> kAlphabet{
    u'أ', u'ب', u'ت', u'ث', u'ج', u'ح', u'خ', u'د', u'ذ', u'ر', u'ز', u'س', u'ش', u'ص',
    u'ض', u'ط', u'ظ', u'ع', u'غ', u'ف', u'ق', u'ك', u'ل', u'م', u'ن', u'ه', u'و', u'ي'};

// Whether an entry found so far is filed under the searched word itself (its headword
// or root begins with the word, bare or without its particles), rather than only
// mentioning it in its definition.
bool namesTheWord(const QList<DictionaryEntry> &found, const QString &query)
{
    // Each query word contributes itself, its form without clitics and, where a light prefix comes
    // off, that form too. One matching form of one word is enough, so a query of several words
    // passes even if the others name nothing.
    QStringList forms;
    for (const QString &word : queryWords(query)) {
        forms << word << stripArabicClitics(word);
        if (const auto light = OrnathDatabase::_stripLightArabicPrefixes(word))
            forms << *light;
    }
    for (const DictionaryEntry &e : found) {
        QStringList names;
        // A headword may hold several words, and each is compared on its own, so a match need not
        // be at the start of the headword. The root is compared as one piece.
        for (const QString &word : normalizeArabic(e.headwordAr).split(u' ', Qt::SkipEmptyParts))
            names << word << stripArabicClitics(word);
        if (e.rootAr)
            names.append(normalizeArabic(*e.rootAr));
        for (const QString &name : std::as_const(names)) {
            for (const QString &form : std::as_const(forms)) {
                // The match runs one way: the form كتاب accepts the name كتابه, but not the
                // shorter كتب. The length test matters because every string starts with an empty
                // form, and a single letter would match a large share of the headwords.
                if (form.size() >= 2 && name.startsWith(form))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

QList<DictionaryInfo> OrnathDatabase::getDictionaries() const
{
    QList<DictionaryInfo> out;
    for (const sql::Row &row : run(QStringLiteral("SELECT * FROM dictionaries ORDER BY id"))) {
        DictionaryInfo d;
        d.id = row.integer(QStringLiteral("id"));
        d.slug = row.text(QStringLiteral("slug"));
        d.titleAr = row.text(QStringLiteral("title_ar"));
        d.authorAr = row.text(QStringLiteral("author_ar"));
        d.authorDeathHijri = row.optInteger(QStringLiteral("author_death_hijri"));
        d.descriptionAr = row.text(QStringLiteral("description_ar"));
        d.entryCount = row.integer(QStringLiteral("entry_count"));
        out.append(std::move(d));
    }
    return out;
}

// Letters come from grouped rows, so a letter without entries is missing from the result instead
// of appearing with a count of zero.
QList<DictionaryLetterCount>
OrnathDatabase::getDictionaryLetters(std::optional<qint64> dictionaryId) const
{
    const QList<sql::Row> rows =
        dictionaryId
            ? run(QStringLiteral("SELECT letter_ar, COUNT(*) AS cnt FROM dictionary_entries "
                                 "WHERE dictionary_id = ? GROUP BY letter_ar"),
                  {*dictionaryId})
            : run(QStringLiteral("SELECT letter_ar, COUNT(*) AS cnt FROM dictionary_entries "
                                 "GROUP BY letter_ar"));
    // Insertion-ordered: the letters outside the alphabet keep the query's order.
    QList<DictionaryLetterCount> counted;
    // Maps a letter to its position in counted, so the alphabet can be walked in display order
    // without searching the list for each letter.
    QHash<QString, qsizetype> index;
    for (const sql::Row &row : rows) {
        const QString letter = row.text(QStringLiteral("letter_ar"));
        const qint64 count = row.integer(QStringLiteral("cnt"));
        index.insert(letter, counted.size());
        counted.append({letter, count});
    }
    QList<DictionaryLetterCount> out;
    // Marks the positions already copied. If the alphabet yields positions 2 and 0 of three rows,
    // only position 1 is left for the last loop, so no count is lost or listed twice.
    QList<bool> taken(counted.size(), false);
    for (char16_t letter : kAlphabet) {
        const auto it = index.constFind(QString(QChar(letter)));
        if (it == index.constEnd())
            continue;
        out.append(counted.at(*it));
        taken[*it] = true;
    }
    for (qsizetype i = 0; i < counted.size(); ++i) {
        if (!taken.at(i))
            out.append(counted.at(i));
    }
    return out;
}

// Expects the column names set by kEntryColumns. The root is the one field read as optional, so
// users of the record have to test rootAr before using it.
DictionaryEntry OrnathDatabase::_mapDictionaryEntryRow(const sql::Row &row)
{
    DictionaryEntry e;
    e.id = row.integer(QStringLiteral("id"));
    row.integer(QStringLiteral("dictionary_id"));
    e.dictionarySlug = row.text(QStringLiteral("dictionary_slug"));
    e.dictionaryTitleAr = row.text(QStringLiteral("dictionary_title_ar"));
    e.letterAr = row.text(QStringLiteral("letter_ar"));
    e.headwordAr = row.text(QStringLiteral("headword_ar"));
    e.rootAr = row.optText(QStringLiteral("root_ar"));
    e.definitionAr = row.text(QStringLiteral("definition_ar"));
    row.integer(QStringLiteral("entry_order"));
    return e;
}

QList<DictionaryEntry> OrnathDatabase::getDictionaryEntriesByLetter(
    const QString &letter, std::optional<qint64> dictionaryId, qint64 offset) const
{
    const QString from =
        QStringLiteral("FROM dictionary_entries e JOIN dictionaries d ON d.id = e.dictionary_id ");
    // Entry order alone sorts a single dictionary. Across all of them the dictionary id comes
    // first, so paging runs through one dictionary before starting the next. Parameters are
    // positional and must follow the order of the question marks.
    const QList<sql::Row> rows =
        dictionaryId ? run(kEntryColumns + from +
                               QStringLiteral("WHERE e.letter_ar = ? AND e.dictionary_id = ? "
                                              "ORDER BY e.entry_order LIMIT ? OFFSET ?"),
                           {letter, *dictionaryId, kDictionaryLimit, offset})
                     : run(kEntryColumns + from +
                               QStringLiteral(
                                   "WHERE e.letter_ar = ? ORDER BY e.dictionary_id, e.entry_order "
                                   "LIMIT ? OFFSET ?"),
                           {letter, kDictionaryLimit, offset});
    QList<DictionaryEntry> out;
    out.reserve(rows.size());
    for (const sql::Row &row : rows)
        out.append(_mapDictionaryEntryRow(row));
    return out;
}

// Takes a finished full-text expression, not typed text. Rows come back best first, at most
// kDictionaryLimit of them.
QList<sql::Row> OrnathDatabase::_executeDictionaryFts(const QString &ftsQuery,
                                                      std::optional<qint64> dictionaryId) const
{
    // Rank first, then fetch: the sort carries rowids and scores only, and the long
    // definitions are read for the best rows alone. A short prefix matches thousands
    // of entries, whose texts the one-join form would all drag through the sort.
    const QString rank = QStringLiteral("bm25(dictionary_fts, 15.0, 12.0, 1.0)");
    // Closes the parenthesis that both inner selects open. The order is stated again because a
    // join does not promise to keep the order of its subquery. bm25 gives lower numbers to better
    // matches, so ascending order puts the best first.
    const QString outer =
        QStringLiteral(") f JOIN dictionary_entries e ON e.id = f.id "
                       "JOIN dictionaries d ON d.id = e.dictionary_id ORDER BY f.rank");
    // The dictionary filter sits inside the ranked select, before its limit. Applied outside, it
    // would thin out rows already cut to the limit and could return too few although more matches
    // exist.
    if (dictionaryId)
        return run(
            kEntryColumns +
                QStringLiteral("FROM (SELECT x.rowid AS id, %1 AS rank FROM dictionary_fts x "
                               "JOIN dictionary_entries k ON k.id = x.rowid "
                               "WHERE dictionary_fts MATCH ? AND k.dictionary_id = ? "
                               "ORDER BY rank LIMIT ?")
                    .arg(rank) +
                outer,
            {ftsQuery, *dictionaryId, kDictionaryLimit});
    return run(kEntryColumns +
                   QStringLiteral("FROM (SELECT rowid AS id, %1 AS rank FROM dictionary_fts "
                                  "WHERE dictionary_fts MATCH ? ORDER BY rank LIMIT ?")
                       .arg(rank) +
                   outer,
               {ftsQuery, kDictionaryLimit});
}

// Returns nothing both for empty input and when no word changed, so a caller knows that another
// search would repeat the same words. Otherwise all words come back normalised, including those
// that lost no prefix.
std::optional<QString> OrnathDatabase::_stripLightArabicPrefixes(const QString &query)
{
    const QString normalized = normalizeArabic(query);
    if (normalized.isEmpty())
        return std::nullopt;
    static const std::array<QString, 6> articles{QStringLiteral("بال"), QStringLiteral("وال"),
                                                 QStringLiteral("فال"), QStringLiteral("كال"),
                                                 QStringLiteral("لل"),  QStringLiteral("ال")};
    static const QString oneLetter = QStringLiteral("وفبليت");
    QStringList words = normalized.split(QLatin1Char(' '));
    bool changed = false;
    for (QString &word : words) {
        bool stripped = false;
        for (const QString &article : articles) {
            // At least two letters must remain. والكتاب has seven letters, loses the three of وال
            // and becomes كتاب. والي would keep only one, so it stays whole here and falls through
            // to the next rule.
            if (word.startsWith(article) && word.size() - article.size() >= 2) {
                word.remove(0, article.size());
                stripped = true;
                break;
            }
        }
        // A single leading letter goes only if no article was removed and at least three letters
        // remain: وكتب becomes كتب, والي becomes الي, and ولد with its three letters is left
        // alone. The letter may belong to the word itself, so the result is a guess to search
        // with, not a replacement for the query.
        if (!stripped && word.size() >= 4 && oneLetter.contains(word.at(0))) {
            word.remove(0, 1);
            stripped = true;
        }
        changed = changed || stripped;
    }
    if (!changed)
        return std::nullopt;
    return words.join(QLatin1Char(' '));
}

QList<DictionaryEntry> OrnathDatabase::searchDictionary(const QString &typed,
                                                        std::optional<qint64> dictionaryId) const
{
    const QString query = searchinput::boundSearchText(typed);
    const QString first = buildSafeFtsQuery(query, true);
    if (first.isEmpty())
        return {};
    QList<DictionaryEntry> found;
    // Ids already in found. The two must be filled and cleared together; an entry met again in a
    // later pass keeps its earlier place.
    QSet<qint64> seen;
    auto addEntries = [&](QList<DictionaryEntry> entries) {
        for (DictionaryEntry &e : entries) {
            if (!seen.contains(e.id)) {
                seen.insert(e.id);
                found.append(std::move(e));
            }
        }
    };
    auto addRows = [&](const QList<sql::Row> &rows) {
        QList<DictionaryEntry> entries;
        entries.reserve(rows.size());
        for (const sql::Row &row : rows)
            entries.append(_mapDictionaryEntryRow(row));
        addEntries(std::move(entries));
    };
    addRows(_executeDictionaryFts(first, dictionaryId));
    // Only a query ending in a star has a prefix form to give up. When it finds nothing, the same
    // words are tried without prefix matching.
    if (found.isEmpty() && first.endsWith(QLatin1Char('*'))) {
        const QString exact = buildSafeFtsQuery(query, false);
        if (!exact.isEmpty())
            addRows(_executeDictionaryFts(exact, dictionaryId));
    }
    // Kept outside the block so that the fourth query can be compared with it and an identical
    // search is not run twice. It stays empty if this pass is skipped.
    QString third;
    if (found.size() < kDictionaryFallbackBelow) {
        if (const auto stripped = _stripLightArabicPrefixes(query)) {
            third = buildSafeFtsQuery(*stripped, true);
            if (!third.isEmpty() && third != first)
                addRows(_executeDictionaryFts(third, dictionaryId));
        }
    }
    // Beyond these, when nothing found so far is filed under the word itself (only
    // passing mentions inside definitions): the word without its particles and
    // pronouns, then the entries of its likely roots, which go first.
    if (namesTheWord(found, query))
        return found.size() > kDictionaryLimit ? found.mid(0, kDictionaryLimit) : found;
    if (found.size() < kDictionaryFallbackBelow) {
        const QString fourth = buildSafeFtsQuery(_stripArabicClitics(query), true);
        if (!fourth.isEmpty() && fourth != first && fourth != third)
            addRows(_executeDictionaryFts(fourth, dictionaryId));
    }
    // Tested again because the fourth pass may have brought in an entry filed under the word.
    if (!namesTheWord(found, query)) {
        QList<DictionaryEntry> mentions = std::move(found);
        found.clear();
        // Without clearing the ids, addEntries would refuse the set-aside mentions when they are
        // added back, and they would vanish from the result. An entry found by root and by mention
        // now takes the root's place.
        seen.clear();
        addEntries(_searchDictionaryRoots(query, dictionaryId));
        addEntries(std::move(mentions));
    }
    // Each pass can add up to the limit, so the total can exceed it. Cutting after the reordering
    // drops mentions from the tail before any root entry.
    if (found.size() > kDictionaryLimit)
        found.resize(kDictionaryLimit);
    return found;
}

QString OrnathDatabase::_stripArabicClitics(const QString &query)
{
    QStringList stems;
    for (const QString &word : queryWords(query))
        stems.append(stripArabicClitics(word));
    return stems.join(QLatin1Char(' '));
}

QList<DictionaryEntry>
OrnathDatabase::_searchDictionaryRoots(const QString &query,
                                       std::optional<qint64> dictionaryId) const
{
    // The position in this list is the rank used below: roots of earlier words come first, in the
    // order likelyArabicRoots gives them, and a repeated root keeps its first position.
    QStringList roots;
    for (const QString &word : queryWords(query)) {
        for (const QString &root : likelyArabicRoots(word)) {
            if (!roots.contains(root))
                roots.append(root);
        }
    }
    if (roots.isEmpty())
        return {};
    // The candidates are normalised Arabic letters only, so they stand bare in the query.
    const QString ftsQuery =
        QStringLiteral("{headword root} : (") + roots.join(QStringLiteral(" OR ")) + u')';
    QList<DictionaryEntry> entries;
    for (const sql::Row &row : _executeDictionaryFts(ftsQuery, dictionaryId))
        entries.append(_mapDictionaryEntryRow(row));
    // The likeliest root first, whatever the full-text rank says.
    auto rank = [&](const DictionaryEntry &e) {
        // The list size stands for no match and sorts last. With three roots, an entry whose
        // headword equals the second and whose root equals the first gets 0, and one that equals
        // none gets 3.
        qsizetype best = roots.size();
        QStringList forms = normalizeArabic(e.headwordAr).split(u' ', Qt::SkipEmptyParts);
        if (e.rootAr)
            forms.append(normalizeArabic(*e.rootAr));
        for (const QString &form : std::as_const(forms)) {
            const qsizetype at = roots.indexOf(form);
            if (at >= 0 && at < best)
                best = at;
        }
        return best;
    };
    // A stable sort keeps the full-text order among entries of equal rank.
    std::stable_sort(
        entries.begin(), entries.end(),
        [&](const DictionaryEntry &a, const DictionaryEntry &b) { return rank(a) < rank(b); });
    return entries;
}
