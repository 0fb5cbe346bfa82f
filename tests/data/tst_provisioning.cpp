#include "common/fixture_db.h"
#include "core/errors.h"
#include "data/ornath_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Provisioning the working copy into the support directory, and opening it.
class TestProvisioning : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void firstRunCopies();
    void shortCopyIsReplaced_data();
    void shortCopyIsReplaced();
    void oldVersionIsDeleted();
    void leftoverTemporaryIsOverwritten();
    void missingAssetFails();
    void unreadableWorkingCopyFails();
    void failedCacheClosesTheFile();

private:
    std::shared_ptr<OrnathDatabase> provision(QStringList *messages);
    QString target() const
    {
        return QDir(m_support->path()).filePath(OrnathDatabase::kWorkingCopyName);
    }

    QTemporaryDir m_assets;
    QByteArray m_databaseBytes; // the fixture database as SQLite wrote it
    QByteArray m_assetBytes;    // the same, padded to 1.5 MiB
    std::unique_ptr<QTemporaryDir> m_support;
};

static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestProvisioning::initTestCase()
{
    QDir(m_assets.path()).mkpath(QStringLiteral("db"));
    const QString asset = QDir(m_assets.path()).filePath(OrnathDatabase::kAssetPath);
    fixture::build(asset, fixture::fixtureSql());
    // Padded past 1 MiB like the real database, so that a copy once made is kept.
    m_databaseBytes = readAll(asset);
    QVERIFY(m_databaseBytes.size() > 0);
    m_assetBytes = m_databaseBytes;
    m_assetBytes.append(QByteArray(1536 * 1024 - m_assetBytes.size(), '\0'));
    writeFile(asset, m_assetBytes);
}

void TestProvisioning::init()
{
    // A support directory that does not exist yet: provisioning creates it.
    m_support = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_support->path()).removeRecursively());
}

std::shared_ptr<OrnathDatabase> TestProvisioning::provision(QStringList *messages)
{
    QObject context;
    auto future = OrnathDatabase::openFromAssets(
        m_support->path(), m_assets.path(), [messages](const QString &m) { messages->append(m); },
        &context);
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        throw std::runtime_error("provisioning did not finish");
    return future.result();
}

void TestProvisioning::firstRunCopies()
{
    QStringList messages;
    const auto db = provision(&messages);
    QCOMPARE(messages,
             (QStringList{OrnathDatabase::kFirstRunMessage, OrnathDatabase::kOpeningMessage}));
    QCOMPARE(readAll(target()), m_assetBytes);
    QVERIFY(!QFile::exists(target() + u".tmp"_qs));
    QCOMPARE(db->getCollections().size(), 3);

    // Later runs open the copy without the first-run message.
    db->dispose();
    messages.clear();
    provision(&messages);
    QCOMPARE(messages, QStringList{OrnathDatabase::kOpeningMessage});
}

void TestProvisioning::shortCopyIsReplaced_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("one byte short of 1 MiB") << qint64(1048575) << true;
    QTest::newRow("exactly 1 MiB") << qint64(1048576) << false;
    QTest::newRow("larger and different") << qint64(1048576 + 4096) << false;
}

void TestProvisioning::shortCopyIsReplaced()
{
    QFETCH(qint64, size);
    QFETCH(bool, replaced);
    // A valid database padded with zeros: SQLite reads only the pages its header names.
    QByteArray existing = m_databaseBytes;
    existing.replace(QByteArrayLiteral("صحيح البخاري"), QByteArrayLiteral("صحيح البخارى"));
    existing.append(QByteArray(size - existing.size(), '\0'));
    QDir().mkpath(m_support->path());
    writeFile(target(), existing);

    QStringList messages;
    const auto db = provision(&messages);
    QCOMPARE(messages.contains(OrnathDatabase::kFirstRunMessage), replaced);
    QCOMPARE(messages.last(), OrnathDatabase::kOpeningMessage);
    QCOMPARE(readAll(target()) == m_assetBytes, replaced);
    QCOMPARE(db->getCollections().first().titleAr == u"صحيح البخاري"_qs, replaced);
}

void TestProvisioning::oldVersionIsDeleted()
{
    QDir().mkpath(m_support->path());
    const QString old = QDir(m_support->path()).filePath(OrnathDatabase::kOldWorkingCopyName);
    writeFile(old, "old data");
    QStringList messages;
    provision(&messages);
    QVERIFY(!QFile::exists(old));

    writeFile(old, "old data"); // also when no copy is needed
    messages.clear();
    provision(&messages);
    QCOMPARE(messages, QStringList{OrnathDatabase::kOpeningMessage});
    QVERIFY(!QFile::exists(old));
}

void TestProvisioning::leftoverTemporaryIsOverwritten()
{
    QDir().mkpath(m_support->path());
    writeFile(target() + u".tmp"_qs, QByteArray(3 * 1024 * 1024, 'x'));
    QStringList messages;
    const auto db = provision(&messages);
    QCOMPARE(readAll(target()), m_assetBytes);
    QVERIFY(!QFile::exists(target() + u".tmp"_qs));
}

void TestProvisioning::missingAssetFails()
{
    QTemporaryDir emptyAssets;
    QObject context;
    QStringList messages;
    auto future = OrnathDatabase::openFromAssets(
        m_support->path(), emptyAssets.path(), [&](const QString &m) { messages.append(m); },
        &context);
    QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    QVERIFY_THROWS_EXCEPTION(FileError, future.result());
    QCOMPARE(messages, QStringList{OrnathDatabase::kFirstRunMessage});
    QVERIFY(!QFile::exists(target()));
    QVERIFY(!QFile::exists(target() + u".tmp"_qs));
}

void TestProvisioning::unreadableWorkingCopyFails()
{
    QDir().mkpath(m_support->path());
    writeFile(target(), QByteArray(2 * 1024 * 1024, 'x'));
    QStringList messages;
    try {
        provision(&messages);
        QFAIL("a file that is no database opened");
    } catch (const SqliteError &e) {
        QCOMPARE(e.primaryCode(), 26); // SQLITE_NOTADB
    }
}

static int openDescriptorsOn(const QString &path)
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            ++count;
    }
    return count;
}

void TestProvisioning::failedCacheClosesTheFile()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).canonicalPath() + u"/bad.sqlite"_qs;
    fixture::build(
        path, fixture::fixtureSql() + u"UPDATE narrators SET grade_tier = NULL WHERE id = 5;"_qs,
        true);
    QVERIFY_THROWS_EXCEPTION(TypeError, OrnathDatabase::openAtPath(path));
    QCOMPARE(openDescriptorsOn(path), 0);

    // The same check sees a connection that is still open.
    const auto good =
        OrnathDatabase::openAtPath(QDir(m_assets.path()).filePath(OrnathDatabase::kAssetPath));
    QVERIFY(openDescriptorsOn(QDir(m_assets.path()).canonicalPath() + u"/db/ornath.sqlite"_qs) > 0);
}

QTEST_GUILESS_MAIN(TestProvisioning)
#include "tst_provisioning.moc"
