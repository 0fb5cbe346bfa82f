#include "db_writer.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw std::runtime_error(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}
} // namespace

DbWriter::Statement::Statement(sqlite3 *db, sqlite3_stmt *stmt)
    : m_db(db)
    , m_stmt(stmt)
{}

DbWriter::Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

DbWriter::Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void DbWriter::Statement::exec(const QVariantList &values)
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, i + 1);
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
        }
        if (rc != SQLITE_OK)
            fail(m_db, QStringLiteral("bind"));
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(m_db, QStringLiteral("step"));
    sqlite3_reset(m_stmt);
}

DbWriter::DbWriter(const QString &path)
{
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error(("cannot create " + path + ": " + msg).toStdString());
    }
}

DbWriter::~DbWriter()
{
    close();
}

void DbWriter::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void DbWriter::exec(const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err);
        sqlite3_free(err);
        throw std::runtime_error(("SQL failed: " + msg + "\n" + sql.left(300)).toStdString());
    }
}

DbWriter::Statement DbWriter::prepare(const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &stmt, nullptr) != SQLITE_OK)
        fail(m_db, "prepare " + sql.left(200));
    return Statement(m_db, stmt);
}

void DbWriter::forEachRow(const QString &sql, const std::function<void(const QVariantList &)> &row)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &stmt, nullptr) != SQLITE_OK)
        fail(m_db, "prepare " + sql.left(200));
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(stmt, sqlite3_finalize);
    int rc;
    QVariantList values;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        values.clear();
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: values.append(qint64(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_TEXT:
                values.append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
                break;
            default: values.append(QVariant());
            }
        }
        row(values);
    }
    if (rc != SQLITE_DONE)
        fail(m_db, "step " + sql.left(200));
}

QVariant DbWriter::scalar(const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &stmt, nullptr) != SQLITE_OK)
        fail(m_db, "prepare " + sql.left(200));
    QVariant out;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: out = qint64(sqlite3_column_int64(stmt, 0)); break;
        case SQLITE_FLOAT: out = sqlite3_column_double(stmt, 0); break;
        case SQLITE_TEXT:
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            break;
        default: break;
        }
    } else if (rc != SQLITE_DONE) {
        sqlite3_finalize(stmt);
        fail(m_db, "step " + sql.left(200));
    }
    sqlite3_finalize(stmt);
    return out;
}

qint64 DbWriter::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}
