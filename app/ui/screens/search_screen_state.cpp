#include "search_screen_state.h"

#include "core/errors.h"
#include "data/ornath_db.h"
#include "data/search_input.h"

#include <QElapsedTimer>

namespace {

// The reader gets what went wrong in Arabic, not SQLite's words.
QString searchFailureAr(const SqliteError &error)
{
    switch (error.primaryCode()) {
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("تعذّر البحث: فهرس البحث في قاعدة البيانات تالف.");
    case 10: // SQLITE_IOERR
        return QStringLiteral("تعذّر البحث: تعذّرت قراءة قاعدة البيانات من القرص.");
    default:
        return QStringLiteral("تعذّر البحث بسبب خطأ في قاعدة البيانات.");
    }
}

} // namespace

SearchScreenState::SearchScreenState(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDebounceMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { runSearch(m_pendingText); });
}

void SearchScreenState::setDatabase(OrnathDatabase *database)
{
    if (m_database == database)
        return;
    m_database = database;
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
        m_results.setHadiths({});
        m_elapsedMs = 0;
        m_shownQuery.clear();
        m_highlightQuery.clear();
        emit searched();
        return;
    }
    if (!m_database)
        return;
    try {
        QElapsedTimer watch;
        watch.start();
        auto hits = m_database->searchHadiths(
            trimmed, m_collectionFilter ? std::optional<qint64>(m_collectionFilter) : std::nullopt);
        m_elapsedMs = int(watch.elapsed());
        m_results.setHadiths(std::move(hits));
        m_shownQuery = trimmed;
        m_highlightQuery = searchinput::boundSearchText(trimmed);
    } catch (const SqliteError &e) {
        emit failed(searchFailureAr(e));
        return;
    } catch (const std::exception &e) {
        emit failed(QString::fromUtf8(e.what()));
        return;
    }
    emit searched();
}

void SearchScreenState::selectCollection(int collectionId, const QString &text)
{
    m_collectionFilter = (collectionId >= 1 && collectionId <= 3) ? collectionId : 0;
    runSearch(text);
}
