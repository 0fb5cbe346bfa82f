/*
 * Runs SQL text with positional parameters and returns the whole result as rows that own their
 * values. query() takes a prepared statement from the cache or compiles one, binds, steps to the
 * end, copies the values out and puts the statement back. Callers then read a Row by column name,
 * and the typed readers throw rather than convert. The cache is changed without a lock, so only
 * one thread at a time may run queries on a connection.
 */
#include "sqlite.h"

#include "core/errors.h"

namespace sql {

namespace {

[[noreturn]] void typeMismatch(const QString &column, const char *expected, const Value &v)
{
    throw TypeError(QStringLiteral("column \"%1\": expected %2, found %3")
                        .arg(column, QLatin1String(expected), storageClassName(v)));
}

} // namespace

// The case numbers follow the order of the alternatives in Value; reordering that variant means
// changing them here.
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

Row::Row(QSharedPointer<const QStringList> columns, QList<Value> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{}

bool Row::has(const QString &column) const
{
    return m_columns->contains(column);
}

// Finds the column by a linear search; of two columns with the same name the first is returned.
// The reference is valid only as long as the row.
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

// Only a NULL gives nullopt: a missing column still throws, and so does a real such as 3.0.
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
    return m_db.path();
}

// Leaves the statement cache untouched, so it can be called while query() runs on another thread.
void Connection::interrupt() const
{
    m_db.interrupt();
}

Connection Connection::openReadOnly(const QString &path)
{
    Connection c;
    c.m_db = sqlite::Connection::open(path, sqlite::OpenMode::ReadOnly);
    return c;
}

QList<Row> Connection::query(const QString &sqlText, const QList<Param> &params) const
{
    const QByteArray utf8 = sqlText.toUtf8();
    std::string key(utf8.constData(), std::size_t(utf8.size()));
    sqlite::Statement stmt;
    // Taken out of the cache while it runs, so a nested call prepares its own; one that
    // fails is finalised as it leaves.
    if (const auto kept = m_statements.find(key); kept != m_statements.end()) {
        stmt = std::move(kept->second);
        m_statements.erase(kept);
    } else {
        stmt = m_db.prepare(QByteArrayView(utf8));
    }

    // SQLite numbers parameters from 1, so the first list entry binds to ?1 and the fifth to ?5.
    for (int i = 0; i < params.size(); ++i) {
        const Param &p = params.at(i);
        if (const auto *n = std::get_if<qint64>(&p))
            stmt.bind(i + 1, *n);
        else if (const auto *s = std::get_if<QString>(&p))
            stmt.bind(i + 1, *s);
        else
            stmt.bind(i + 1, nullptr);
    }

    const int columnCount = stmt.columnCount();
    auto columns = QSharedPointer<QStringList>::create();
    columns->reserve(columnCount);
    for (int c = 0; c < columnCount; ++c)
        columns->append(stmt.columnName(c));
    QSharedPointer<const QStringList> shared = columns;

    QList<Row> rows;
    while (stmt.step()) {
        QList<Value> values;
        values.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            switch (stmt.type(c)) {
            case sqlite::Type::Integer: values.append(stmt.int64(c)); break;
            case sqlite::Type::Real: values.append(stmt.real(c)); break;
            case sqlite::Type::Text: values.append(stmt.text(c)); break;
            case sqlite::Type::Blob: values.append(stmt.blob(c)); break;
            case sqlite::Type::Null: values.append(std::monostate{}); break;
            }
        }
        rows.append(Row(shared, std::move(values)));
    }
    // Also clears the bindings, so a parameter left unbound in the next run is NULL and not the
    // value from this one.
    stmt.reset();
    // With 32 texts kept, a 33rd empties the whole cache and is then stored alone. A reused text
    // was taken out above, so putting it back doesn't trigger this.
    if (m_statements.size() >= kCachedStatements)
        m_statements.clear();
    m_statements.emplace(std::move(key), std::move(stmt));
    return rows;
}

} // namespace sql
