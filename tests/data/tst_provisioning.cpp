/*
 * Checks how OrnathDatabase::openFromAssets copies a database asset into a support directory and
 * opens it, judging each run by the files it leaves and the progress messages it sends.
 * initTestCase builds one padded asset for the whole run, and init gives each test a support path
 * that does not exist, so a test that plants files there creates the directory first. Cases
 * expected to succeed go through provision; the failing ones wait on the future themselves and
 * inspect the exception. The program is also its own child process: main hands over to
 * provisionOnce when started with --provision, and the concurrency test depends on that.
 */
#include "common/fixture_db.h"
#include "common/write_faults.h"
#include "core/errors.h"
#include "data/ornath_db.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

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
    void damagedCopyIsReplaced_data();
    void damagedCopyIsReplaced();
    void damagedAssetFailsAfterOneCopy();
    void failedCopyNamesTheReason_data();
    void failedCopyNamesTheReason();
    void concurrentStartsEachOpenACompleteCopy();
    void failedCacheClosesTheFile();

private:
    std::shared_ptr<OrnathDatabase> provision(QStringList *messages);
    // Worked out from m_support on each call, so it follows the new directory that init puts in
    // place, also when the concurrency test calls init between its rounds.
    QString target() const
    {
        return QDir(m_support->path()).filePath(OrnathDatabase::kWorkingCopyName);
    }

    QTemporaryDir m_assets;
    QByteArray m_databaseBytes; // the fixture database as SQLite wrote it
    QByteArray m_assetBytes;    // the same, padded to 1.5 MiB
    // Replaced by init; destroying the old object removes what the previous test left on disk.
    std::unique_ptr<QTemporaryDir> m_support;
};

