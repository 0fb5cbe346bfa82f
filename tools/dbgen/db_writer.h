#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A small read-write SQLite wrapper for the builder. Every failure throws
// std::runtime_error with SQLite's message.
class DbWriter
{
public:
    class Statement
    {
    public:
        Statement(sqlite3 *db, sqlite3_stmt *stmt);
        Statement(Statement &&) noexcept;
        Statement &operator=(Statement &&) = delete;
        ~Statement();

        // Binds the values in order (QVariant: null, integer, double or text), runs the
        // statement once and resets it for the next call.
        void exec(const QVariantList &values);

    private:
        sqlite3 *m_db;
        sqlite3_stmt *m_stmt;
    };

    explicit DbWriter(const QString &path);
    ~DbWriter();

    void exec(const QString &sql);
    Statement prepare(const QString &sql);
    // The first column of the first row, or a null QVariant.
    QVariant scalar(const QString &sql);
    // Calls `row` with the values of each result row (integers and texts; NULL as a
    // null QVariant).
    void forEachRow(const QString &sql, const std::function<void(const QVariantList &)> &row);
    qint64 lastInsertRowId() const;
    void close();

private:
    sqlite3 *m_db = nullptr;
};
