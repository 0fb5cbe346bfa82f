#include "ornath_db.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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

void copyAssetToTemporary(const QString &asset, const QString &tmp)
{
    QFile in(asset);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read the packaged database %1: %2")
                            .arg(asset, in.errorString()));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read the packaged database %1: %2")
                            .arg(asset, in.errorString()));
    QFile out(tmp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(tmp, out.errorString()));
    if (out.write(bytes) != bytes.size() || !out.flush())
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(tmp, out.errorString()));
    out.close();
    if (out.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot write %1: %2").arg(tmp, out.errorString()));
}

} // namespace

QFuture<std::shared_ptr<OrnathDatabase>>
OrnathDatabase::openFromAssets(const QString &supportDirectory, const QString &assetDirectory,
                               Progress progress, QObject *context)
{
    const QString target = QDir(supportDirectory).filePath(kWorkingCopyName);
    const QString tmp = target + QStringLiteral(".tmp");
    const QString asset = QDir(assetDirectory).filePath(kAssetPath);

    auto prepare = [=]() -> bool {
        if (!QDir().mkpath(supportDirectory))
            throw FileError(QStringLiteral("Cannot create the directory %1").arg(supportDirectory));
        const QString old = QDir(supportDirectory).filePath(kOldWorkingCopyName);
        if (QFileInfo::exists(old) && !QFile::remove(old))
            throw FileError(QStringLiteral("Cannot delete %1").arg(old));
        const QFileInfo info(target);
        const bool needCopy = !info.exists() || info.size() < kMinimumCopySize;
        if (needCopy && progress)
            progress(kFirstRunMessage);
        return needCopy;
    };
    auto copy = [=](bool needCopy) -> bool {
        if (needCopy)
            copyAssetToTemporary(asset, tmp);
        return needCopy;
    };
    auto finish = [=](bool needCopy) -> std::shared_ptr<OrnathDatabase> {
        if (needCopy) {
            if (QFileInfo::exists(target) && !QFile::remove(target))
                throw FileError(QStringLiteral("Cannot delete %1").arg(target));
            if (!QFile::rename(tmp, target))
                throw FileError(QStringLiteral("Cannot rename %1 to %2").arg(tmp, target));
        }
        if (progress)
            progress(kOpeningMessage);
        return openAtPath(target);
    };

    return QtFuture::makeReadyFuture()
        .then(context, prepare)
        .then(QThreadPool::globalInstance(), copy)
        .then(context, finish);
}
