/*
 * Tests a typed key-value store that keeps its values in memory and writes them to a JSON file in
 * the background. A setter changes memory at once and returns a future for the write; opening the
 * same path again shows what really reached the disk, so most tests write, then reopen. The
 * helpers at the top let one table of QVariants drive the typed getters and setters, and unwrap
 * the errors that a background write reports. The last test breaks the disk on purpose and checks
 * that the previous file survives.
 */
#include "common/write_faults.h"
#include "core/errors.h"
#include "platform/preference_store.h"

#include <QDir>
#include <QException>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The store's API is typed; the tables carry values as QVariants and dispatch on them.
QFuture<void> put(PreferenceStore &store, const QString &key, const QVariant &value)
{
    // The variant's exact type picks the setter. An integer has to be a qint64: a plain int would
    // fall through to the default branch and be stored as a text list.
    switch (value.typeId()) {
    case QMetaType::Double: return store.setDouble(key, value.toDouble());
    case QMetaType::LongLong: return store.setInt(key, value.toLongLong());
    case QMetaType::Bool: return store.setBool(key, value.toBool());
    case QMetaType::QString: return store.setString(key, value.toString());
    default: return store.setStringList(key, value.toStringList());
    }
}

// An absent value becomes an invalid QVariant, which keeps it apart from a stored false, zero or
// empty text.
template <typename T> QVariant wrap(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

// The type comes from the caller, not from the stored value, so a test can ask for a key under the
// wrong type.
QVariant fetch(const PreferenceStore &store, const QString &key, int typeId)
{
    switch (typeId) {
    case QMetaType::Double: return wrap(store.getDouble(key));
    case QMetaType::LongLong: return wrap(store.getInt(key));
    case QMetaType::Bool: return wrap(store.getBool(key));
    case QMetaType::QString: return wrap(store.getString(key));
    default: return wrap(store.getStringList(key));
    }
}

const QList<int> allTypes{QMetaType::Double, QMetaType::LongLong, QMetaType::Bool,
                          QMetaType::QString, QMetaType::QStringList};

// Writes fail the way QtConcurrent reports a worker's exception.
template <typename E> bool failsWith(QFuture<void> write)
{
    // A worker's exception that is not a QException arrives wrapped in QUnhandledException, so the
    // inner one is rethrown to test its type. The result is false both when the write succeeds and
    // when the wrapped error is of another type.
    try {
        write.waitForFinished();
    } catch (const QUnhandledException &wrapped) {
        try {
            std::rethrow_exception(wrapped.exception());
        } catch (const E &) {
            return true;
        } catch (...) {
        }
    }
    return false;
}

} // namespace

class TestPreferenceStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    // The same rows serve here: a value stored under one type is then read as the others.
    void wrongTypeThrows_data() { roundTrip_data(); }
    void wrongTypeThrows();
    void absentFileIsEmpty();
    void badFileThrows_data();
    void badFileThrows();
    void unreadableFileThrows();
    void rapidWritesKeepLastValue();
    void unwritableLocationFailsWrite();
    void nonFiniteDoubleRefused();
    void failedWriteKeepsPreviousFile_data();
    void failedWriteKeepsPreviousFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestPreferenceStore::init()
{
    // Qt Test calls init before each test function and each data row. Replacing the pointer
    // deletes the previous folder, so no row sees a file left by another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A folder that does not exist yet: the first write creates it.
    m_path = m_dir->filePath(u"config/preferences.json"_qs);
}

void TestPreferenceStore::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("double") << QVariant(22.5);
    // A JSON number 22 does not say whether it was a double or an integer. The type stored beside
    // the value is what brings this back as a double.
    QTest::newRow("whole double") << QVariant(22.0);
    // A double holds whole numbers exactly only up to 2^53, so this value, 2^63 - 1, would come
    // back changed if it passed through one.
    QTest::newRow("largest integer") << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("smallest integer") << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("arabic text") << QVariant(u"صحيح البخاري \"quoted\""_qs);
    QTest::newRow("empty text") << QVariant(QString(u""_qs));
    // The empty entry in the middle must keep its place in the list.
    QTest::newRow("text list") << QVariant(QStringList{u"12"_qs, QString(), u"مسلم"_qs});
    QTest::newRow("empty text list") << QVariant(QStringList());
}

