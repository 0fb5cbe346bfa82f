#pragma once

#include "sqlite_layer.h"

#include <QString>
#include <QVariant>

#include <functional>

// The builder's read-write connection: a few conveniences over the SQLite layer for
// writing rows from QVariant lists. Every failure throws SqliteError.
class DbWriter
{
public:
    class Statement
    {
    public:
        explicit Statement(sqlite::Statement statement);

        // Binds the values in order (QVariant: null, integer, double or text), runs the
        // statement once and resets it for the next call.
        void exec(const QVariantList &values);

    private:
        sqlite::Statement m_statement;
    };

    // Creates the file when it does not exist.
    explicit DbWriter(const QString &path);

    void exec(const QString &sql);
    Statement prepare(const QString &sql);
    // A statement to step through its rows with typed column reads.
    sqlite::Statement query(const QString &sql);
    // The first column of the first row, or a null QVariant.
    QVariant scalar(const QString &sql);
    // Calls `row` with the values of each result row (NULL as a null QVariant).
    void forEachRow(const QString &sql, const std::function<void(const QVariantList &)> &row);
    qint64 lastInsertRowId() const;
    sqlite::Connection &connection() { return m_connection; }
    void close();

private:
    sqlite::Connection m_connection;
};
