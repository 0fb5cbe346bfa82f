#include "ornath_db.h"

#include "core/errors.h"
#include "platform/file_writes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>

const QString OrnathDatabase::kWorkingCopyName = QStringLiteral("ornath_v2.sqlite");
const QString OrnathDatabase::kOldWorkingCopyName = QStringLiteral("ornath_v1.sqlite");
const QString OrnathDatabase::kAssetPath = QStringLiteral("db/ornath.sqlite");
const QString OrnathDatabase::kFirstRunMessage =
    QStringLiteral("جاري تجهيز قاعدة بيانات الحديث الشريف لأول مرة...");
const QString OrnathDatabase::kOpeningMessage = QStringLiteral("جاري فتح الفهارس...");

OrnathDatabase::OrnathDatabase(sql::Connection connection, QHash<qint64, NarratorSummary> summaries)
    : m_connection(std::move(connection))
    , m_summaries(std::move(summaries))
{}

OrnathDatabase::~OrnathDatabase() = default;

void OrnathDatabase::dispose()
{
    m_connection.close();
}

QList<sql::Row> OrnathDatabase::run(const QString &sqlText, const QList<sql::Param> &params) const
{
    ++m_queryCount;
    return m_connection.query(sqlText, params);
}

std::shared_ptr<OrnathDatabase> OrnathDatabase::openAtPath(const QString &path)
{
    // The connection is owned by a local until the cache has loaded, so a failing
    // cache query closes it on the way out.
    sql::Connection connection = sql::Connection::openReadOnly(path);
    QHash<qint64, NarratorSummary> summaries;
    const QList<sql::Row> rows = connection.query(QStringLiteral(
        "SELECT id, display_name_ar, tabaqa_ar, death_hijri, grade_tier FROM narrators"));
    summaries.reserve(rows.size());
    for (const sql::Row &row : rows) {
        NarratorSummary s;
        const qint64 id = row.integer(QStringLiteral("id"));
        s.displayNameAr = row.text(QStringLiteral("display_name_ar"));
        s.tabaqaAr = row.optText(QStringLiteral("tabaqa_ar"));
        s.deathHijri = row.optText(QStringLiteral("death_hijri"));
        s.gradeTier = row.text(QStringLiteral("grade_tier"));
        summaries.insert(id, std::move(s));
    }
    return std::shared_ptr<OrnathDatabase>(
        new OrnathDatabase(std::move(connection), std::move(summaries)));
}

