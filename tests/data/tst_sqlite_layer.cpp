// The SQLite layer under the app, the builder and the tests: values through bind and
// the typed readers, the result codes its errors carry, and the transaction's rollback.

#include "sqlite_layer.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Works on a database file rather than in memory, because the tests reach the same data through
// separate connections opened in different modes.
class TestSqliteLayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void errorsCarryTheirCodes_data();
    void errorsCarryTheirCodes();
    void transactionCommitsOnlyWhenAsked_data();
    void transactionCommitsOnlyWhenAsked();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("layer.sqlite")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSqliteLayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // QTest calls init before each data row, so each row starts with an empty table. This
    // connection ends with the function, and the tests open their own in the mode they need.
    sqlite::Connection db = sqlite::Connection::open(path(), sqlite::OpenMode::Create);
    db.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)"));
}

void TestSqliteLayer::valuesRoundTrip_data()
{
    QTest::addColumn<QVariant>("bound");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeName");

    // The enum travels through the data table as an int; the switch in the test casts it back.
    const auto type = [](sqlite::Type t) { return int(t); };
    // Past 2^53, where a detour through double would lose the last digit.
    QTest::newRow("large integer")
        << QVariant(qint64(9007199254740993)) << type(sqlite::Type::Integer) << "integer";
    QTest::newRow("negative integer")
        << QVariant(qint64(-42)) << type(sqlite::Type::Integer) << "integer";
    QTest::newRow("real") << QVariant(2.5) << type(sqlite::Type::Real) << "real";
    QTest::newRow("arabic text") << QVariant(QStringLiteral("حدّثنا الحُمَيْدِيُّ"))
                                 << type(sqlite::Type::Text) << "text";
    // A null QString is an empty text, not NULL.
    QTest::newRow("empty text") << QVariant(QString()) << type(sqlite::Type::Text) << "text";
    QTest::newRow("null") << QVariant() << type(sqlite::Type::Null) << "null";
}

void TestSqliteLayer::valuesRoundTrip()
{
    QFETCH(QVariant, bound);
    QFETCH(int, type);
    QFETCH(QString, typeName);

    sqlite::Connection db = sqlite::Connection::open(path(), sqlite::OpenMode::ReadOnly);
    // Both columns use parameter 1, so one bind feeds them, and typeof gives SQLite's own view of
    // the stored type beside the layer's type().
    sqlite::Statement st = db.prepare(QStringLiteral("SELECT ?1, typeof(?1)"));
    for (int round = 0; round < 2; ++round) { // a reset statement runs the same again
        st.bind(1, bound);
        QVERIFY(st.step());
        QCOMPARE(st.columnCount(), 2);
        QCOMPARE(int(st.type(0)), type);
        QCOMPARE(st.text(1), typeName);
        // In Qt 6 a QVariant that holds a null QString is not itself null, so the empty-text row
        // expects false here.
        QCOMPARE(st.isNull(0), bound.isNull());
        QCOMPARE(st.value(0), bound);
        switch (sqlite::Type(type)) {
        case sqlite::Type::Integer: QCOMPARE(st.int64(0), bound.toLongLong()); break;
        case sqlite::Type::Real: QCOMPARE(st.real(0), bound.toDouble()); break;
        case sqlite::Type::Text:
            QCOMPARE(st.text(0), bound.toString());
            QCOMPARE(st.utf8(0), bound.toString().toUtf8());
            break;
        // NULL has no typed reader to compare; isNull and value above cover it.
        default: break;
        }
        QVERIFY(!st.step());
        // SQLite refuses a bind on a statement that has been stepped and not reset, so the second
        // round depends on this.
        st.reset();
    }
}

