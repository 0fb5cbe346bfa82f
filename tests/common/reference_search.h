#pragma once

#include "core/arabic_norm.h"
#include "data/ornath_db_sql.h"

#include <QList>
#include <QString>

#include <sqlite3.h>

#include <optional>
#include <stdexcept>

// The hadith search written as one plain ranked join over the fourteen columns, run
// through the SQLite C API: what the app's search must agree with row for row, and
// what its speed is measured against. Every column of every row is read.
namespace reference {

class Database
{
public:
    explicit Database(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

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
        sqlite3_stmt *stmt = nullptr;
        const QByteArray &sql = collection ? filtered : all;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const QByteArray q = fts.toUtf8();
        int p = 1;
        sqlite3_bind_text(stmt, p++, q.constData(), int(q.size()), SQLITE_TRANSIENT);
        if (collection)
            sqlite3_bind_int64(stmt, p++, *collection);
        sqlite3_bind_int64(stmt, p, 60);
        QList<qint64> ids;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 1, n = sqlite3_column_count(stmt); c < n; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    sqlite3_column_text(stmt, c);
                else
                    sqlite3_column_int64(stmt, c);
            }
            ids.append(sqlite3_column_int64(stmt, 0));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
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
    sqlite3 *m_db = nullptr;
};

} // namespace reference