namespace {

// What every screen reads, one cheap query per table: a copy of another schema fails
// here at start-up instead of on some later screen. The FTS queries touch each index.
const char *const kStructureProbes[] = {
    "SELECT id, slug, title_ar, author_ar, author_death_hijri, has_full_isnad, hadith_count, "
    "book_count FROM collections LIMIT 1",
    "SELECT id, collection_id, book_number, title_ar, hadith_count, first_hadith_number, "
    "last_hadith_number FROM books LIMIT 1",
    "SELECT id, collection_id, book_id, hadith_number, hadith_order, sanad_ar, matn_ar, "
    "has_tashkil, primary_companion_id, source_citation_ar, linked_sahih_hadith_id "
    "FROM hadiths ORDER BY id DESC LIMIT 1",
    "SELECT id, external_id, name_ar, display_name_ar, shuhra_ar, kunya_ar, nasab_ar, laqab_ar, "
    "tabaqa_ar, tabaqa_rank, birth_hijri, death_hijri, death_hijri_num, city_ar, grade_ar, "
    "grade_tier, bio_ar, hadith_count_total, hadith_count_bukhari, hadith_count_muslim, "
    "hadith_count_riyad FROM narrators LIMIT 1",
    "SELECT narrator_id, hadith_id, collection_id, role FROM narrator_hadiths LIMIT 1",
    "SELECT teacher_id, student_id, occurrence_count FROM isnad_edges LIMIT 1",
    "SELECT hadith_id, node_count, chain_count, max_depth, tree_json FROM hadith_isnad_trees "
    "LIMIT 1",
    "SELECT id, slug, title_ar, author_ar, author_death_hijri, description_ar, entry_count "
    "FROM dictionaries LIMIT 1",
    "SELECT id, dictionary_id, letter_ar, headword_ar, root_ar, definition_ar, entry_order "
    "FROM dictionary_entries LIMIT 1",
    "SELECT rowid FROM hadiths_fts WHERE hadiths_fts MATCH 'قال' LIMIT 1",
    "SELECT rowid FROM narrators_fts WHERE narrators_fts MATCH 'محمد' LIMIT 1",
    "SELECT rowid FROM dictionary_fts WHERE dictionary_fts MATCH 'قال' LIMIT 1",
};

quint32 bigEndian(const uchar *p, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// A copy cut short (a full disk, a power cut before the copy was made durable) is shorter
// than the pages its header counts; SQLite would only notice when a query reaches them.
void checkNotTruncated(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        throw FormatError(QStringLiteral("%1 is too short for a database").arg(path));
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    const quint32 rawPageSize = bigEndian(h + 16, 2);
    const quint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const quint32 pageCount = bigEndian(h + 28, 4);
    // The count is valid only when the change counter matches "version-valid-for".
    const bool countValid = pageCount != 0 && bigEndian(h + 24, 4) == bigEndian(h + 92, 4);
    if (countValid && pageSize * pageCount > quint64(file.size())) {
        throw FormatError(QStringLiteral("%1 is cut short: %2 bytes of %3")
                              .arg(path)
                              .arg(file.size())
                              .arg(pageSize * pageCount));
    }
}

QStringList sidecarsOf(const QString &database)
{
    return {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"),
            database + QStringLiteral("-shm")};
}

// A journal left beside the working copy would be played back into the next copy.
void removeSidecars(const QString &database)
{
    for (const QString &file : sidecarsOf(database)) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw FileError(QStringLiteral("Cannot delete %1").arg(file));
    }
}

// True when the kernel copied the whole file; false when it cannot copy between these
// two files (another file system, an old kernel), before anything was written.
bool copyInKernel([[maybe_unused]] QFile &in, [[maybe_unused]] QTemporaryFile &out)
{
#ifdef __linux__
    bool started = false;
    for (;;) {
        const ssize_t n =
            ::copy_file_range(in.handle(), nullptr, out.handle(), nullptr, std::size_t(1) << 30, 0);
        if (n == 0)
            return true;
        if (n > 0) {
            started = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (!started && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                         errno == EINVAL || errno == EBADF))
            return false;
        throw FileError(QStringLiteral("Cannot write %1: %2")
                            .arg(out.fileName(), QString::fromLocal8Bit(std::strerror(errno))));
    }
#else
    return false;
#endif
}

// Puts the complete, synced temporary in place of the working copy.
void replaceTarget(QTemporaryFile &out, const QString &target)
{
    removeSidecars(target);
    if (::rename(QFile::encodeName(out.fileName()).constData(),
                 QFile::encodeName(target).constData()) != 0) {
        throw FileError(
            QStringLiteral("Cannot rename %1 to %2: %3")
                .arg(out.fileName(), target, QString::fromLocal8Bit(std::strerror(errno))));
    }
    out.setAutoRemove(false);
    filewrites::syncFolder(QFileInfo(target).absolutePath());
}

// The copy is written under a name no other start uses, made durable, and only then
// renamed over the working copy: two starts at once each rename a complete file, and a
// power cut leaves either the old file or the new one. A lock on the temporary tells
// a later start that it is still being written.
void copyAsset(const QString &asset, const QString &target)
{
    QFile in(asset);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("Cannot read the packaged database %1: %2")
                            .arg(asset, in.errorString()));
    QTemporaryFile out(target + QStringLiteral(".XXXXXX.tmp"));
    if (!out.open())
        throw FileError(
            QStringLiteral("Cannot write %1: %2").arg(out.fileTemplate(), out.errorString()));
    ::flock(out.handle(), LOCK_EX | LOCK_NB);

    // Streamed in chunks: the whole database is never held in memory. Where the kernel
    // can copy between the files itself, the bytes do not pass through here at all.
    if (copyInKernel(in, out)) {
        filewrites::syncToDisk(out);
        replaceTarget(out, target);
        return;
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            throw FileError(QStringLiteral("Cannot read the packaged database %1: %2")
                                .arg(asset, in.errorString()));
        if (n == 0)
            break;
        filewrites::writeAll(out, QByteArrayView(chunk.constData(), n));
    }
    filewrites::syncToDisk(out);
    replaceTarget(out, target);
}

