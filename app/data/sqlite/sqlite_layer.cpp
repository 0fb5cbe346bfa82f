/*
 * Wraps SQLite's C calls so that handles are released by their owners and failures become
 * SqliteError. Connection::open() yields the handle and prepare() a Statement on it; the caller
 * then binds, steps while step() returns true, reads the columns of that row, and resets before
 * binding again. Failures while preparing, binding or stepping pass through fail(), which takes
 * the details from the connection. Transaction builds on exec().
 */
#include "sqlite_layer.h"

#include <sqlite3.h>

// The low byte of an extended code is its primary code: 517 is 2 * 256 + 5, so the message gives 5
// and 517. Operation and message are filled in by one arg() call, so a %1 inside quoted SQL isn't
// taken for a place marker.
SqliteError::SqliteError(const QString &operation, int extendedCode, const QString &sqliteMessage)
    : std::runtime_error(QStringLiteral("SQLite error %1 (extended %2) while %3: %4")
                             .arg(extendedCode & 0xFF)
                             .arg(extendedCode)
                             .arg(operation, sqliteMessage)
                             .toStdString())
    , m_operation(operation)
    , m_extendedCode(extendedCode)
{}

bool SqliteError::interrupted() const
{
    return primaryCode() == SQLITE_INTERRUPT;
}

SqliteError::~SqliteError() = default;

namespace sqlite {

namespace {

// Must run before another call on the same connection, which could replace the stored error.
[[noreturn]] void fail(sqlite3 *db, const QString &operation, int rc)
{
    // The connection's own code and message are the extended, detailed ones; without a
    // connection only the code returned is known.
    const bool fromDb = db && sqlite3_errcode(db) != SQLITE_OK;
    const int code = fromDb ? sqlite3_extended_errcode(db) : rc;
    const QString message =
        fromDb ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw SqliteError(operation, code, message);
}

QString quoted(QByteArrayView sql)
{
    constexpr qsizetype kShown = 200;
    const QString text = QString::fromUtf8(sql.first(std::min(sql.size(), kShown)));
    return QLatin1Char('"') + text +
           (sql.size() > kShown ? QStringLiteral("…\"") : QStringLiteral("\""));
}

} // namespace

// With statements still unfinalised, close_v2 puts off the real closing until the last of them is
// finalised, so a Statement may outlive its Connection object.
void ConnectionCloser::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt *stmt) const
{
    sqlite3_finalize(stmt);
}

// --- Statement

Statement::Statement(sqlite3 *db, sqlite3_stmt *stmt)
    : m_db(db)
    , m_stmt(stmt)
{}

void Statement::fail(const char *operation, int rc) const
{
    sqlite::fail(m_db, QString::fromLatin1(operation), rc);
}

Statement &Statement::bind(int index, qint64 value)
{
    if (const int rc = sqlite3_bind_int64(m_stmt.get(), index, value); rc != SQLITE_OK)
        fail("binding a parameter", rc);
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    if (const int rc = sqlite3_bind_double(m_stmt.get(), index, value); rc != SQLITE_OK)
        fail("binding a parameter", rc);
    return *this;
}

Statement &Statement::bind(int index, QByteArrayView utf8)
{
    // A null view would bind NULL; an empty text stays a text.
    const char *data = utf8.data() ? utf8.data() : "";
    if (const int rc = sqlite3_bind_text64(m_stmt.get(), index, data, sqlite3_uint64(utf8.size()),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
        rc != SQLITE_OK)
        fail("binding a parameter", rc);
    return *this;
}

// The temporary bytes live until the call returns, by which time SQLite has its copy. A null
// QString binds as an empty text, not as NULL.
Statement &Statement::bind(int index, const QString &value)
{
    return bind(index, QByteArrayView(value.toUtf8()));
}

Statement &Statement::bind(int index, std::nullptr_t)
{
    if (const int rc = sqlite3_bind_null(m_stmt.get(), index); rc != SQLITE_OK)
        fail("binding a parameter", rc);
    return *this;
}

Statement &Statement::bind(int index, const QVariant &value)
{
    if (value.isNull())
        return bind(index, nullptr);
    switch (value.typeId()) {
    case QMetaType::Double: return bind(index, value.toDouble());
    case QMetaType::QString: return bind(index, value.toString());
    default: return bind(index, value.toLongLong());
    }
}

// Once this has returned false, a further call runs the statement again from the start.
bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail("running a query", rc);
}

