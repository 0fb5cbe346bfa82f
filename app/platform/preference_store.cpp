/*
 * Keeps typed preferences in a JSON object in memory and mirrors it to one file. open() parses and
 * checks the whole file before a store exists, so the getters convert values without checking them
 * again. Setters go through set(), which changes the map on the calling thread and queues a
 * serialized copy for the single worker. Only that copy crosses threads; the map has no lock, so
 * getters and setters must not run concurrently.
 */
#include "preference_store.h"

#include "core/errors.h"
#include "platform/file_writes.h"

#include <QDir>
#include <QException>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

PreferenceStore::~PreferenceStore() = default;

namespace {

const QString doubleType = QStringLiteral("double");
const QString integerType = QStringLiteral("integer");
const QString booleanType = QStringLiteral("boolean");
const QString textType = QStringLiteral("text");
const QString textListType = QStringLiteral("textList");

// With 7 both calls give 7; with 2.5 they give 0 and 1, which differ. One call would not be
// enough, because a stored 0 would look the same as the fallback.
bool isWholeNumber(const QJsonValue &v)
{
    // toInteger falls back to its argument for anything that is not a qint64.
    return v.isDouble() && v.toInteger(0) == v.toInteger(1);
}

bool isTextList(const QJsonValue &v)
{
    if (!v.isArray())
        return false;
    const QJsonArray items = v.toArray();
    // An empty array passes, so a stored empty list stays distinct from an absent preference.
    return std::all_of(items.begin(), items.end(),
                       [](const QJsonValue &i) { return i.isString(); });
}

bool holdsType(const QJsonValue &value, const QString &type)
{
    // A whole number such as 22 is valid under both "double" and "integer"; the stored type name
    // decides which getter may read it.
    if (type == doubleType)
        return value.isDouble();
    if (type == integerType)
        return isWholeNumber(value);
    if (type == booleanType)
        return value.isBool();
    if (type == textType)
        return value.isString();
    if (type == textListType)
        return isTextList(value);
    // An unknown type name ends here, which makes checkEntries() reject the entry.
    return false;
}

// One bad entry refuses the whole file. Since open() lets the exception through, no store comes
// into being that could overwrite the file without that entry.
void checkEntries(const QJsonObject &root, const QString &filePath)
{
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QString type = entry.value(QLatin1String("type")).toString();
        if (!it.value().isObject() || !holdsType(entry.value(QLatin1String("value")), type)) {
            throw FormatError(
                QStringLiteral("Preferences file %1: the entry \"%2\" is not a typed value")
                    .arg(filePath, it.key()));
        }
    }
}

// QSaveFile renames over the old file only once everything is written, so a crash or a
// full disk leaves the previous preferences intact. Its commit() does not see a write that
// fails while its buffer is flushed, so the file is written unbuffered and checked first.
void saveAtomically(const QString &filePath, const QByteArray &contents)
{
    const QString dir = QFileInfo(filePath).absolutePath();
    // mkpath also succeeds when the folder already exists, so this serves the first save and all
    // later ones alike.
    if (!QDir().mkpath(dir))
        throw FileError(QStringLiteral("Cannot create the folder %1 for the preferences").arg(dir));
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw FileError(QStringLiteral("Cannot write the preferences to %1: %2")
                            .arg(filePath, file.errorString()));
    }
    try {
        filewrites::writeAll(file, contents);
    } catch (const FileError &) {
        // Cancelling discards the temporary file and leaves the target untouched; the rethrown
        // error then ends up in the future that set() returned.
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) {
        throw FileError(QStringLiteral("Cannot write the preferences to %1: %2")
                            .arg(filePath, file.errorString()));
    }
}

// Failures reach callers the way QtConcurrent delivers the worker's: wrapped.
template <typename E> QFuture<void> failedWrite(const E &error)
{
    // No worker is involved, so the promise is started and finished here. The returned future is
    // already complete, and waiting on it throws at once instead of blocking.
    QPromise<void> promise;
    promise.start();
    promise.setException(QUnhandledException(std::make_exception_ptr(error)));
    promise.finish();
    return promise.future();
}

} // namespace

std::unique_ptr<JsonPreferenceStore> JsonPreferenceStore::open(const QString &filePath)
{
    QFile file(filePath);
    // Existence is tested before opening, so that a missing file gives an empty store while one
    // that exists but cannot be opened is an error. The constructor is private, which rules out
    // make_unique.
    if (!file.exists())
        return std::unique_ptr<JsonPreferenceStore>(new JsonPreferenceStore(filePath, {}));
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("Cannot read the preferences file %1: %2")
                            .arg(filePath, file.errorString()));
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw FormatError(QStringLiteral("Preferences file %1 is not valid JSON: %2 at offset %3")
                              .arg(filePath, parseError.errorString())
                              .arg(parseError.offset));
    }
    // A top-level array is valid JSON and gets past the parser, but it has no keys to look up.
    if (!document.isObject()) {
        throw FormatError(
            QStringLiteral("Preferences file %1 does not hold a JSON object").arg(filePath));
    }
    const QJsonObject root = document.object();
    checkEntries(root, filePath);
    return std::unique_ptr<JsonPreferenceStore>(new JsonPreferenceStore(filePath, root));
}

