/*
 * Hands the newest request from the owner's thread to one worker thread and posts its answer back
 * through the event loop. enqueue() fills a single pending slot, loop() takes it and runs it on
 * the private reader, and the queued deliver() drops the answer if the generation has moved on.
 * m_mutex guards the slot, the database settings and both generation counters; m_busy belongs to
 * the owner's thread.
 */
#include "query_worker.h"

#include "core/errors.h"
#include "data/ornath_db.h"

#include <QMetaObject>

// m_thread is declared last in the class, so loop() starts with the other members already
// initialised.
QueryWorker::QueryWorker(QObject *parent)
    : QObject(parent)
    , m_thread([this] { loop(); })
{}

// The join comes before any member is destroyed, since loop() uses them until it returns. An
// answer already posted is dropped when the QObject base goes.
QueryWorker::~QueryWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        ++m_generation;
        if (m_reader && m_runningGeneration)
            m_reader->interrupt();
    }
    m_wake.notify_all();
    m_thread.join();
}

void QueryWorker::setDatabase(const OrnathDatabase *database)
{
    std::lock_guard lock(m_mutex);
    m_path = database && database->isOpen() ? database->path() : QString();
    m_summaries = database ? database->narratorSummaries() : QHash<qint64, NarratorSummary>();
    // Only a note for loop(): the old reader stays in use until the next request is taken.
    m_reopen = true;
}

void QueryWorker::enqueue(Job job, std::function<void(const QString &)> failed)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(job);
        m_pendingFailed = std::move(failed);
        ++m_generation;
        // The running statement is stale now; stop it rather than wait for it.
        if (m_reader && m_runningGeneration)
            m_reader->interrupt();
    }
    setBusy(true);
    m_wake.notify_all();
}

void QueryWorker::cancel()
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = nullptr;
        m_pendingFailed = nullptr;
        ++m_generation;
        if (m_reader && m_runningGeneration)
            m_reader->interrupt();
    }
    setBusy(false);
}

void QueryWorker::loop()
{
    for (;;) {
        Job job;
        std::function<void(const QString &)> failed;
        quint64 generation = 0;
        bool reopen = false;
        QString path;
        QHash<qint64, NarratorSummary> summaries;
        {
            std::unique_lock lock(m_mutex);
            // While this is 0, enqueue() and cancel() leave the reader alone, so it can be
            // replaced below without holding the lock.
            m_runningGeneration = 0;
            m_wake.wait(lock, [this] { return m_stopping || m_pending; });
            if (m_stopping)
                break;
            job = std::move(m_pending);
            failed = std::move(m_pendingFailed);
            m_pending = nullptr;
            generation = m_generation;
            reopen = std::exchange(m_reopen, false);
            path = m_path;
            summaries = m_summaries;
        }
        std::function<void()> answer;
        try {
            if (reopen || !m_reader) {
                // If opening throws, m_reader stays null, so the next request tries again although
                // m_reopen was already cleared.
                m_reader.reset();
                if (path.isEmpty())
                    throw AppError(QStringLiteral("no database is open"));
                m_reader = OrnathDatabase::openReader(path, summaries);
            }
            {
                std::lock_guard lock(m_mutex);
                if (generation != m_generation)
                    continue; // a newer request came while the connection opened
                m_runningGeneration = generation;
            }
            ++m_queriesRun;
            answer = job(*m_reader);
        } catch (const SqliteError &e) {
            if (e.interrupted()) {
                std::lock_guard lock(m_mutex);
                // Interrupted although still the newest (the stop was meant for the
                // request before it): run it again.
                if (generation == m_generation && !m_stopping && !m_pending) {
                    // The generation is unchanged and the wait's condition already holds, so the
                    // job runs on the next pass without a notify.
                    m_pending = std::move(job);
                    m_pendingFailed = std::move(failed);
                }
                continue;
            }
            const QString message = e.message();
            answer = [failed, message] { failed(message); };
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            answer = [failed, message] { failed(message); };
        }
        QMetaObject::invokeMethod(
            this, [this, generation, answer] { deliver(generation, answer); },
            Qt::QueuedConnection);
    }
    m_reader.reset();
}

void QueryWorker::deliver(quint64 generation, std::function<void()> answer)
{
    {
        std::lock_guard lock(m_mutex);
        if (generation != m_generation)
            return; // stale: a newer request is on its way
    }
    // Cleared before the answer runs, so an answer that submits again leaves the worker busy. The
    // lock is released by now, since enqueue() takes it.
    setBusy(false);
    answer();
}

void QueryWorker::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