// Keeps the bindings, unlike reset(), so a repeated insert needs to bind only what changed.
void Statement::run()
{
    step();
    sqlite3_reset(m_stmt.get());
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    sqlite3_clear_bindings(m_stmt.get());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt.get(), column));
}

// Ask for the type before reading the value: a read that converts, such as text() on an integer,
// leaves the reported type undefined.
Type Statement::type(int column) const
{
    switch (sqlite3_column_type(m_stmt.get(), column)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt.get(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt.get(), column);
}

QByteArrayView Statement::utf8(int column) const
{
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count.
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt.get(), column));
    return QByteArrayView(t, sqlite3_column_bytes(m_stmt.get(), column));
}

QString Statement::text(int column) const
{
    return QString::fromUtf8(utf8(column));
}

QByteArray Statement::blob(int column) const
{
    const auto *b = static_cast<const char *>(sqlite3_column_blob(m_stmt.get(), column));
    return QByteArray(b, sqlite3_column_bytes(m_stmt.get(), column));
}

QVariant Statement::value(int column) const
{
    switch (type(column)) {
    case Type::Integer: return int64(column);
    case Type::Real: return real(column);
    case Type::Text: return text(column);
    case Type::Blob: return blob(column);
    case Type::Null: break;
    }
    return {};
}

// --- Connection

Connection Connection::open(const QString &path, OpenMode mode)
{
    int flags = SQLITE_OPEN_READONLY;
    if (mode == OpenMode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == OpenMode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    Connection c;
    // Owned before the check, because SQLite usually hands back a handle even when opening fails;
    // the throw below then closes it, after the message and code were read from it.
    c.m_db.reset(raw);
    if (rc != SQLITE_OK) {
        const QString message =
            raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = raw ? sqlite3_extended_errcode(raw) : rc;
        throw SqliteError(QStringLiteral("opening the database"), code, message);
    }
    sqlite3_extended_result_codes(raw, 1);
    return c;
}

// Used where a closed connection must be an error; path(), interrupt() and lastInsertRowId() give
// an empty string, do nothing or give 0 instead.
void Connection::requireOpen(const char *operation) const
{
    if (!m_db)
        throw SqliteError(QString::fromLatin1(operation), SQLITE_MISUSE,
                          QStringLiteral("the database is closed"));
}

Statement Connection::prepare(QByteArrayView utf8)
{
    requireOpen("preparing a query");
    sqlite3_stmt *raw = nullptr;
    const int rc = sqlite3_prepare_v2(m_db.get(), utf8.data(), int(utf8.size()), &raw, nullptr);
    // Only the first statement in the text is compiled. Blank text succeeds with a null handle,
    // which isValid() reports.
    Statement statement(m_db.get(), raw);
    if (rc != SQLITE_OK)
        fail(m_db.get(), QStringLiteral("preparing ") + quoted(utf8), rc);
    return statement;
}

void Connection::exec(const QString &sql)
{
    requireOpen("running a query");
    const QByteArray utf8 = sql.toUtf8();
    // Statements run in order up to the first failure; those before it stay in effect unless a
    // transaction is open.
    const int rc = sqlite3_exec(m_db.get(), utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(m_db.get(), QStringLiteral("running ") + quoted(utf8), rc);
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db.get()) : 0;
}

QString Connection::path() const
{
    return m_db ? QString::fromUtf8(sqlite3_db_filename(m_db.get(), "main")) : QString();
}

// The caller must keep the connection from being closed meanwhile; QueryWorker does so by calling
// it under its mutex, only while a request is marked as running.
void Connection::interrupt() const
{
    if (m_db)
        sqlite3_interrupt(m_db.get());
}

// --- Transaction

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    // If BEGIN throws, for example inside another transaction, the destructor never runs, so the
    // outer transaction isn't rolled back here.
    m_connection.exec(QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    if (!m_open || !m_connection.isOpen())
        return;
    // An exception leaving a destructor would end the program, so a failed ROLLBACK stops here.
    try {
        m_connection.exec(QStringLiteral("ROLLBACK"));
    } catch (const SqliteError &) {
        // SQLite rolls back by itself after some failures; nothing is left to undo.
    }
}

void Transaction::commit()
{
    m_connection.exec(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeded, so the destructor still attempts a rollback when it
    // failed.
    m_open = false;
}

qint64 memoryUsed()
{
    return sqlite3_memory_used();
}

} // namespace sqlite
