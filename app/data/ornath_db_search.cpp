#include "ornath_db.h"
#include "search_input.h"

#include "core/arabic_norm.h"

QList<HadithRecord> OrnathDatabase::searchHadiths(const QString &typed,
                                                  std::optional<qint64> collectionId) const
{
    const QString query = searchinput::boundSearchText(typed);
    const QString prefixQuery = buildSafeFtsQuery(query, true);
    if (prefixQuery.isEmpty())
        return {};
    QList<sql::Row> rows = _executeHadithFts(prefixQuery, collectionId);
    if (rows.isEmpty() && prefixQuery.endsWith(QLatin1Char('*'))) {
        const QString wholeWords = buildSafeFtsQuery(query, false);
        if (!wholeWords.isEmpty())
            rows = _executeHadithFts(wholeWords, collectionId);
    }
    return mapHadithRows(rows);
}
