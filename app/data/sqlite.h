#pragma once

#include "app_export.h"
#include "sqlite_layer.h"

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace sql {

// One result value, in the storage class SQLite gave it.
using Value = std::variant<std::monostate, qint64, double, QString, QByteArray>;

// A positional parameter: integers bind as 64-bit integers, texts as UTF-8.
using Param = std::variant<std::nullptr_t, qint64, QString>;

// One result row, read by column name (the name as the query spells it after AS).
// Every reader checks the storage class and throws TypeError on a mismatch.
class APP_EXPORT Row
{
public:
    Row(QSharedPointer<const QStringList> columns, QList<Value> values);

    bool has(const QString &column) const;
    qint64 integer(const QString &column) const;
    std::optional<qint64> optInteger(const QString &column) const;
    QString text(const QString &column) const;
    std::optional<QString> optText(const QString &column) const;
    const Value &value(const QString &column) const;

private:
    QSharedPointer<const QStringList> m_columns;
    QList<Value> m_values;
};

// A connection: binds and steps each statement to completion within one call. A
// statement that ran to its end is reset and kept for the next call of the same text
// (preparing costs as much as a small search); one that failed is finalised.
class APP_EXPORT Connection
{
public:
    Connection() = default;
    // Opens with flags exactly SQLITE_OPEN_READONLY and switches on extended result
    // codes. Throws SqliteError naming "opening the database"; no handle stays open.
    static Connection openReadOnly(const QString &path);

    QList<Row> query(const QString &sqlText, const QList<Param> &params = {}) const;
    bool isOpen() const { return m_db.isOpen(); }
    void close()
    {
        m_statements.clear();
        m_db.close();
    }
    // The file the connection reads, for a second connection to the same database.
    QString path() const;
    // Ends the statement running on this connection with SQLITE_INTERRUPT; safe to
    // call from another thread.
    void interrupt() const;

private:
    static constexpr std::size_t kCachedStatements = 32;

    mutable sqlite::Connection m_db;
    // After m_db: finalised before the connection closes.
    mutable std::unordered_map<std::string, sqlite::Statement> m_statements;
};

APP_EXPORT QString storageClassName(const Value &value);

} // namespace sql
