/*
 * Reads collections, their books and their hadiths, by page, by id or by printed number. Hadith
 * lookups here share one SELECT, completed by a WHERE tail, and one row mapper, which adds the
 * companion's name from the summaries held in memory. The id range of a collection is queried once
 * and then answered from a cache on the object.
 */
#include "ornath_db.h"
#include "ornath_db_sql.h"

#include <QRegularExpression>

namespace {

// The tail is appended as it stands, so it must start at the WHERE clause and refer to the hadiths
// table as h. It carries question marks for values, which the caller binds in the same order.
QString hadithQuery(const QString &tail)
{
    return QStringLiteral("SELECT ") + kHadithColumnList + QStringLiteral(" FROM hadiths h ") +
           kHadithJoins + tail;
}

} // namespace

HadithRecord OrnathDatabase::_mapHadithRow(const sql::Row &row) const
{
    HadithRecord h;
    h.primaryCompanionId = row.optInteger(QStringLiteral("primary_companion_id"));
    if (h.primaryCompanionId) {
        // The name comes from memory, not from a join. If the id has no summary, the record keeps
        // the id and the name stays unset, so a present id does not guarantee a name.
        const auto it = m_summaries.constFind(*h.primaryCompanionId);
        if (it != m_summaries.constEnd())
            h.primaryCompanionNameAr = it->displayNameAr;
    }
    h.id = row.integer(QStringLiteral("id"));
    h.collectionId = row.integer(QStringLiteral("collection_id"));
    h.collectionSlug = row.text(QStringLiteral("collection_slug"));
    h.collectionTitleAr = row.text(QStringLiteral("collection_title_ar"));
    row.integer(QStringLiteral("book_id"));
    h.bookTitleAr = row.text(QStringLiteral("book_title_ar"));
    h.hadithNumber = row.text(QStringLiteral("hadith_number"));
    row.integer(QStringLiteral("hadith_order"));
    h.sanadAr = row.text(QStringLiteral("sanad_ar"));
    h.matnAr = row.text(QStringLiteral("matn_ar"));
    row.integer(QStringLiteral("has_tashkil"));
    h.sourceCitationAr = row.optText(QStringLiteral("source_citation_ar"));
    h.linkedSahihHadithId = row.optInteger(QStringLiteral("linked_sahih_hadith_id"));
    if (row.has(QStringLiteral("narrator_role")))
        row.optText(QStringLiteral("narrator_role"));
    return h;
}

// Keeps the order of the rows, so sorting is left to each query.
QList<HadithRecord> OrnathDatabase::mapHadithRows(const QList<sql::Row> &rows) const
{
    QList<HadithRecord> out;
    out.reserve(rows.size());
    for (const sql::Row &row : rows)
        out.append(_mapHadithRow(row));
    return out;
}

QList<CollectionInfo> OrnathDatabase::getCollections() const
{
    QList<CollectionInfo> out;
    for (const sql::Row &row : run(QStringLiteral("SELECT * FROM collections ORDER BY id"))) {
        CollectionInfo c;
        c.id = row.integer(QStringLiteral("id"));
        row.text(QStringLiteral("slug"));
        c.titleAr = row.text(QStringLiteral("title_ar"));
        c.authorAr = row.text(QStringLiteral("author_ar"));
        c.authorDeathHijri = row.optInteger(QStringLiteral("author_death_hijri"));
        // The flag is stored as an integer, and only the value 1 counts as true.
        c.hasFullIsnad = row.integer(QStringLiteral("has_full_isnad")) == 1;
        c.hadithCount = row.integer(QStringLiteral("hadith_count"));
        c.bookCount = row.integer(QStringLiteral("book_count"));
        out.append(std::move(c));
    }
    return out;
}

QList<BookInfo> OrnathDatabase::getBooks(qint64 collectionId) const
{
    QList<BookInfo> out;
    const auto rows =
        run(QStringLiteral("SELECT id, collection_id, book_number, title_ar, hadith_count, "
                           "first_hadith_number, last_hadith_number FROM books "
                           "WHERE collection_id = ? ORDER BY book_number"),
            {collectionId});
    for (const sql::Row &row : rows) {
        BookInfo b;
        b.id = row.integer(QStringLiteral("id"));
        row.integer(QStringLiteral("collection_id"));
        b.bookNumber = row.integer(QStringLiteral("book_number"));
        b.titleAr = row.text(QStringLiteral("title_ar"));
        b.hadithCount = row.integer(QStringLiteral("hadith_count"));
        b.firstHadithNumber = row.optText(QStringLiteral("first_hadith_number"));
        b.lastHadithNumber = row.optText(QStringLiteral("last_hadith_number"));
        out.append(std::move(b));
    }
    return out;
}

