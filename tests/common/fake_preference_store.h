/*
 * Backs settings tests with a plain map in place of a file. Typed getters all go through get() and
 * setters through set(), so the type check and the simulated failure each live in one place. Tests
 * may fill `values` directly to prepare stored data without leaving a trace in `writes`.
 */
#pragma once

#include "core/errors.h"
#include "platform/preference_store.h"

#include <QFutureInterface>
#include <QList>
#include <QMap>
#include <QVariant>

#include <exception>

// An in-memory preference store that records every successful write, in order. Values keep
// their C++ type, so a getter of another type fails as the real store does.
class FakePreferenceStore : public PreferenceStore
{
public:
    struct Write
    {
        QString key;
        QVariant value;
    };

    QMap<QString, QVariant> values;
    QList<Write> writes;
    // While true, set() returns a failed future and records nothing in `writes`.
    bool failWrites = false;

    std::optional<double> getDouble(const QString &key) const override
    {
        return get<double>(key, QMetaType::Double);
    }
    std::optional<qint64> getInt(const QString &key) const override
    {
        return get<qint64>(key, QMetaType::LongLong);
    }
    std::optional<bool> getBool(const QString &key) const override
    {
        return get<bool>(key, QMetaType::Bool);
    }
    std::optional<QString> getString(const QString &key) const override
    {
        return get<QString>(key, QMetaType::QString);
    }
    std::optional<QStringList> getStringList(const QString &key) const override
    {
        return get<QStringList>(key, QMetaType::QStringList);
    }

    QFuture<void> setDouble(const QString &key, double v) override { return set(key, QVariant(v)); }
    QFuture<void> setInt(const QString &key, qint64 v) override { return set(key, QVariant(v)); }
    QFuture<void> setBool(const QString &key, bool v) override { return set(key, QVariant(v)); }
    QFuture<void> setString(const QString &key, const QString &v) override
    {
        return set(key, QVariant(v));
    }
    QFuture<void> setStringList(const QString &key, const QStringList &v) override
    {
        return set(key, QVariant(v));
    }

private:
    // A missing key gives nullopt, while a present key of another type throws.
    template <typename T> std::optional<T> get(const QString &key, QMetaType::Type type) const
    {
        const auto it = values.constFind(key);
        if (it == values.constEnd())
            return std::nullopt;
        // The check is exact because QVariant would otherwise convert silently: a stored qint64 22
        // would read as 22.0 through getDouble().
        if (it->typeId() != type)
            throw TypeError(QStringLiteral("preference \"%1\" has another type").arg(key));
        return it->value<T>();
    }

    // The future is already finished when it is returned, so a caller can wait on it without an
    // event loop. A failure travels inside it as a FileError and is not thrown from the setter.
    QFuture<void> set(const QString &key, const QVariant &v)
    {
        // Memory changes even when the write fails, as in the real store.
        values.insert(key, v);
        QFutureInterface<void> fi;
        fi.reportStarted();
        if (failWrites) {
            fi.reportException(QUnhandledException(
                std::make_exception_ptr(FileError(QStringLiteral("write failed")))));
        } else {
            writes.append({key, v});
        }
        fi.reportFinished();
        return fi.future();
    }
};