void TestSqliteLayer::errorsCarryTheirCodes_data()
{
    using Action = std::function<void(const QString &path)>;
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("extendedCode");

    // The actions run after this function has returned, so they capture writer by value.
    const auto writer = [](const QString &path) {
        return sqlite::Connection::open(path, sqlite::OpenMode::ReadWrite);
    };
    QTest::newRow("write on a read-only connection (SQLITE_READONLY)")
        << Action([](const QString &path) {
               sqlite::Connection::open(path, sqlite::OpenMode::ReadOnly)
                   .exec(QStringLiteral("INSERT INTO t (v) VALUES ('x')"));
           })
        << 8;
    QTest::newRow("missing file opened read-only (SQLITE_CANTOPEN)")
        << Action([](const QString &path) {
               // Read-only mode does not create a missing file, so the open itself fails.
               sqlite::Connection::open(path + QStringLiteral(".missing"),
                                        sqlite::OpenMode::ReadOnly);
           })
        << 14;
    QTest::newRow("syntax (SQLITE_ERROR)") << Action([writer](const QString &path) {
        writer(path).prepare(QStringLiteral("SELEC 1"));
    }) << 1;
    QTest::newRow("repeated key (SQLITE_CONSTRAINT_PRIMARYKEY)")
        << Action([writer](const QString &path) {
               // Both rows are in one INSERT, so the second meets the key of the first within the
               // same statement.
               writer(path).exec(QStringLiteral("INSERT INTO t VALUES (1, 'a'), (1, 'b')"));
           })
        << 1555;
    QTest::newRow("NULL in a NOT NULL column, by a statement (SQLITE_CONSTRAINT_NOTNULL)")
        << Action([writer](const QString &path) {
               sqlite::Connection db = writer(path);
               sqlite::Statement st = db.prepare(QStringLiteral("INSERT INTO t (v) VALUES (?)"));
               st.bind(1, nullptr);
               // The constraint is checked when the row is inserted, so the error comes from step
               // and not from the bind before it.
               st.step();
           })
        << 1299;
    QTest::newRow("parameter out of range (SQLITE_RANGE)") << Action([writer](const QString &path) {
        sqlite::Connection db = writer(path);
        // The statement has one parameter and numbering starts at 1, so index 2 is the first one
        // out of range.
        db.prepare(QStringLiteral("SELECT ?")).bind(2, qint64(1));
    }) << 25;
    QTest::newRow("closed connection (SQLITE_MISUSE)") << Action([writer](const QString &path) {
        sqlite::Connection db = writer(path);
        db.close();
        db.prepare(QStringLiteral("SELECT 1"));
    }) << 21;
}

void TestSqliteLayer::errorsCarryTheirCodes()
{
    QFETCH(std::function<void(const QString &)>, action);
    QFETCH(int, extendedCode);
    try {
        action(path());
        QFAIL("no SqliteError");
    } catch (const SqliteError &e) {
        QCOMPARE(e.extendedCode(), extendedCode);
        // The low byte of an extended code is the primary code: 1555 = 6 * 256 + 19 and 1299 = 5 *
        // 256 + 19 both give 19, while codes below 256 such as 14 stay as they are.
        QCOMPARE(e.primaryCode(), extendedCode & 0xFF);
        QVERIFY(!e.operation().isEmpty());
        QVERIFY2(e.message().contains(QStringLiteral("(extended %1)").arg(extendedCode)), e.what());
    }
}

void TestSqliteLayer::transactionCommitsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("commit");
    QTest::addColumn<bool>("throwInside");
    QTest::addColumn<qint64>("rowsAfter");
    // No row sets both flags: the throw comes before the commit, so a commit asked for there would
    // not be reached.
    QTest::newRow("committed") << true << false << qint64(2);
    QTest::newRow("left without commit") << false << false << qint64(0);
    QTest::newRow("left by an exception") << false << true << qint64(0);
}

void TestSqliteLayer::transactionCommitsOnlyWhenAsked()
{
    QFETCH(bool, commit);
    QFETCH(bool, throwInside);
    QFETCH(qint64, rowsAfter);
    sqlite::Connection db = sqlite::Connection::open(path(), sqlite::OpenMode::ReadWrite);
    try {
        // Declared before insert, so on leaving the block the statement is destroyed first and the
        // rollback in the transaction's destructor finds it finished. The try block also ends the
        // transaction before the rows are counted.
        sqlite::Transaction transaction(db);
        sqlite::Statement insert = db.prepare(QStringLiteral("INSERT INTO t (v) VALUES (?)"));
        insert.bind(1, QStringLiteral("a")).run();
        insert.reset();
        insert.bind(1, QStringLiteral("b")).run();
        // Thrown after both inserts, so there are two rows for the rollback to undo.
        if (throwInside)
            throw std::runtime_error("a stage failed");
        if (commit)
            transaction.commit();
    } catch (const std::runtime_error &) {
    }
    // Neither the writing connection nor another one sees what was not committed.
    sqlite::Connection reader = sqlite::Connection::open(path(), sqlite::OpenMode::ReadOnly);
    // A transaction left open would show up here: db would count its own 2 pending rows, while
    // reader, which sees committed data, would count 0.
    for (sqlite::Connection *c : {&db, &reader}) {
        sqlite::Statement count = c->prepare(QStringLiteral("SELECT count(*) FROM t"));
        QVERIFY(count.step());
        QCOMPARE(count.int64(0), rowsAfter);
    }
}

QTEST_GUILESS_MAIN(TestSqliteLayer)
#include "tst_sqlite_layer.moc"
