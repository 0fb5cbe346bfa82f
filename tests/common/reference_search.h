#pragma once

#include "core/arabic_norm.h"
#include "data/ornath_db_sql.h"
#include "sqlite_layer.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// The hadith search written as one plain ranked join over the fourteen columns, run
// as bare prepared statements with typed column reads: what the app's search must agree with row
// for row, and what its speed is measured against. Every column of every row is read.
namespace reference {

class Database
{
public:
    explicit Database(const QString &path)
        : m_db(sqlite::Connection::open(path, sqlite::OpenMode::ReadOnly))
    {}

    QList<qint64> run(const QString &fts, std::optional<qint64> collection) const
    {
        static const QByteArray all =
            (QStringLiteral("SELECT ") + kHadithColumnList +
             QStringLiteral(" FROM hadiths_fts f JOIN hadiths h ON h.id = f.rowid ") +
             kHadithJoins +
             QStringLiteral("WHERE hadiths_fts MATCH ? ORDER BY bm25(hadiths_fts, 10.0, 1.0)"
                            " LIMIT ?"))
                .toUtf8();
        static const QByteArray filtered =
            (QStringLiteral("SELECT ") + kHadithColumnList +
             QStringLiteral(" FROM hadiths_fts f JOIN hadiths h ON h.id = f.rowid ") +
             kHadithJoins +
             QStringLiteral("WHERE hadiths_fts MATCH ? AND h.collection_id = ?"
                            " ORDER BY bm25(hadiths_fts, 10.0, 1.0) LIMIT ?"))
                .toUtf8();
        sqlite::Statement stmt = m_db.prepare(QByteArrayView(collection ? filtered : all));
        int p = 1;
        stmt.bind(p++, fts);
        if (collection)
            stmt.bind(p++, *collection);
        stmt.bind(p, qint64(60));
        QList<qint64> ids;
        while (stmt.step()) {
            for (int c = 1, n = stmt.columnCount(); c < n; ++c) {
                if (stmt.type(c) == sqlite::Type::Text)
                    stmt.utf8(c);
                else
                    stmt.int64(c);
            }
            ids.append(stmt.int64(0));
        }
        return ids;
    }

    // The typed text searched with its last word as a beginning, and once more as
    // whole words when that found nothing.
    QList<qint64> search(const QString &typed, std::optional<qint64> collection) const
    {
        const QString prefix = buildSafeFtsQuery(typed, true);
        if (prefix.isEmpty())
            return {};
        QList<qint64> ids = run(prefix, collection);
        if (ids.isEmpty() && prefix.endsWith(QLatin1Char('*')))
            ids = run(buildSafeFtsQuery(typed, false), collection);
        return ids;
    }

private:
    mutable sqlite::Connection m_db;
};

} // namespace reference