QList<HadithRecord> OrnathDatabase::getHadithsByBook(qint64 bookId, qint64 offset) const
{
    return mapHadithRows(run(
        hadithQuery(QStringLiteral("WHERE h.book_id = ? ORDER BY h.hadith_order LIMIT ? OFFSET ?")),
        {bookId, kHadithPageSize, offset}));
}

std::optional<HadithRecord> OrnathDatabase::getHadithById(qint64 id) const
{
    const auto rows = run(hadithQuery(QStringLiteral("WHERE h.id = ? LIMIT 1")), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return _mapHadithRow(rows.first());
}

// The result follows collection and hadith order, not the order of ids. An id given twice yields
// one record and an unknown id yields none, so callers must match records by id and not by
// position.
QList<HadithRecord> OrnathDatabase::getHadithsByIds(const QList<qint64> &ids) const
{
    if (ids.isEmpty())
        return {};
    // One question mark per id, so both lists grow together: three ids give ?,?,? and three bound
    // values. The ids themselves never enter the SQL text.
    QStringList placeholders;
    QList<sql::Param> params;
    placeholders.reserve(ids.size());
    params.reserve(ids.size());
    for (qint64 id : ids) {
        placeholders.append(QStringLiteral("?"));
        params.append(id);
    }
    return mapHadithRows(
        run(hadithQuery(QStringLiteral("WHERE h.id IN (") + placeholders.join(QLatin1Char(',')) +
                        QStringLiteral(") ORDER BY h.collection_id, h.hadith_order")),
            params));
}

std::optional<HadithRecord>
OrnathDatabase::getHadithByCollectionAndNumber(qint64 collectionId, const QString &number) const
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The number is compared as text first, so a stored value that is not a plain number can still
    // be found by typing it exactly, a whole range included.
    auto rows = run(
        hadithQuery(QStringLiteral("WHERE h.collection_id = ? AND h.hadith_number = ? LIMIT 1")),
        {collectionId, trimmed});
    // A row that carries several standard numbers stores them as a range, "3759–3760":
    // any number inside it finds the row. Only a number written as the collection
    // writes its own (ASCII digits, no leading zero) is looked for there.
    static const QRegularExpression plainNumber(QStringLiteral("^[1-9][0-9]{0,8}$"));
    // At most nine digits pass the pattern, so the conversion to a 64-bit integer cannot overflow.
    // For 3760 against "3759–3760", the first cast reads the leading digits as 3759, the second
    // starts after the dash and gives 3760, and the number lies between them. If several ranges
    // contain it, the first in hadith order wins.
    if (rows.isEmpty() && plainNumber.match(trimmed).hasMatch()) {
        rows = run(hadithQuery(QStringLiteral(
                       "WHERE h.collection_id = ? AND instr(h.hadith_number, '\u2013') > 0"
                       " AND ? BETWEEN CAST(h.hadith_number AS INTEGER) AND"
                       " CAST(substr(h.hadith_number, instr(h.hadith_number, '\u2013') + 1)"
                       " AS INTEGER) ORDER BY h.hadith_order LIMIT 1")),
                   {collectionId, trimmed.toLongLong()});
    }
    if (rows.isEmpty())
        return std::nullopt;
    return _mapHadithRow(rows.first());
}

// Gives the lowest and highest hadith id of a collection. These are bounds only: the query does
// not establish that every id between them belongs to the collection.
std::optional<std::pair<qint64, qint64>>
OrnathDatabase::collectionIdRange(qint64 collectionId) const
{
    // A kept answer is returned without looking at the table again, so it relies on the
    // collection's hadiths staying as they were when first asked.
    if (const auto kept = m_collectionIdRanges.constFind(collectionId);
        kept != m_collectionIdRanges.cend())
        return *kept;
    const QList<sql::Row> rows =
        run(QStringLiteral("SELECT min(id) AS lo, max(id) AS hi FROM hadiths"
                           " WHERE collection_id = ?"),
            {collectionId});
    std::optional<std::pair<qint64, qint64>> range;
    // An aggregate without GROUP BY returns one row even when nothing matches, with NULL in both
    // columns. Testing lo, not just the row count, is what detects an empty collection.
    if (!rows.isEmpty() && rows.first().optInteger(QStringLiteral("lo")))
        range = std::pair(rows.first().integer(QStringLiteral("lo")),
                          rows.first().integer(QStringLiteral("hi")));
    // An empty result is stored too, so a collection without hadiths is not queried again on each
    // call.
    m_collectionIdRanges.insert(collectionId, range);
    return range;
}
