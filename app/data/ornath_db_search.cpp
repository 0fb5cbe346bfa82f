#include "ornath_db.h"
#include "search_input.h"

#include "core/arabic_norm.h"

#include <QSet>

QList<sql::Row> OrnathDatabase::runHadithFts(const QString &typed,
                                             std::optional<qint64> collectionId, FtsTable table,
                                             qint64 limit) const
{
    const QString query = searchinput::boundSearchText(typed);
    const QString prefixQuery = buildSafeFtsQuery(query, true);
    if (prefixQuery.isEmpty())
        return {};
    QList<sql::Row> rows = _executeHadithFts(prefixQuery, collectionId, table, limit);
    if (rows.isEmpty() && prefixQuery.endsWith(QLatin1Char('*'))) {
        const QString wholeWords = buildSafeFtsQuery(query, false);
        if (!wholeWords.isEmpty())
            rows = _executeHadithFts(wholeWords, collectionId, table, limit);
    }
    return rows;
}

OrnathDatabase::HadithSearch OrnathDatabase::findHadiths(const QString &typed,
                                                         std::optional<qint64> collectionId) const
{
    const QString query = searchinput::boundSearchText(typed);
    HadithSearch out;
    if (buildSafeFtsQuery(query, true).isEmpty())
        return out;
    out.hits = mapHadithRows(runHadithFts(query, collectionId, FtsTable::Words, kSearchLimit));
    out.particleFrom = out.hits.size();
    if (out.hits.size() >= kSearchLimit)
        return out;
    // Every hit of the words as typed is also a hit here; asking for that many more
    // leaves room for 60 after they are skipped. A word beginning finds all that the
    // whole word would, so this attempt needs no retry.
    QSet<qint64> seen;
    for (const HadithRecord &h : std::as_const(out.hits))
        seen.insert(h.id);
    const QList<sql::Row> more =
        _executeHadithFts(buildSafeFtsQuery(query, true), collectionId, FtsTable::Clitic,
                          kSearchLimit + out.hits.size());
    for (const sql::Row &row : more) {
        if (out.hits.size() >= kSearchLimit)
            break;
        if (!seen.contains(row.integer(QStringLiteral("id"))))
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