// Temporaries of copies that were cut off (a crash, a power cut). One that another
// start is writing right now is locked, and a brand-new one may not be locked yet.
void removeAbandonedTemporaries(const QString &directory)
{
    const QDir dir(directory);
    const QStringList names =
        dir.entryList({OrnathDatabase::kWorkingCopyName + QStringLiteral(".*tmp")}, QDir::Files);
    const QDateTime recent = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (QFileInfo(path).lastModified().toUTC() > recent || !file.open(QIODevice::ReadOnly))
            continue;
        if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
            QFile::remove(path);
    }
}

// The working copy could not be opened or failed its checks: it is moved out of the way
// (replacing an earlier one set aside), so the next copy starts clean.
void setAside(const QString &target)
{
    const QString aside = target + QStringLiteral(".damaged");
    if (QFileInfo::exists(target) &&
        ::rename(QFile::encodeName(target).constData(), QFile::encodeName(aside).constData()) !=
            0 &&
        errno != ENOENT) {
        throw FileError(QStringLiteral("Cannot rename %1 to %2: %3")
                            .arg(target, aside, QString::fromLocal8Bit(std::strerror(errno))));
    }
    removeSidecars(target);
}

} // namespace

std::shared_ptr<OrnathDatabase> OrnathDatabase::_openChecked(const QString &path)
{
    checkNotTruncated(path);
    auto db = openAtPath(path);
    for (const char *probe : kStructureProbes)
        db->run(QString::fromUtf8(probe));
    return db;
}

QFuture<std::shared_ptr<OrnathDatabase>>
OrnathDatabase::openFromAssets(const QString &supportDirectory, const QString &assetDirectory,
                               Progress progress, QObject *context)
{
    const QString target = QDir(supportDirectory).filePath(kWorkingCopyName);
    const QString asset = QDir(assetDirectory).filePath(kAssetPath);
    const auto say = [progress](const QString &message) {
        if (progress)
            progress(message);
    };

    auto prepare = [=]() -> bool {
        if (!QDir().mkpath(supportDirectory))
            throw FileError(QStringLiteral("Cannot create the directory %1").arg(supportDirectory));
        const QString old = QDir(supportDirectory).filePath(kOldWorkingCopyName);
        if (QFileInfo::exists(old) && !QFile::remove(old))
            throw FileError(QStringLiteral("Cannot delete %1").arg(old));
        removeAbandonedTemporaries(supportDirectory);
        const QFileInfo info(target);
        const bool needCopy = !info.exists() || info.size() < kMinimumCopySize;
        if (needCopy)
            say(kFirstRunMessage);
        return needCopy;
    };
    auto copy = [=](bool needCopy) -> bool {
        if (needCopy)
            copyAsset(asset, target);
        return needCopy;
    };
    // A copy that fails to open is set aside and copied once more, unless it was fresh.
    auto open = [=](bool copied) -> std::shared_ptr<OrnathDatabase> {
        say(kOpeningMessage);
        try {
            return _openChecked(target);
        } catch (const AppError &) {
            if (copied)
                throw;
        } catch (const SqliteError &) {
            if (copied)
                throw;
        }
        setAside(target);
        say(kFirstRunMessage);
        return nullptr;
    };
    auto recopy = [=](std::shared_ptr<OrnathDatabase> db) -> std::shared_ptr<OrnathDatabase> {
        if (!db)
            copyAsset(asset, target);
        return db;
    };
    auto reopen = [=](std::shared_ptr<OrnathDatabase> db) -> std::shared_ptr<OrnathDatabase> {
        if (db)
            return db;
        say(kOpeningMessage);
        return _openChecked(target);
    };

    return QtFuture::makeReadyFuture()
        .then(context, prepare)
        .then(QThreadPool::globalInstance(), copy)
        .then(context, open)
        .then(QThreadPool::globalInstance(), recopy)
        .then(context, reopen);
}