void TestPreferenceStore::roundTrip()
{
    QFETCH(QVariant, value);
    const QString key = u"key"_qs;
    {
        // The inner block destroys this store before the path is opened again, so the second
        // comparison reads the file and not this object's memory.
        const auto store = JsonPreferenceStore::open(m_path);
        QFuture<void> write = put(*store, key, value);
        // Memory changes at once, before the write lands.
        QCOMPARE(fetch(*store, key, value.typeId()), value);
        write.waitForFinished();
    }
    const auto reopened = JsonPreferenceStore::open(m_path);
    QCOMPARE(fetch(*reopened, key, value.typeId()), value);
}

void TestPreferenceStore::wrongTypeThrows()
{
    QFETCH(QVariant, value);
    const QString key = u"key"_qs;
    const auto store = JsonPreferenceStore::open(m_path);
    put(*store, key, value);
    // The future from put was dropped, so the store itself is asked to finish its queue before the
    // file is read.
    store->waitForWrites();
    const auto reopened = JsonPreferenceStore::open(m_path);
    for (int type : allTypes) {
        if (type != value.typeId())
            QVERIFY_THROWS_EXCEPTION(TypeError, fetch(*reopened, key, type));
    }
}

void TestPreferenceStore::absentFileIsEmpty()
{
    const auto store = JsonPreferenceStore::open(m_path);
    for (int type : allTypes)
        QVERIFY(!fetch(*store, u"missing"_qs, type).isValid());
    // Neither opening nor reading creates the file; that is left to the first write.
    QVERIFY(!QFile::exists(m_path));
}

void TestPreferenceStore::badFileThrows_data()
{
    QTest::addColumn<QByteArray>("contents");
    // An empty file is an error, unlike an absent one, which opens as an empty store.
    QTest::newRow("empty file") << QByteArray();
    // The outer brace is never closed.
    QTest::newRow("broken json") << QByteArray(R"({"a": {"type": "double", "value": 1})");
    QTest::newRow("array root") << QByteArray("[]");
    QTest::newRow("untyped value") << QByteArray(R"({"a": 1})");
    QTest::newRow("unknown type") << QByteArray(R"({"a": {"type": "colour", "value": "red"}})");
    // A fraction under the integer type is rejected, not rounded. Likewise, one wrong element in
    // the next row rejects the whole list.
    QTest::newRow("fractional integer")
        << QByteArray(R"({"a": {"type": "integer", "value": 1.5}})");
    QTest::newRow("number in text list")
        << QByteArray(R"({"a": {"type": "textList", "value": ["1", 2]}})");
    QTest::newRow("missing value") << QByteArray(R"({"a": {"type": "boolean"}})");
}

void TestPreferenceStore::badFileThrows()
{
    QFETCH(QByteArray, contents);
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    QVERIFY_THROWS_EXCEPTION(FormatError, JsonPreferenceStore::open(m_path));
}

void TestPreferenceStore::unreadableFileThrows()
{
    // This makes a folder at the path of the file itself. Opening it as a file fails whatever the
    // permissions, so the test also holds for root, and the error is FileError because no contents
    // were read.
    QVERIFY(QDir().mkpath(m_path));
    QVERIFY_THROWS_EXCEPTION(FileError, JsonPreferenceStore::open(m_path));
}

void TestPreferenceStore::rapidWritesKeepLastValue()
{
    {
        const auto store = JsonPreferenceStore::open(m_path);
        // Queues 120 writes without waiting. Whether or not the store merges them, the last
        // values, 59 and -59, must be the ones on disk.
        for (qint64 i = 0; i < 60; ++i) {
            store->setInt(u"count"_qs, i);
            store->setString(u"other"_qs, QString::number(-i));
        }
        // No explicit wait: closing the store must not lose queued writes.
    }
    const auto reopened = JsonPreferenceStore::open(m_path);
    QCOMPARE(reopened->getInt(u"count"_qs).value_or(-1), 59);
    QCOMPARE(reopened->getString(u"other"_qs).value_or(QString()), u"-59"_qs);
}

