#pragma once

#include "app_export.h"
#include "data/query_worker.h"
#include "ui/hadith_list_model.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class OrnathDatabase;

// What the search screen does: the debounced search, the collection filter, the
// results with their count and time, and the texts shown about them. Searches run
// on a worker so that typing never waits; the results, the count and the highlight
// change together when the newest search answers.
class APP_EXPORT SearchScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrnathDatabase *database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(HadithListModel *results READ results CONSTANT)
    Q_PROPERTY(int collectionFilter READ collectionFilter NOTIFY collectionFilterChanged)
    Q_PROPERTY(int elapsedMs READ elapsedMs NOTIFY searched)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY searched)
    // The words the shown results were searched for, bounded as the search bounds them.
    Q_PROPERTY(QString highlightQuery READ highlightQuery NOTIFY searched)
    Q_PROPERTY(QString statusText READ statusText NOTIFY searched)
    Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int kDebounceMs = 180;
    // Typing pauses this long before the memory of replaced results is given back.
    static constexpr int kTrimDelayMs = 1000;

    explicit SearchScreenState(QObject *parent = nullptr);

    OrnathDatabase *database() const { return m_database; }
    void setDatabase(OrnathDatabase *database);
    HadithListModel *results() { return &m_results; }
    int collectionFilter() const { return m_collectionFilter; }
    int elapsedMs() const { return m_elapsedMs; }
    bool hasQuery() const { return !m_shownQuery.isEmpty(); }
    QString highlightQuery() const { return m_highlightQuery; }
    QString statusText() const;
    int debounceMs() const { return m_timer.interval(); }
    bool busy() const { return m_worker.isBusy(); }
    const QueryWorker &worker() const { return m_worker; }
    void setDebounceMs(int ms);

    // Every user edit: a search of `text` once the typing pauses.
    Q_INVOKABLE void onQueryChanged(const QString &text);
    // A search now (Enter, a chip, an example, the clear button).
    Q_INVOKABLE void runSearch(const QString &text);
    // 0 for every collection, else the collection id; then a search of `text` now.
    Q_INVOKABLE void selectCollection(int collectionId, const QString &text);

signals:
    void databaseChanged();
    void searched();
    void collectionFilterChanged();
    void debounceMsChanged();
    void busyChanged();
    // A search that failed, in Arabic; the screen keeps its previous results.
    void failed(const QString &message);

private:
    void show(const QString &query, QList<HadithRecord> hits, qsizetype particleFrom,
              int elapsedMs);

    QPointer<OrnathDatabase> m_database;
    HadithListModel m_results;
    QTimer m_timer;
    // A while after new results: hands the memory of the cards they replaced back to
    // the system (the allocator keeps freed memory otherwise).
    QTimer m_trimTimer;
    QString m_pendingText;
    QString m_shownQuery;
    QString m_highlightQuery;
    int m_collectionFilter = 0;
    int m_elapsedMs = 0;
    QueryWorker m_worker; // last: stopped before the members its answers touch go
};
