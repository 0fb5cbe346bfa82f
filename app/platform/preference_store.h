#pragma once

#include "app_export.h"

#include <QFuture>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <memory>
#include <optional>

// The key-value preference store with typed values. Reads come from memory (the
// store reads its file once when opened). A getter returns nothing for an absent
// key and throws TypeError when the key holds a value of another type. Setters
// change memory at once and return the future of the write.
class APP_EXPORT PreferenceStore
{
public:
    virtual ~PreferenceStore();

    virtual std::optional<double> getDouble(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString &key) const = 0;

    virtual QFuture<void> setDouble(const QString &key, double value) = 0;
    virtual QFuture<void> setInt(const QString &key, qint64 value) = 0;
    virtual QFuture<void> setBool(const QString &key, bool value) = 0;
    virtual QFuture<void> setString(const QString &key, const QString &value) = 0;
    virtual QFuture<void> setStringList(const QString &key, const QStringList &value) = 0;
};

// The store in one JSON file: {"key": {"type": "double", "value": 22}, ...} with the
// types "double", "integer", "boolean", "text" and "textList". Each write saves the whole
// map atomically. Writes run one after another on a single worker, in the order the values
// were set, each saving the map as it was when set, so the file always ends up holding the
// last value set for every key.
class APP_EXPORT JsonPreferenceStore : public PreferenceStore
{
public:
    // An absent file is an empty store. Throws FileError when the file cannot be read and
    // FormatError when it is not a store.
    static std::unique_ptr<JsonPreferenceStore> open(const QString &filePath);
    static QString defaultFilePath();

    ~JsonPreferenceStore() override;

    QString filePath() const { return m_filePath; }

    std::optional<double> getDouble(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<bool> getBool(const QString &key) const override;
    std::optional<QString> getString(const QString &key) const override;
    std::optional<QStringList> getStringList(const QString &key) const override;

    QFuture<void> setDouble(const QString &key, double value) override;
    QFuture<void> setInt(const QString &key, qint64 value) override;
    QFuture<void> setBool(const QString &key, bool value) override;
    QFuture<void> setString(const QString &key, const QString &value) override;
    QFuture<void> setStringList(const QString &key, const QStringList &value) override;

    void waitForWrites();

private:
    JsonPreferenceStore(const QString &filePath, const QJsonObject &values);

    QJsonValue valueOf(const QString &key, const QString &type) const;
    QFuture<void> set(const QString &key, const QString &type, const QJsonValue &value);

    QString m_filePath;
    QJsonObject m_values;
    QThreadPool m_writer;
};
