#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class OrnathDatabase;

// Runs the as-you-type searches of one screen off the UI thread, on a connection of
// its own to the same database file. Only the newest request counts: a request
// replaces one still waiting, interrupts one already running, and the answer of any
// request but the newest is dropped. Answers arrive in the owner's thread.
class APP_EXPORT QueryWorker : public QObject
{
    Q_OBJECT

public:
    explicit QueryWorker(QObject *parent = nullptr);
    ~QueryWorker() override;

    // The database whose file the worker opens (lazily, on its own thread).
    void setDatabase(const OrnathDatabase *database);

    // Runs `query` on the worker's connection; `done` gets its result, or `failed`
    // the error's text, in this object's thread, unless a newer request came first.
    template <typename Result>
    void submit(std::function<Result(const OrnathDatabase &)> query,
                std::function<void(Result)> done, std::function<void(const QString &)> failed)
    {
        enqueue(
            [query = std::move(query),
             done = std::move(done)](const OrnathDatabase &db) -> std::function<void()> {
                auto result = std::make_shared<Result>(query(db));
                return [done, result] { done(std::move(*result)); };
            },
            std::move(failed));
    }

    // Drops whatever was asked before: nothing of it will be answered.
    void cancel();
    bool isBusy() const { return m_busy; }
    // How many requests reached the database, for tests.
    qint64 queriesRun() const { return m_queriesRun.load(); }

signals:
    void busyChanged();

private:
    using Job = std::function<std::function<void()>(const OrnathDatabase &)>;
    void enqueue(Job job, std::function<void(const QString &)> failed);
    void loop();
    void deliver(quint64 generation, std::function<void()> answer);
    void setBusy(bool busy);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    Job m_pending;
    std::function<void(const QString &)> m_pendingFailed;
    quint64 m_generation = 0; // of the newest request; guarded by m_mutex
    quint64 m_runningGeneration = 0;
    bool m_stopping = false;
    QString m_path;
    QHash<qint64, NarratorSummary> m_summaries;
    bool m_reopen = false;
    std::shared_ptr<OrnathDatabase> m_reader; // used on the worker thread only
    std::atomic<qint64> m_queriesRun{0};
    bool m_busy = false;
    std::thread m_thread;
};
