#include "common/fixture_db.h"
#include "data/ornath_db.h"
#include "ui/screens/search_screen_state.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Searches answered off the UI thread: only the newest counts, and a result set that
// has not changed keeps its rows.
class TestSearchWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newestSearchWins();
    void clearDropsASearchInFlight();
    void sameResultsKeepTheirRows();
    void failureKeepsTheResults();

private:
    QTemporaryDir m_dir;
    std::shared_ptr<OrnathDatabase> m_db;
};

void TestSearchWorker::initTestCase()
{
    const QString path = m_dir.filePath(u"fixture.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    m_db = OrnathDatabase::openAtPath(path);
}

void TestSearchWorker::newestSearchWins()
{
    SearchScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    for (const QString &text : {u"تجريبي"_qs, u"مالك"_qs, u"نص تجريبي"_qs, u"الاعمال"_qs})
        state.runSearch(text);
    QVERIFY(searched.wait(2000));
    QTest::qWait(200);
    QCOMPARE(searched.count(), 1); // the answers to the older texts never show
    QCOMPARE(state.highlightQuery(), u"الاعمال"_qs);
    QList<qint64> ids;
    for (const HadithRecord &h : state.results()->hadiths())
        ids.append(h.id);
    QCOMPARE(ids, (QList<qint64>{30001000, 10001000}));
    QVERIFY(state.statusText().startsWith(u"النتائج: 2 (في "_qs));
    QVERIFY(!state.busy());
}

void TestSearchWorker::clearDropsASearchInFlight()
{
    SearchScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    state.runSearch(u"تجريبي"_qs);
    state.runSearch(QString()); // the clear button, before the answer came
    QCOMPARE(searched.count(), 1);
    QTest::qWait(300);
    QCOMPARE(searched.count(), 1);
    QVERIFY(!state.hasQuery());
    QCOMPARE(state.results()->count(), 0);
}

void TestSearchWorker::sameResultsKeepTheirRows()
{
    SearchScreenState state;
    state.setDatabase(m_db.get());
    QAbstractItemModelTester tester(state.results());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    state.runSearch(u"الايمان"_qs); // hadith 9, as typed
    QVERIFY(searched.wait(2000));
    QCOMPARE(state.results()->count(), 1);
    const QModelIndex row = state.results()->index(0);
    QCOMPARE(row.data(HadithListModel::ParticleMatchRole).toBool(), false);

    QSignalSpy reset(state.results(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy changed(state.results(), &QAbstractItemModel::dataChanged);
    state.runSearch(u"الإيمان"_qs); // the same hadith: the card stays, the highlight follows
    QVERIFY(searched.wait(2000));
    QCOMPARE(state.highlightQuery(), u"الإيمان"_qs);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 0);

    state.runSearch(u"الحياء"_qs); // the same hadith, now through "والحياء"
    QVERIFY(searched.wait(2000));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(row.data(HadithListModel::ParticleMatchRole).toBool(), true);

    state.runSearch(u"الاعمال"_qs); // other hadiths: a new list
    QVERIFY(searched.wait(2000));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(state.results()->count(), 2);
}

void TestSearchWorker::failureKeepsTheResults()
{
    // A file without the search tables: the search fails on the worker, the screen
    // keeps what it showed and says why.
    const QString path = m_dir.filePath(u"broken.sqlite"_qs);
    {
        fixture::Writer w(path);
        w.exec(u"CREATE TABLE narrators (id INTEGER, display_name_ar TEXT, tabaqa_ar TEXT,"
               " death_hijri TEXT, grade_tier TEXT)"_qs);
    }
    auto broken = OrnathDatabase::openAtPath(path);
    SearchScreenState state;
    state.setDatabase(broken.get());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    QSignalSpy failed(&state, &SearchScreenState::failed);
    state.runSearch(u"الاعمال"_qs);
    QVERIFY(failed.wait(2000));
    QCOMPARE(failed.first().first().toString(), u"تعذّر البحث بسبب خطأ في قاعدة البيانات."_qs);
    QCOMPARE(searched.count(), 0);
    QVERIFY(!state.hasQuery());
}

QTEST_GUILESS_MAIN(TestSearchWorker)
#include "tst_search_worker.moc"