void TestPreferenceStore::unwritableLocationFailsWrite()
{
    // A regular file where the folder should be: no one, not even root, can write below it.
    const QString blocker = m_dir->filePath(u"blocker"_qs);
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const auto store = JsonPreferenceStore::open(blocker + u"/preferences.json"_qs);
    QVERIFY(failsWith<FileError>(store->setBool(u"flag"_qs, true)));
    // A failed write does not roll memory back: the session keeps the new value.
    QCOMPARE(store->getBool(u"flag"_qs).value_or(false), true);
}

void TestPreferenceStore::nonFiniteDoubleRefused()
{
    const auto store = JsonPreferenceStore::open(m_path);
    store->setDouble(u"size"_qs, 22).waitForFinished();
    // JSON has no way to write NaN. Unlike a disk failure, this refusal leaves memory alone too,
    // so 22 is still there afterwards.
    QVERIFY(failsWith<FormatError>(store->setDouble(u"size"_qs, std::nan(""))));
    QCOMPARE(store->getDouble(u"size"_qs).value_or(0), 22.0);
}

namespace {

// Returns an empty array if the file cannot be opened, so callers must check that a snapshot is
// not empty before comparing with it.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestPreferenceStore::failedWriteKeepsPreviousFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // The reasons are the operating system's own error texts, which FileError has to carry in its
    // message.
    QTest::newRow("file-size limit") << u"limit"_qs << u"File too large"_qs;
    QTest::newRow("full disk") << u"full"_qs << u"No space left on device"_qs;
}

void TestPreferenceStore::failedWriteKeepsPreviousFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // Declared before the store, and therefore destroyed after it.
    std::unique_ptr<faults::WriteFault> writeFault;
    if (fault == u"full") {
        auto disk = std::make_unique<faults::FullDisk>(m_dir->filePath(u"disk"_qs));
        if (!disk->mounted())
            QSKIP("mounting a small file system needs root");
        writeFault = std::move(disk);
    } else {
        writeFault = std::make_unique<faults::FileSizeLimit>(m_dir->filePath(u"limited"_qs));
    }
    const QString path = writeFault->folder() + u"/preferences.json"_qs;

    const auto store = JsonPreferenceStore::open(path);
    // These writes succeed and give the file known contents before the fault is switched on.
    store->setStringList(u"ornath_bookmarks"_qs, {u"12"_qs, u"7"_qs}).waitForFinished();
    store->setDouble(u"ornath_font_size"_qs, 26).waitForFinished();
    const QByteArray before = contentsOf(path);
    QVERIFY(!before.isEmpty());

    writeFault->engage();
    QFuture<void> write = store->setBool(u"ornath_show_sanad"_qs, true);
    // failsWith is not enough here, because the message has to be checked as well as the type.
    try {
        write.waitForFinished();
        QFAIL("the write succeeded");
    } catch (const QUnhandledException &wrapped) {
        try {
            std::rethrow_exception(wrapped.exception());
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }
    QCOMPARE(contentsOf(path), before);
    // A second store sees only the file, where the key is absent, while the first store still
    // holds true in memory.
    QCOMPARE(JsonPreferenceStore::open(path)->getBool(u"ornath_show_sanad"_qs), std::nullopt);

    // The next change after the fault is gone writes everything, the lost change too.
    writeFault->lift();
    store->setDouble(u"ornath_font_size"_qs, 28).waitForFinished();
    const auto reopened = JsonPreferenceStore::open(path);
    QCOMPARE(reopened->getBool(u"ornath_show_sanad"_qs), std::optional(true));
    QCOMPARE(reopened->getDouble(u"ornath_font_size"_qs), std::optional(28.0));
    QCOMPARE(reopened->getStringList(u"ornath_bookmarks"_qs),
             std::optional(QStringList{u"12"_qs, u"7"_qs}));
    // The failed attempt must leave no partial or temporary file beside the real one.
    QCOMPARE(QDir(writeFault->folder()).entryList(QDir::Files),
             QStringList{u"preferences.json"_qs});
}

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preference_store.moc"
