#pragma once

// The one way this project talks to SQLite: the app, the database builder, the tests
// and the benchmarks all go through these few types. sqlite3.h stays out of here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// Visible even inside the App library, which hides its own symbols: programs linking
// App use its copy of the layer and catch the SqliteError it throws.
#define SQLITE_LAYER_API __attribute__((visibility("default")))

// An error reported by SQLite, with its primary and extended result codes.
class SQLITE_LAYER_API SqliteError : public std::runtime_error
{
public:
    SqliteError(const QString &operation, int extendedCode, const QString &sqliteMessage);
    ~SqliteError() override;
    int primaryCode() const { return m_extendedCode & 0xFF; }
    int extendedCode() const { return m_extendedCode; }
    // The statement was stopped by Connection::interrupt().
    bool interrupted() const;
    QString operation() const { return m_operation; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_operation;
    int m_extendedCode;
};

namespace sqlite {

enum class OpenMode {
    ReadOnly,
    ReadWrite,
    // Read-write, and the file is created when it does not exist.
    Create,
};

// The storage class of a value in a result row.
enum class Type { Null, Integer, Real, Text, Blob };

struct SQLITE_LAYER_API ConnectionCloser
{
    void operator()(sqlite3 *db) const;
};

struct SQLITE_LAYER_API StatementFinalizer
{
    void operator()(sqlite3_stmt *stmt) const;
};

// A prepared statement, finalised when it goes (also after a failed step). Parameters
// are numbered from 1, columns from 0. Move-only.
class SQLITE_LAYER_API Statement
{
public:
    Statement() = default;

    Statement &bind(int index, qint64 value);
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, double value);
    // Text is bound as UTF-8 and copied, so the argument may go at once.
    Statement &bind(int index, const QString &value);
    Statement &bind(int index, QByteArrayView utf8);
    Statement &bind(int index, std::nullptr_t);
    // Null, double, text or else a 64-bit integer, by the variant's type.
    Statement &bind(int index, const QVariant &value);

    // Runs to the next row: true with a row to read, false when done; a failure
    // throws SqliteError.
    bool step();
    // Steps once more, for a statement that returns no rows, then rewinds.
    void run();
    // Rewinds to run again and clears the bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    Type type(int column) const;
    bool isNull(int column) const { return type(column) == Type::Null; }
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // The column's text as SQLite holds it, valid until the next step or reset.
    QByteArrayView utf8(int column) const;
    QByteArray blob(int column) const;
    // The value in its own storage class (NULL as a null QVariant).
    QVariant value(int column) const;

    bool isValid() const { return bool(m_stmt); }

private:
    friend class Connection;
    Statement(sqlite3 *db, sqlite3_stmt *stmt);
    [[noreturn]] void fail(const char *operation, int rc) const;

    sqlite3 *m_db = nullptr;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> m_stmt;
};

// A connection to one database file, closed when it goes. Extended result codes are on.
class SQLITE_LAYER_API Connection
{
public:
    Connection() = default;
    // Throws SqliteError naming "opening the database"; no handle stays open.
    static Connection open(const QString &path, OpenMode mode);

    Statement prepare(QByteArrayView utf8);
    Statement prepare(const QString &sql) { return prepare(QByteArrayView(sql.toUtf8())); }
    // Runs one or more statements that return no rows.
    void exec(const QString &sql);

    qint64 lastInsertRowId() const;
    // The file the connection reads, for a second connection to the same database.
    QString path() const;
    // Ends the statement running on this connection with SQLITE_INTERRUPT; safe to
    // call from another thread.
    void interrupt() const;
    bool isOpen() const { return bool(m_db); }
    void close() { m_db.reset(); }

private:
    void requireOpen(const char *operation) const;

    std::unique_ptr<sqlite3, ConnectionCloser> m_db;
};

// BEGIN on creation; COMMIT only when asked, so leaving the scope by an exception
// rolls everything back.
class SQLITE_LAYER_API Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_open = true;
};

// Bytes held by SQLite's allocator in this process.
SQLITE_LAYER_API qint64 memoryUsed();

} // namespace sqlite