static void writeFile(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates an existing file, and the data is flushed when f goes out of scope, so a
    // caller can read the file back as soon as this returns.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static QByteArray readAll(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a caller that
    // needs real content has to check the size, as initTestCase does.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestProvisioning::initTestCase()
{
    // SQLite creates a missing file but not a missing directory, so the asset's subdirectory has
    // to be there before the build.
    QDir(m_assets.path()).mkpath(QStringLiteral("db"));
    const QString asset = QDir(m_assets.path()).filePath(OrnathDatabase::kAssetPath);
    fixture::build(asset, fixture::fixtureSql());
    // Padded past 1 MiB like the real database, so that a copy once made is kept.
    m_databaseBytes = readAll(asset);
    QVERIFY(m_databaseBytes.size() > 0);
    m_assetBytes = m_databaseBytes;
    // The pad is the difference to 1536 * 1024 = 1572864 bytes, so the fixture has to stay smaller
    // than that: a database of 100000 bytes would get 1472864 zeros. m_databaseBytes keeps the
    // unpadded form for tests that pad to other lengths.
    m_assetBytes.append(QByteArray(1536 * 1024 - m_assetBytes.size(), '\0'));
    writeFile(asset, m_assetBytes);
}

void TestProvisioning::init()
{
    // A support directory that does not exist yet: provisioning creates it.
    m_support = std::make_unique<QTemporaryDir>();
    // QTemporaryDir creates its directory at once; removing it keeps the unique path and leaves
    // the creation to the code under test.
    QVERIFY(QDir(m_support->path()).removeRecursively());
}

// Waits for the asynchronous open and returns the database, or rethrows from future.result()
// whatever the open failed with. The callback appends to the caller's list, and context is
// declared before the future so that it outlives it.
std::shared_ptr<OrnathDatabase> TestProvisioning::provision(QStringList *messages)
{
    QObject context;
    auto future = OrnathDatabase::openFromAssets(
        m_support->path(), m_assets.path(), [messages](const QString &m) { messages->append(m); },
        &context);
    // qWaitFor keeps the event loop running while it waits, which a blocking wait on the future
    // would not. A timeout is thrown because QVERIFY contains a plain return and does not compile
    // in a function that returns a value.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        throw std::runtime_error("provisioning did not finish");
    return future.result();
}

void TestProvisioning::firstRunCopies()
{
    QStringList messages;
    const auto db = provision(&messages);
    // Comparing the whole list fixes the order of the messages and also rejects an extra one.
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
    // For a copy that opens properly, length alone decides. The limit is 1 MiB = 1048576 bytes:
    // 1048575 is replaced and 1048576 is kept, and so is a longer copy whose content differs from
    // the asset.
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
    // Changes the last letter of a title, so that the title read back later tells which file was
    // opened. Both letters take two bytes in UTF-8, so record lengths and page layout stay valid.
    existing.replace(QByteArrayLiteral("صحيح البخاري"), QByteArrayLiteral("صحيح البخارى"));
    existing.append(QByteArray(size - existing.size(), '\0'));
    QDir().mkpath(m_support->path());
    writeFile(target(), existing);

    QStringList messages;
    const auto db = provision(&messages);
    QCOMPARE(messages.contains(OrnathDatabase::kFirstRunMessage), replaced);
    QCOMPARE(messages.last(), OrnathDatabase::kOpeningMessage);
    // One comparison covers both outcomes: the file must equal the asset when it was replaced and
    // must differ from it when it was kept.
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
    // The lone opening message shows that this run copied nothing, so the deletion of the old file
    // does not hang on a copy being made.
    QCOMPARE(messages, QStringList{OrnathDatabase::kOpeningMessage});
    QVERIFY(!QFile::exists(old));
}

void TestProvisioning::leftoverTemporaryIsOverwritten()
{
    QDir().mkpath(m_support->path());
    // Left by a copy that was cut off an hour ago, in this version's naming and the old one.
    for (const QString &name : {u".tmp"_qs, u".a1b2c3.tmp"_qs}) {
        // At 3 MiB the leftover is twice as long as the 1.5 MiB asset, so writing over it without
        // truncating would leave x bytes at the end of the copy.
        writeFile(target() + name, QByteArray(3 * 1024 * 1024, 'x'));
        QFile file(target() + name);
        // setFileTime needs an open file. The content was written and closed before this, because
        // a later write would set the modification time to now again.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    }
    QStringList messages;
    const auto db = provision(&messages);
    QCOMPARE(readAll(target()), m_assetBytes);
    // Both leftovers must be gone, the one under the present temporary name as well as the one
    // with an extra part in its name.
    QCOMPARE(QDir(m_support->path()).entryList(QDir::Files),
             QStringList{OrnathDatabase::kWorkingCopyName});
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
    // The exception is stored in the future and result() rethrows it with its own type, which is
    // what lets the test tell a file error from a database error.
    QVERIFY_THROWS_EXCEPTION(FileError, future.result());
    // The opening message is missing because the failure comes while copying, before an open is
    // tried.
    QCOMPARE(messages, QStringList{OrnathDatabase::kFirstRunMessage});
    QVERIFY(!QFile::exists(target()));
    QVERIFY(!QFile::exists(target() + u".tmp"_qs));
}

// The fixture database grown past 1 MiB with real pages, so that cutting it at 1 MiB or
// more loses pages that its header counts.
static QByteArray largeDatabase(const QString &changeAfter = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.sqlite"_qs);
    // A single blob of 2000000 bytes takes the file past 1 MiB = 1048576 bytes. It is random, so
    // two calls give different files.
    fixture::build(path, fixture::fixtureSql() +
                             u"CREATE TABLE ballast(b BLOB);"
                             "INSERT INTO ballast VALUES (randomblob(2000000));"_qs);
    // Applied to the finished large file, so the result differs from a good copy in its schema
    // while its length stays above the limit for short copies.
    if (!changeAfter.isEmpty())
        fixture::Writer(path).exec(changeAfter);
    return readAll(path);
}

static QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run. The array starts uninitialised and is
    // filled in 4-byte words, so size must be a multiple of 4: 2 MiB is 524288 words.
    QRandomGenerator generator(14);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// The database as a crash in the middle of a transaction leaves it: pages already changed
// on disk and the journal that would undo them, which a read-only connection cannot play.
// The change is larger than the page cache, so the journal is synced and pages written.
static std::pair<QByteArray, QByteArray> interruptedWrite(const QString &path)
{
    sqlite::Connection db = sqlite::Connection::open(path, sqlite::OpenMode::ReadWrite);
    // DELETE mode keeps the undo data in a -journal file beside the database. The one-page cache
    // forces changed pages out to the file before any commit.
    db.exec(u"PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1"_qs);
    std::pair<QByteArray, QByteArray> files;
    {
        sqlite::Transaction change(db);
        db.exec(u"UPDATE ballast SET b = randomblob(2000000)"_qs);
        // Both files must be read while the transaction is open: leaving this scope without a
        // commit rolls back, which restores the pages and removes the journal.
        files = {readAll(path), readAll(path + u"-journal"_qs)};
    }
    return files;
}

void TestProvisioning::damagedCopyIsReplaced_data()
{
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QByteArray>("journal");
    // The copies in these rows are longer than 1 MiB, so the length check passes them and the
    // damage has to be noticed when the copy is opened.
    const QByteArray large = largeDatabase();
    // 1200 * 1024 = 1228800 bytes: above the limit of 1048576, but well short of the more than
    // 2000000 bytes whose pages the header counts.
    QTest::newRow("cut short") << large.left(1200 * 1024) << QByteArray();
    QTest::newRow("random bytes") << randomBytes(2 * 1024 * 1024) << QByteArray();
    QTest::newRow("not a database") << QByteArray(2 * 1024 * 1024, 'x') << QByteArray();
    QTest::newRow("other schema")
        << largeDatabase(u"DROP TABLE narrators; CREATE TABLE narrators(id INTEGER);"_qs)
        << QByteArray();
    QTest::newRow("missing column")
        << largeDatabase(u"ALTER TABLE books DROP COLUMN last_hadith_number;"_qs) << QByteArray();
    QTest::newRow("missing full-text table")
        << largeDatabase(u"DROP TABLE dictionary_fts;"_qs) << QByteArray();

    QTemporaryDir dir;
    const QString path = dir.filePath(u"interrupted.sqlite"_qs);
    writeFile(path, large);
    const auto [interrupted, journal] = interruptedWrite(path);
    // SQLite does not play back a journal whose first byte is zero, so without this check the row
    // could pass with a journal that has no effect.
    QVERIFY(journal.size() > 8 && journal.at(0) != 0); // a journal SQLite would play back
    QTest::newRow("stale journal") << interrupted << journal;
}

void TestProvisioning::damagedCopyIsReplaced()
{
    QFETCH(QByteArray, copy);
    QFETCH(QByteArray, journal);
    QDir().mkpath(m_support->path());
    writeFile(target(), copy);
    if (!journal.isEmpty())
        writeFile(target() + u"-journal"_qs, journal);

    QStringList messages;
    const auto db = provision(&messages);
    // The first opening message belongs to the attempt on the damaged copy; the replacement then
    // announces itself as a first run does and is opened in turn.
    QCOMPARE(messages,
             (QStringList{OrnathDatabase::kOpeningMessage, OrnathDatabase::kFirstRunMessage,
                          OrnathDatabase::kOpeningMessage}));
    QCOMPARE(readAll(target()), m_assetBytes);
    // SQLite finds a journal by the database's name, so one left here would be applied to the
    // fresh copy and put old pages into it.
    QVERIFY(!QFile::exists(target() + u"-journal"_qs));
    // Set aside, not deleted.
    QCOMPARE(readAll(target() + u".damaged"_qs), copy);
    QCOMPARE(db->getCollections().size(), 3);
    QCOMPARE(db->searchHadiths(u"الأعمال بالنيات"_qs).size(), 2);
}

void TestProvisioning::damagedAssetFailsAfterOneCopy()
{
    QTemporaryDir badAssets;
    QDir(badAssets.path()).mkpath(u"db"_qs);
    writeFile(QDir(badAssets.path()).filePath(OrnathDatabase::kAssetPath),
              randomBytes(2 * 1024 * 1024));
    QDir().mkpath(m_support->path());
    writeFile(target(), randomBytes(3 * 1024 * 1024));

    QObject context;
    QStringList messages;
    auto future = OrnathDatabase::openFromAssets(
        m_support->path(), badAssets.path(), [&](const QString &m) { messages.append(m); },
        &context);
    QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    // The error comes from SQLite and not from the file layer, because the copying itself succeeds
    // and the copied bytes then fail to open.
    QVERIFY_THROWS_EXCEPTION(SqliteError, future.result());
    // A single first-run message between two opening ones means that the failure of the fresh copy
    // ends the attempt instead of starting another copy.
    QCOMPARE(messages,
             (QStringList{OrnathDatabase::kOpeningMessage, OrnathDatabase::kFirstRunMessage,
                          OrnathDatabase::kOpeningMessage}));
}

void TestProvisioning::failedCopyNamesTheReason_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Both reasons are the C library's texts for EFBIG and ENOSPC, so the message has to carry the
    // system's error and not just say that the copy failed.
    QTest::newRow("file-size limit") << u"limit"_qs << u"File too large"_qs;
    QTest::newRow("full disk") << u"full"_qs << u"No space left on device"_qs;
}

void TestProvisioning::failedCopyNamesTheReason()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    std::unique_ptr<faults::WriteFault> writeFault;
    if (fault == u"full") {
        // Room for a short working copy, not for the whole database.
        auto disk = std::make_unique<faults::FullDisk>(m_support->path(), "size=1m");
        if (!disk->mounted())
            QSKIP("mounting a small file system needs root");
        writeFault = std::move(disk);
    } else {
        // 512 * 1024 = 524288 bytes is a third of the 1572864-byte asset, so the copy breaks off
        // part way, while the 5-byte file planted below still fits.
        writeFault = std::make_unique<faults::FileSizeLimit>(m_support->path(), 512 * 1024);
        QDir().mkpath(m_support->path());
        writeFault->engage();
    }
    // A short copy from an earlier attempt stays until a complete one replaces it.
    writeFile(target(), "short");

    QObject context;
    QStringList messages;
    auto future = OrnathDatabase::openFromAssets(
        m_support->path(), m_assets.path(), [&](const QString &m) { messages.append(m); },
        &context);
    QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    // Lifted once the work is done, so that the fault bears on the copy and not on the checks that
    // follow.
    writeFault->lift();
    try {
        future.result();
        QFAIL("the copy succeeded");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    QCOMPARE(readAll(target()), QByteArray("short"));
    // The partial temporary of the failed attempt must be cleaned up too, leaving the short copy
    // as the sole file.
    QCOMPARE(QDir(m_support->path()).entryList(QDir::Files),
             QStringList{OrnathDatabase::kWorkingCopyName});
}

// Several starts at once on a fresh profile, each a process of its own (this program,
// run with --provision): every one opens a complete copy and none leaves a temporary.
void TestProvisioning::concurrentStartsEachOpenACompleteCopy()
{
    // Large enough that the copies overlap in time.
    QTemporaryDir assets;
    QDir(assets.path()).mkpath(u"db"_qs);
    QByteArray large = m_databaseBytes;
    // These bytes lie past the pages the header counts, so SQLite ignores them. Being random, they
    // make a lost or misplaced block show up in the byte comparison, which a run of zeros would
    // hide.
    large.append(randomBytes(16 * 1024 * 1024));
    writeFile(QDir(assets.path()).filePath(OrnathDatabase::kAssetPath), large);

    for (int round = 0; round < 3; ++round) {
        // QTest runs init once for the test, so each round calls it again to get a support
        // directory that does not exist yet.
        init();
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 4; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            // provisionOnce prints its reason to stderr; merging the channels lets the readAll
            // below put it into the failure message.
            starts.back()->setProcessChannelMode(QProcess::MergedChannels);
            starts.back()->start(QCoreApplication::applicationFilePath(),
                                 {u"--provision"_qs, m_support->path(), assets.path()});
        }
        // The waiting starts after all four processes have been launched, since waiting inside the
        // first loop would run them one after another.
        for (auto &start : starts) {
            QVERIFY(start->waitForFinished(60000));
            QVERIFY2(start->exitCode() == 0, start->readAll().constData());
        }
        QVERIFY(readAll(target()) == large);
        QCOMPARE(QDir(m_support->path()).entryList(QDir::Files),
                 QStringList{OrnathDatabase::kWorkingCopyName});
    }
}

