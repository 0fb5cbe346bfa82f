#include "ornath_db.h"
#include "ornath_db_sql.h"
#include "search_input.h"

#include "core/arabic_norm.h"

namespace {

// The two attempts of a search as one statement, so each hadith is read once and the
// second attempt costs nothing when the first filled the page. `words`: the 60 best
// hits of the words as typed; `particles`: the best of the rest where the words also
// match with attached particles, as many as there is room for. A word beginning finds
// every hit the whole word would, so neither attempt needs a retry with whole words.
// %1: the filter added to each attempt; %2: the fourteen columns; %3: the joins.
constexpr char16_t kSearchSql[] =
    u"WITH words AS MATERIALIZED ("
    "SELECT f.rowid AS rid, bm25(hadiths_fts, 10.0, 1.0) AS score FROM hadiths_fts f %1"
    "WHERE hadiths_fts MATCH ?1 %4 ORDER BY score LIMIT ?2), "
    "particles AS ("
    "SELECT f.rowid AS rid, bm25(hadiths_clitic_fts, 10.0, 1.0) AS score"
    " FROM hadiths_clitic_fts f %1"
    "WHERE hadiths_clitic_fts MATCH ?1 %4 AND f.rowid NOT IN (SELECT rid FROM words)"
    " ORDER BY score LIMIT ?2 - (SELECT count(*) FROM words)) "
    "SELECT r.particle, %2 FROM (SELECT 0 AS particle, rid, score FROM words"
    " UNION ALL SELECT 1, rid, score FROM particles) r"
    " JOIN hadiths h ON h.id = r.rid %3"
    "ORDER BY r.particle, r.score";

QString searchSql(bool filtered)
{
    // The ids of one collection lie in one range: the index reads only that stretch of
    // each word's list and scores nothing outside it. The collection is still checked,
    // so a file whose collections interleave their ids gets the same rows.
    const QString join =
        filtered ? QStringLiteral("CROSS JOIN hadiths h ON h.id = f.rowid ") : QString();
    const QString where =
        filtered ? QStringLiteral("AND f.rowid >= ?3 AND f.rowid <= ?4 AND h.collection_id = ?5")
                 : QString();
    return QString::fromUtf16(kSearchSql).arg(join, kHadithColumnList, kHadithJoins, where);
}

} // namespace

OrnathDatabase::HadithSearch OrnathDatabase::findHadiths(const QString &typed,
                                                         std::optional<qint64> collectionId) const
{
    HadithSearch out;
    const QString ftsQuery = buildSafeFtsQuery(searchinput::boundSearchText(typed), true);
    if (ftsQuery.isEmpty())
        return out;
    QList<sql::Param> params{ftsQuery, kSearchLimit};
    if (collectionId) {
        const auto range = collectionIdRange(*collectionId);
        if (!range)
            return out;
        params << range->first << range->second << *collectionId;
    }
    static const QString all = searchSql(false);
    static const QString filtered = searchSql(true);
    const QList<sql::Row> rows = run(collectionId ? filtered : all, params);
    out.hits.reserve(rows.size());
    out.particleFrom = rows.size();
    for (const sql::Row &row : rows) {
        if (out.particleFrom == rows.size() && row.integer(QStringLiteral("particle")) == 1)
            out.particleFrom = out.hits.size();
        out.hits.append(_mapHadithRow(row));
    }
    return out;
}

std::shared_ptr<OrnathDatabase>
OrnathDatabase::openReader(const QString &path, const QHash<qint64, NarratorSummary> &summaries)
{
    return std::shared_ptr<OrnathDatabase>(
        new OrnathDatabase(sql::Connection::openReadOnly(path), summaries));
}
