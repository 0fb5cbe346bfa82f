/*
 * Runs the builder's SQL over one SQLite connection. Prepared statements are reused by resetting,
 * binding and running again; the row readers prepare their SQL anew for each call and step through
 * it.
 */
#include "db_writer.h"

DbWriter::Statement::Statement(sqlite::Statement statement)
    : m_statement(std::move(statement))
{}

void DbWriter::Statement::exec(const QVariantList &values)
{
    // SQLite refuses to bind to a statement that was stepped and not reset, so this comes first.
    m_statement.reset();
    for (int i = 0; i < values.size(); ++i)
        m_statement.bind(i + 1, values.at(i));
    m_statement.run();
}

DbWriter::DbWriter(const QString &path)
    : m_connection(sqlite::Connection::open(path, sqlite::OpenMode::Create))
{}

void DbWriter::close()
{
    m_connection.close();
}

void DbWriter::exec(const QString &sql)
{
    m_connection.exec(sql);
}

DbWriter::Statement DbWriter::prepare(const QString &sql)
{
    return Statement(m_connection.prepare(sql));
}

sqlite::Statement DbWriter::query(const QString &sql)
{
    return m_connection.prepare(sql);
}

void DbWriter::forEachRow(const QString &sql, const std::function<void(const QVariantList &)> &row)
{
    sqlite::Statement rows = m_connection.prepare(sql);
    QVariantList values;
    while (rows.step()) {
        // One list serves every row, so a callback that keeps the values must copy them.
        values.clear();
        for (int c = 0, n = rows.columnCount(); c < n; ++c)
            values.append(rows.value(c));
        row(values);
    }
}

QVariant DbWriter::scalar(const QString &sql)
{
    sqlite::Statement rows = m_connection.prepare(sql);
    return rows.step() ? rows.value(0) : QVariant();
}

qint64 DbWriter::lastInsertRowId() const
{
    return m_connection.lastInsertRowId();
}
