#include "sqlite.h"

#include "core/errors.h"

#include <sqlite3.h>

namespace sql {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void fail(sqlite3 *db, const QString &operation, int rc)
{
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw SqliteError(operation, code, msg);
}

[[noreturn]] void typeMismatch(const QString &column, const char *expected, const Value &v)
{
    throw TypeError(QStringLiteral("column \"%1\": expected %2, found %3")
                        .arg(column, QLatin1String(expected), storageClassName(v)));
}

} // namespace

QString storageClassName(const Value &value)
{
    switch (value.index()) {
    case 0: return QStringLiteral("NULL");
    case 1: return QStringLiteral("integer");
    case 2: return QStringLiteral("real");
    case 3: return QStringLiteral("text");
    default: return QStringLiteral("blob");
    }
}

void ConnectionCloser::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt *stmt) const
{
    sqlite3_finalize(stmt);
}

Row::Row(QSharedPointer<const QStringList> columns, QList<Value> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{}

bool Row::has(const QString &column) const
{
    return m_columns->contains(column);
}

const Value &Row::value(const QString &column) const
{
    const qsizetype i = m_columns->indexOf(column);
    if (i < 0)
        throw TypeError(QStringLiteral("column \"%1\" is missing from the result").arg(column));
    return m_values.at(i);
}

qint64 Row::integer(const QString &column) const
{
    const Value &v = value(column);
    if (const auto *i = std::get_if<qint64>(&v))
        return *i;
    typeMismatch(column, "integer", v);
}

std::optional<qint64> Row::optInteger(const QString &column) const
{
    const Value &v = value(column);
    if (std::holds_alternative<std::monostate>(v))
        return std::nullopt;
    if (const auto *i = std::get_if<qint64>(&v))
        return *i;
    typeMismatch(column, "integer or NULL", v);
}

QString Row::text(const QString &column) const
{
    const Value &v = value(column);
    if (const auto *s = std::get_if<QString>(&v))
        return *s;
    typeMismatch(column, "text", v);
}

std::optional<QString> Row::optText(const QString &column) const
{
    const Value &v = value(column);
    if (std::holds_alternative<std::monostate>(v))
        return std::nullopt;
    if (const auto *s = std::get_if<QString>(&v))
        return *s;
    typeMismatch(column, "text or NULL", v);
}

QString Connection::path() const
{
    return m_db ? QString::fromUtf8(sqlite3_db_filename(m_db.get(), "main")) : QString();
}

void Connection::interrupt() const
{
    if (m_db)
        sqlite3_interrupt(m_db.get());
}

Connection Connection::openReadOnly(const QString &path)
{
    sqlite3 *raw = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, ConnectionCloser> db(raw);
    if (rc != SQLITE_OK) {
        const QString msg =
            raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = raw ? sqlite3_extended_errcode(raw) : rc;
        throw SqliteError(QStringLiteral("opening the database"), code, msg);
    }
    sqlite3_extended_result_codes(raw, 1);
    Connection c;
    c.m_db = std::move(db);
    return c;
}

QList<Row> Connection::query(const QString &sqlText, const QList<Param> &params) const
{
    sqlite3 *db = m_db.get();
    if (!db)
        throw SqliteError(QStringLiteral("running a query"), SQLITE_MISUSE,
                          QStringLiteral("the database is closed"));
    const QByteArray utf8 = sqlText.toUtf8();
    std::string key(utf8.constData(), std::size_t(utf8.size()));
    Statement stmt;
    int rc = SQLITE_OK;
    // Taken out of the cache while it runs, so a nested call prepares its own.
    if (const auto kept = m_statements.find(key); kept != m_statements.end()) {
        stmt = std::move(kept->second);
        m_statements.erase(kept);
    } else {
        sqlite3_stmt *prepared = nullptr;
        rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &prepared, nullptr);
        stmt.reset(prepared);
        if (rc != SQLITE_OK)
            fail(db, QStringLiteral("preparing a query"), rc);
    }
    sqlite3_stmt *raw = stmt.get();

    for (int i = 0; i < params.size(); ++i) {
        const Param &p = params.at(i);
        if (const auto *n = std::get_if<qint64>(&p)) {
            rc = sqlite3_bind_int64(raw, i + 1, *n);
        } else if (const auto *s = std::get_if<QString>(&p)) {
            const QByteArray t = s->toUtf8();
            rc = sqlite3_bind_text(raw, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(raw, i + 1);
        }
        if (rc != SQLITE_OK)
            fail(db, QStringLiteral("binding a parameter"), rc);
    }

    const int columnCount = sqlite3_column_count(raw);
    auto columns = QSharedPointer<QStringList>::create();
    columns->reserve(columnCount);
    for (int c = 0; c < columnCount; ++c)
        columns->append(QString::fromUtf8(sqlite3_column_name(raw, c)));
    QSharedPointer<const QStringList> shared = columns;

    QList<Row> rows;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        QList<Value> values;
        values.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            switch (sqlite3_column_type(raw, c)) {
            case SQLITE_INTEGER: values.append(qint64(sqlite3_column_int64(raw, c))); break;
            case SQLITE_FLOAT: values.append(sqlite3_column_double(raw, c)); break;
            case SQLITE_TEXT: {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(raw, c));
                values.append(QString::fromUtf8(t, sqlite3_column_bytes(raw, c)));
                break;
            }
            case SQLITE_BLOB: {
                const auto *b = static_cast<const char *>(sqlite3_column_blob(raw, c));
                values.append(QByteArray(b, sqlite3_column_bytes(raw, c)));
                break;
            }
            default: values.append(std::monostate{});
            }
        }
        rows.append(Row(shared, std::move(values)));
    }
    if (rc != SQLITE_DONE)
        fail(db, QStringLiteral("running a query"), rc);
    sqlite3_reset(raw);
    sqlite3_clear_bindings(raw);
    if (m_statements.size() >= kCachedStatements)
        m_statements.clear();
    m_statements.emplace(std::move(key), std::move(stmt));
    return rows;
}

} // namespace sql