static int openDescriptorsOn(const QString &path)
{
    // Counts this process's descriptors by resolving the links under /proc/self/fd. The kernel
    // records resolved paths, so path must be canonical. Without /proc the list is empty and the
    // count is 0, which is why the test also checks that an open file is counted.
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
    // The NULL sits in the data and the file itself is a valid database, so the failure comes when
    // a connection is already open, and that connection must be closed on the way out.
    QVERIFY_THROWS_EXCEPTION(TypeError, OrnathDatabase::openAtPath(path));
    QCOMPARE(openDescriptorsOn(path), 0);

    // The same check sees a connection that is still open.
    const auto good =
        OrnathDatabase::openAtPath(QDir(m_assets.path()).filePath(OrnathDatabase::kAssetPath));
    QVERIFY(openDescriptorsOn(QDir(m_assets.path()).canonicalPath() + u"/db/ornath.sqlite"_qs) > 0);
}

// `--provision SUPPORT ASSETS`: one start's provisioning, for the test of concurrent starts.
static int provisionOnce(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QObject context;
    auto future = OrnathDatabase::openFromAssets(QString::fromLocal8Bit(argv[2]),
                                                 QString::fromLocal8Bit(argv[3]), {}, &context);
    // The exit code tells the parent what happened: 0 for a complete copy, 1 for an exception, 2
    // for a timeout and 3 for a wrong number of collections.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60000))
        return 2;
    try {
        const auto db = future.result();
        return db->getCollections().size() == 3 ? 0 : 3;
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}

int main(int argc, char **argv)
{
    // The count of 4 is the program name, the option and two directories. This comes before the
    // QCoreApplication below because provisionOnce creates its own and a process may hold one at a
    // time.
    if (argc == 4 && qstrcmp(argv[1], "--provision") == 0)
        return provisionOnce(argc, argv);
    QCoreApplication app(argc, argv);
    TestProvisioning test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_provisioning.moc"
