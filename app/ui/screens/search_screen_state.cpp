/*
 * Turns typed text into shown results. onQueryChanged stores the text and restarts a timer;
 * runSearch, called by that timer or directly, trims the text and hands a search to the worker. An
 * answer, or an empty query at once, ends in show, which updates query, highlight, hits and time
 * before one searched signal. A failed search sends a message instead and leaves the results
 * alone.
 */
#include "search_screen_state.h"

#include "core/arabic_norm.h"
#include "core/collections.h"
#include "core/errors.h"
#include "data/ornath_db.h"
#include "data/search_input.h"

#include <QElapsedTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <stdexcept>

namespace {

// The reader gets what went wrong in Arabic, not SQLite's words.
QString searchFailureAr(const SqliteError &error)
{
    // SQLite's extended codes carry the primary one in their low byte: 266, a failed read, is 256
    // + 10, so its primary code is 10.
    switch (error.primaryCode()) {
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("تعذّر البحث: فهرس البحث في قاعدة البيانات تالف.");
    case 10: // SQLITE_IOERR
        return QStringLiteral("تعذّر البحث: تعذّرت قراءة قاعدة البيانات من القرص.");
    default: return QStringLiteral("تعذّر البحث بسبب خطأ في قاعدة البيانات.");
    }
}

} // namespace

SearchScreenState::SearchScreenState(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDebounceMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { runSearch(m_pendingText); });
    connect(&m_worker, &QueryWorker::busyChanged, this, &SearchScreenState::busyChanged);
    m_trimTimer.setSingleShot(true);
    m_trimTimer.setInterval(kTrimDelayMs);
    connect(&m_trimTimer, &QTimer::timeout, this, [] {
#ifdef __GLIBC__
        // Elsewhere than on glibc the timer still fires but does nothing.
        malloc_trim(0);
#endif
    });
}

void SearchScreenState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
    m_worker.setDatabase(database);
    emit databaseChanged();
}

void SearchScreenState::setDebounceMs(int ms)
{
    if (m_timer.interval() == ms)
        return;
    m_timer.setInterval(ms);
    emit debounceMsChanged();
}

QString SearchScreenState::statusText() const
{
    const int n = m_results.count();
    // A count that reaches the search limit gets a plus, since there may be more hits than were
    // fetched.
    return QStringLiteral("النتائج: %1%2 (في %3 مللي ثانية)")
        .arg(n)
        .arg(n == int(OrnathDatabase::kSearchLimit) ? QStringLiteral("+") : QString())
        .arg(m_elapsedMs);
}

void SearchScreenState::onQueryChanged(const QString &text)
{
    m_pendingText = text;
    m_timer.start(); // restarting cancels the pending search
}

void SearchScreenState::runSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // The search under way is cancelled first, so that its late answer does not refill the
        // list emptied here. This comes before the database check, so clearing works without one.
        m_worker.cancel();
        show(QString(), {}, 0, 0);
        return;
    }
    if (!m_database)
        return;
    struct Answer
    {
        OrnathDatabase::HadithSearch search;
        int elapsedMs = 0;
    };
    const std::optional<qint64> filter =
        m_collectionFilter ? std::optional<qint64>(m_collectionFilter) : std::nullopt;
    m_worker.submit<Answer>(
        [trimmed, filter](const OrnathDatabase &db) {
            QElapsedTimer watch;
            // Times the query alone, without the wait for the worker or the filling of the list.
            watch.start();
            try {
                Answer a{db.findHadiths(trimmed, filter)};
                a.elapsedMs = int(watch.elapsed());
                return a;
            } catch (const SqliteError &e) {
                // Thrown again so that the failure callback gets the Arabic text; an exception of
                // another type passes through as it is.
                throw std::runtime_error(searchFailureAr(e).toStdString());
            }
        },
        [this, trimmed](Answer a) {
            show(trimmed, std::move(a.search.hits), a.search.particleFrom, a.elapsedMs);
        },
        [this](const QString &message) { emit failed(message); });
}

void SearchScreenState::show(const QString &query, QList<HadithRecord> hits, qsizetype particleFrom,
                             int elapsedMs)
{
    m_elapsedMs = elapsedMs;
    m_shownQuery = query;
    // The words as typed, unless the search cut or merged them: then the words it used.
    const QString bounded = searchinput::boundSearchText(query);
    // The two sides are equal when bounding did no more than normalise the text and collapse its
    // spaces.
    m_highlightQuery = bounded == normalizeArabic(query).simplified() ? query : bounded;
    m_results.setHadiths(std::move(hits), particleFrom);
    // Newer results restart the wait, so memory is trimmed only once they have stood for
    // kTrimDelayMs.
    m_trimTimer.start();
    emit searched();
}

void SearchScreenState::selectCollection(int collectionId, const QString &text)
{
    // An id that is no collection falls back to 0, all collections. The search below runs even if
    // the filter stayed the same, since the text may differ.
    const int filter = Collections::isCollection(collectionId) ? collectionId : 0;
    if (filter != m_collectionFilter) {
        m_collectionFilter = filter;
        emit collectionFilterChanged();
    }
    runSearch(text);
}