QString JsonPreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QLatin1String("/preferences.json");
}

JsonPreferenceStore::JsonPreferenceStore(const QString &filePath, const QJsonObject &values)
    : m_filePath(filePath)
    , m_values(values)
{
    // One worker, so the writes reach the file in the order they were made.
    m_writer.setMaxThreadCount(1);
}

JsonPreferenceStore::~JsonPreferenceStore()
{
    // Blocks until the queue is empty, so values set just before destruction still get their
    // write.
    waitForWrites();
}

// Returns once no write is queued or running. It does not tell whether they succeeded; a failure
// is found only in the future of its setter.
void JsonPreferenceStore::waitForWrites()
{
    m_writer.waitForDone();
}

// Returns an undefined value for an absent key, which the getters turn into nullopt. The type name
// is compared, not the JSON kind: an entry stored as "integer" with the value 22 makes getDouble()
// throw rather than return 22.0.
QJsonValue JsonPreferenceStore::valueOf(const QString &key, const QString &type) const
{
    const QJsonValue entry = m_values.value(key);
    // This must come before the type comparison, where an absent entry would have no matching type
    // and throw TypeError.
    if (entry.isUndefined())
        return entry;
    const QString stored = entry[QLatin1String("type")].toString();
    if (stored != type) {
        throw TypeError(QStringLiteral("The preference \"%1\" holds a %2 value, not a %3 one")
                            .arg(key, stored, type));
    }
    return entry[QLatin1String("value")];
}

std::optional<double> JsonPreferenceStore::getDouble(const QString &key) const
{
    const QJsonValue v = valueOf(key, doubleType);
    return v.isUndefined() ? std::nullopt : std::optional(v.toDouble());
}

std::optional<qint64> JsonPreferenceStore::getInt(const QString &key) const
{
    const QJsonValue v = valueOf(key, integerType);
    // checkEntries() and setInt() let only qint64 values in under this type, so a 0 here is a
    // stored 0 and not the fallback of toInteger.
    return v.isUndefined() ? std::nullopt : std::optional(v.toInteger());
}

std::optional<bool> JsonPreferenceStore::getBool(const QString &key) const
{
    const QJsonValue v = valueOf(key, booleanType);
    return v.isUndefined() ? std::nullopt : std::optional(v.toBool());
}

std::optional<QString> JsonPreferenceStore::getString(const QString &key) const
{
    const QJsonValue v = valueOf(key, textType);
    return v.isUndefined() ? std::nullopt : std::optional(v.toString());
}

std::optional<QStringList> JsonPreferenceStore::getStringList(const QString &key) const
{
    const QJsonValue v = valueOf(key, textListType);
    if (v.isUndefined())
        return std::nullopt;
    QStringList items;
    for (const QJsonValue &item : v.toArray())
        items.append(item.toString());
    return items;
}

QFuture<void> JsonPreferenceStore::setDouble(const QString &key, double value)
{
    // JSON has no infinities or NaN; storing one would make the file unreadable.
    if (!std::isfinite(value)) {
        return failedWrite(FormatError(
            QStringLiteral("The preference \"%1\" cannot hold %2").arg(key).arg(value)));
    }
    return set(key, doubleType, value);
}

QFuture<void> JsonPreferenceStore::setInt(const QString &key, qint64 value)
{
    // QJsonValue holds a qint64 as an integer, so values above 2^53 are not rounded through a
    // double.
    return set(key, integerType, value);
}

QFuture<void> JsonPreferenceStore::setBool(const QString &key, bool value)
{
    return set(key, booleanType, value);
}

QFuture<void> JsonPreferenceStore::setString(const QString &key, const QString &value)
{
    return set(key, textType, value);
}

QFuture<void> JsonPreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    return set(key, textListType, QJsonArray::fromStringList(value));
}

QFuture<void> JsonPreferenceStore::set(const QString &key, const QString &type,
                                       const QJsonValue &value)
{
    // Inserting replaces the type along with the value, so a key can change type; the getter of
    // its former type throws from then on.
    m_values.insert(key,
                    QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("value"), value}});
    // The snapshot is taken now, so a write that runs late still saves what was current
    // when it was queued, and the next queued write saves what came after.
    const QByteArray snapshot = QJsonDocument(m_values).toJson();
    // The lambda owns copies of the path and the bytes and touches no member of the store. If this
    // write fails, the new value stays in memory, and the next write that succeeds carries it to
    // the file with the rest of the map.
    return QtConcurrent::run(
        &m_writer, [filePath = m_filePath, snapshot] { saveAtomically(filePath, snapshot); });
}
