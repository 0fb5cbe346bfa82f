#pragma once

#include "app_export.h"

#include <QFuture>
#include <QString>
#include <QStringList>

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
