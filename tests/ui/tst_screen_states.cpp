/*
 * Drives the state objects behind the screens directly and checks what they would show, over a
 * database built from SQL in a temporary folder. initTestCase builds that database once and the
 * tests share it through m_db, while the damaged-index test makes a file of its own. A state
 * object is given the database and its inputs through setters or properties, then its models,
 * labels and flags are compared with expected values. Searches answer later, so their tests attach
 * a QSignalSpy before starting one and wait for its signal. The other states are compared right
 * after their setters return, so they have to load within those calls.
 */
#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "core/collections.h"
#include "data/ornath_db.h"
#include "ui/screens/books_screen_state.h"
#include "ui/screens/hadith_pages_state.h"
#include "ui/screens/narrator_detail_state.h"
#include "ui/screens/search_screen_state.h"
#include "ui/text_tools.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The screens' state objects over the fixture database, without QML.
class TestScreenStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void searchDebounce();
    // Qt Test calls a slot named with _data first and runs the slot of the same name once for each
    // row it adds.
    void searchStatus_data();
    void searchStatus();
    void searchBlankAndClear();
    void searchChips();
    void searchOnDamagedIndex();

    void bookPaging_data();
    void bookPaging();
    void bookFilter_data();
    void bookFilter();

    void bookmarksFollowSettings();
    void hadithDetail_data();
    void hadithDetail();
    void citationText();

    void databaseInAnyOrder_data();
    void databaseInAnyOrder();
    void cardRules_data();
    void cardRules();

private:
    // Declared before m_db so that it is destroyed after it: the database is let go before the
    // folder holding its file is removed.
    QTemporaryDir m_dir;
    std::shared_ptr<OrnathDatabase> m_db;
    // A member, not a local of databaseInAnyOrder_data, because a table row keeps only its address
    // and the test reads it after that function has returned.
    AppSettings m_twoBookmarks{nullptr, 22, AppThemeMode::warmPaper, false, {20008000, 10001000}};
};

namespace {
// Gives a state object as a plain QObject, so that one test can drive them all by property name.
// An unknown type gives null, which the caller checks before use.
std::unique_ptr<QObject> makeState(const QByteArray &type)
{
    if (type == "BookIndexState")
        return std::make_unique<BookIndexState>();
    if (type == "BookHadithsState")
        return std::make_unique<BookHadithsState>();
    if (type == "HadithDetailState")
        return std::make_unique<HadithDetailState>();
    if (type == "BookmarksState")
        return std::make_unique<BookmarksState>();
    if (type == "NarratorDetailState")
        return std::make_unique<NarratorDetailState>();
    if (type == "IsnadTreeScreenState")
        return std::make_unique<IsnadTreeScreenState>();
    return {};
}

// How much a property shows: the rows of a list or a model, else 1 for a value that is there.
int shown(const QVariant &v)
{
    // The model is tried first: a variant holding a pointer to a QObject subclass converts to its
    // base class, so one branch serves the different list models.
    if (auto *model = v.value<QAbstractItemModel *>())
        return model->rowCount();
    if (v.typeId() == QMetaType::QVariantList)
        return int(v.toList().size());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    // An invalid variant means nothing was found, such as linkedHadith for a hadith without a
    // source, and counts as 0.
    return v.isValid() ? 1 : 0;
}
} // namespace

// Runs before the data functions as well as the tests, which databaseInAnyOrder_data relies on
// when it reads records from m_db.
void TestScreenStates::initTestCase()
{
    const QString path = m_dir.filePath(u"fixture.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    m_db = OrnathDatabase::openAtPath(path);
}

void TestScreenStates::searchDebounce()
{
    SearchScreenState state;
    state.setDatabase(m_db.get());
    // Five texts about 5 ms apart take some 25 ms, less than this delay, so no search should fall
    // due before the last text is in.
    state.setDebounceMs(40);
    QSignalSpy searched(&state, &SearchScreenState::searched);
    for (const QString &text : {u"ا"_qs, u"ال"_qs, u"الا"_qs, u"الاع"_qs, u"الاعم"_qs}) {
        state.onQueryChanged(text);
        QTest::qWait(5);
    }
    QVERIFY(searched.wait(1000));
    // Waits well past the 40 ms delay, so that a second, unwanted search would have time to show
    // up in the counts below.
    QTest::qWait(100);
    QCOMPARE(searched.count(), 1);
    QCOMPARE(state.worker().queriesRun(), 1); // one search, for the last text
    QCOMPARE(state.results()->count(), 2);
    QVERIFY(state.hasQuery());
}

void TestScreenStates::searchStatus_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("prefix");
    // A result of exactly 60 gets a plus sign, since the list may have been cut there; 2 and 0 are
    // shown as they are. Only the start of the text is given because the elapsed time after it
    // differs from run to run.
    QTest::newRow("sixty: may be more") << u"تجريبي"_qs << u"النتائج: 60+ (في "_qs;
    QTest::newRow("fewer") << u"الاعمال"_qs << u"النتائج: 2 (في "_qs;
    QTest::newRow("none") << u"زرافة"_qs << u"النتائج: 0 (في "_qs;
}

void TestScreenStates::searchStatus()
{
    QFETCH(QString, query);
    QFETCH(QString, prefix);
    SearchScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    state.runSearch(query);
    QVERIFY(searched.wait(2000));
    QVERIFY2(state.statusText().startsWith(prefix), qPrintable(state.statusText()));
    QVERIFY(state.statusText().endsWith(u" مللي ثانية)"_qs));
}

void TestScreenStates::searchBlankAndClear()
{
    SearchScreenState state;
    state.setDatabase(m_db.get());
    // Checks the model's signals and row counts against Qt's rules for item models through each
    // change below, including the clearing.
    QAbstractItemModelTester tester(state.results());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    // Spaces alone count as no query: the worker is never asked. Around a word they do no harm, as
    // the next search shows.
    state.runSearch(u"   "_qs);
    QCOMPARE(state.worker().queriesRun(), 0);
    QVERIFY(!state.hasQuery());

    state.runSearch(u"  الاعمال "_qs);
    QVERIFY(searched.wait(2000));
    QVERIFY(state.hasQuery());
    QCOMPARE(state.results()->count(), 2);
    // Clearing takes effect inside the call, so the checks follow without waiting for the worker.
    state.runSearch(QString()); // the clear button
    QVERIFY(!state.hasQuery());
    QCOMPARE(state.results()->count(), 0);
    QCOMPARE(state.elapsedMs(), 0);
}

void TestScreenStates::searchChips()
{
    SearchScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy searched(&state, &SearchScreenState::searched);
    // The filter changes at once, while the rows change only when the search is answered.
    // Collection 3 gives 30 rows; 0 lifts the filter and gives 60 for the same text.
    state.selectCollection(3, u"تجريبي"_qs);
    QCOMPARE(state.collectionFilter(), 3);
    QVERIFY(searched.wait(2000));
    QCOMPARE(state.results()->count(), 30);
    for (const HadithRecord &h : state.results()->hadiths())
        QCOMPARE(h.collectionId, 3);
    state.selectCollection(0, u"تجريبي"_qs);
    QVERIFY(searched.wait(2000));
    QCOMPARE(state.results()->count(), 60);

    // A chip with an empty field runs no search and keeps the introduction.
    const qint64 before = state.worker().queriesRun();
    state.selectCollection(2, QString());
    QCOMPARE(state.worker().queriesRun(), before);
    // The choice is stored even though nothing was searched.
    QCOMPARE(state.collectionFilter(), 2);
    QVERIFY(!state.hasQuery());
}

// A damaged full-text index is reported to the reader in Arabic, not in SQLite's words.
void TestScreenStates::searchOnDamagedIndex()
{
    // A file of its own, since damaging the shared one would break the other tests.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"damaged.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    // Overwrites index blocks with random bytes of the same length. FTS5 keeps its averages and
    // structure records at ids 1 and 10, so these stay whole and the damage lies in the index
    // pages. The temporary Writer is destroyed at the end of this statement, before the file is
    // opened.
    fixture::Writer(path).exec(
        u"UPDATE hadiths_fts_data SET block = randomblob(length(block)) WHERE id > 10"_qs);
    // Declared before the state, which is given only a raw pointer, so that the database outlives
    // it.
    const auto db = OrnathDatabase::openAtPath(path);
    SearchScreenState state;
    state.setDatabase(db.get());
    QSignalSpy failed(&state, &SearchScreenState::failed);
    state.runSearch(u"الأعمال"_qs);
    QVERIFY(failed.wait(2000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(),
             u"تعذّر البحث: فهرس البحث في قاعدة البيانات تالف."_qs);
}

void TestScreenStates::bookPaging_data()
{
    QTest::addColumn<qint64>("book");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QStringList>("labels"); // once opened, then after each click; empty: no more
                                             // button
    QTest::newRow("exactly sixty")
        << qint64(1099) << qint64(60) << QStringList{u"تحميل المزيد (60/60)"_qs, QString()};
    QTest::newRow("short book") << qint64(1001) << qint64(2) << QStringList{QString()};
    // No book of this id has hadiths in the fixture: the list stays empty and no button is
    // offered.
    QTest::newRow("empty book") << qint64(4242) << qint64(0) << QStringList{QString()};
}

void TestScreenStates::bookPaging()
{
    QFETCH(qint64, book);
    QFETCH(qint64, total);
    QFETCH(QStringList, labels);
    BookHadithsState state;
    QAbstractItemModelTester tester(state.hadiths());
    state.setProperty("database", QVariant::fromValue(m_db.get()));
    state.setProperty("bookId", book);
    state.setProperty("bookHadithCount", total);
    // Round 0 checks the book as opened and each later round follows one click. For book 1099,
    // round 0 already has 60 of 60 rows but still offers the button, because a full load does not
    // prove it was the last; the click in round 1 finds nothing more and the button goes. A book
    // of 2 hadiths never offers it.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString &label = labels.at(i);
        if (i > 0)
            state.loadMore();
        // A null label in the table stands for a missing button, and then the label text is not
        // compared.
        QCOMPARE(state.moreToLoad(), !label.isNull());
        if (!label.isNull())
            QCOMPARE(state.loadMoreLabel(), label);
    }
    QCOMPARE(state.hadiths()->count(), int(total));
    state.loadMore(); // nothing more once the end is known
    QCOMPARE(state.hadiths()->count(), int(total));
}

// The collection has 3 books, so a count of 3 means the filter left the whole list.
void TestScreenStates::bookFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 3;
    // This spelling without hamza and the vocalised one below find the same number of books:
    // neither hamza nor vowel marks may decide a match.
    QTest::newRow("variant letters") << u"الايمان"_qs << 1;
    QTest::newRow("vocalised") << u"الإِيمَانِ"_qs << 1;
    // Nothing searchable is left once the punctuation is dropped, so this acts like an empty
    // filter rather than matching no book.
    QTest::newRow("punctuation only") << u"؟"_qs << 3;
    QTest::newRow("no match") << u"الصيام"_qs << 0;
    QTest::newRow("numbers are not searched") << u"2"_qs << 0;
}

void TestScreenStates::bookFilter()
{
    QFETCH(QString, filter);
    QFETCH(int, count);
    BookIndexState state;
    state.setProperty("database", QVariant::fromValue(m_db.get()));
    state.setCollectionId(1);
    state.setFilter(filter);
    QCOMPARE(state.books().size(), count);
}

void TestScreenStates::bookmarksFollowSettings()
{
    // No hadith has the id 777, so three bookmarks give two rows. The settings are declared before
    // the state so that they outlive the pointer it is given.
    AppSettings settings(nullptr, 22, AppThemeMode::warmPaper, false, {20008000, 10001000, 777});
    BookmarksState state;
    state.setProperty("database", QVariant::fromValue(m_db.get()));
    state.setSettings(&settings);
    QCOMPARE(state.hadiths()->count(), 2);
    QCOMPARE(state.hadiths()->hadiths().first().id,
             10001000); // collection order, not bookmark order
    // Toggling an id that is bookmarked removes it. The state must follow the settings by itself,
    // as nothing is called on it in between.
    settings.toggleBookmark(10001000);
    QCOMPARE(state.hadiths()->count(), 1);
    settings.toggleBookmark(20008000);
    QCOMPARE(state.hadiths()->count(), 0);
}

// The three flags vary separately: 20008000 has a companion and a tree but no linked hadith, while
// 30001000 has all three.
void TestScreenStates::hadithDetail_data()
{
    QTest::addColumn<qint64>("hadith");
    QTest::addColumn<bool>("companion");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("tree");
    QTest::newRow("sahih with tree and companion") << qint64(20008000) << true << false << true;
    QTest::newRow("riyad with its source") << qint64(30001000) << true << true << true;
    QTest::newRow("riyad without a source") << qint64(30101000) << false << false << false;
    QTest::newRow("companion not catalogued") << qint64(10009000) << false << false << false;
}

void TestScreenStates::hadithDetail()
{
    QFETCH(qint64, hadith);
    QFETCH(bool, companion);
    QFETCH(bool, linked);
    QFETCH(bool, tree);
    HadithDetailState state;
    state.setProperty("database", QVariant::fromValue(m_db.get()));
    // The lookup is dereferenced straight away, so each id in the table must exist in the fixture.
    state.setHadith(QVariant::fromValue(*m_db->getHadithById(hadith)));
    QCOMPARE(state.companion().isValid(), companion);
    QCOMPARE(state.linkedHadith().isValid(), linked);
    QCOMPARE(state.treeAvailable(), tree);
}

// A citation is two lines: the text in guillemets, then the collection, number and book in square
// brackets. The count of one line break also shows that the text itself adds none.
void TestScreenStates::citationText()
{
    const auto h = m_db->getHadithById(10001000);
    const QString text = TextTools::citationText(*h);
    QVERIFY(text.startsWith(u"«"_qs));
    QVERIFY(text.endsWith(u"]"_qs));
    QCOMPARE(text.count(u'\n'), 1);
    QVERIFY(text.contains(u"»\n[صحيح البخاري — حديث رقم 1 (كتاب بدء الوحي)]"_qs));
}

// QML assigns a state object's properties in an order of its own: the database given first
// or last loads the same.
void TestScreenStates::databaseInAnyOrder_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QByteArray>("shows");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("databaseFirst");
    const auto hadith = [&](qint64 id) { return QVariant::fromValue(*m_db->getHadithById(id)); };
    struct Case
    {
        const char *name;
        QByteArray type;
        QVariantMap inputs;
        QByteArray shows;
        int expected;
    };
    // Each case names the property to read afterwards and what shown() must make of it: 60 rows
    // for the book's hadiths, 1 for a linked hadith that is there. The book's numbers are doubles,
    // as numbers from QML can be, so setting them also tests the conversion.
    const Case cases[] = {
        {"book index", "BookIndexState", {{u"collectionId"_qs, 1}}, "books", 3},
        {"book hadiths",
         "BookHadithsState",
         {{u"bookId"_qs, 1099.0}, {u"bookHadithCount"_qs, 60.0}},
         "hadiths",
         60},
        {"hadith page", "HadithDetailState", {{u"hadith"_qs, hadith(30001000)}}, "linkedHadith", 1},
        {"bookmarks",
         "BookmarksState",
         {{u"settings"_qs, QVariant::fromValue(&m_twoBookmarks)}},
         "hadiths",
         2},
        {"narrator page",
         "NarratorDetailState",
         {{u"narrator"_qs, QVariant::fromValue(*m_db->getNarratorById(1))}},
         "hadiths",
         3},
        {"isnad tree page", "IsnadTreeScreenState", {{u"hadith"_qs, hadith(10001000)}}, "tree", 1},
    };
    for (const Case &c : cases) {
        // Six cases in two orders give twelve rows.
        for (const bool first : {true, false})
            QTest::addRow("%s, database %s", c.name, first ? "first" : "last")
                << c.type << c.inputs << c.shows << c.expected << first;
    }
}

void TestScreenStates::databaseInAnyOrder()
{
    QFETCH(QByteArray, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QByteArray, shows);
    QFETCH(int, expected);
    QFETCH(bool, databaseFirst);
    const std::unique_ptr<QObject> state = makeState(type);
    QVERIFY(state);
    const QVariant database = QVariant::fromValue(m_db.get());
    // setProperty returns false for a name the class does not declare or a value it cannot
    // convert, so a misspelt property fails here instead of leaving an empty screen.
    if (databaseFirst)
        QVERIFY(state->setProperty("database", database));
    // A QVariantMap is walked in key order, so bookHadithCount is set before bookId, the reverse
    // of bookPaging.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        QVERIFY(state->setProperty(it.key().toUtf8().constData(), it.value()));
    if (!databaseFirst)
        QVERIFY(state->setProperty("database", database));
    QCOMPARE(shown(state->property(shows.constData())), expected);
}

// What a hadith card shows by, from its row of the list.
void TestScreenStates::cardRules_data()
{
    QTest::addColumn<qint64>("collection");
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QString>("matn");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("sanadOn");
    // The Bukhari and Muslim rows have a tree of their own; a Riyad row has one only when it is
    // linked to a hadith there.
    QTest::addColumn<bool>("hasTree");
    // A chain shows when the switch is on, or when there is no other text: the Muslim row has an
    // empty matn and shows it with the switch off. Without a chain nothing shows, even with the
    // switch on.
    QTest::addColumn<bool>("showSanad");
    QTest::addColumn<QColor>("colour");
    const QString sanad = u"حدثنا فلان"_qs;
    const QString matn = u"نص الحديث"_qs;
    const QColor bukhari(u"#1B5E4A"_qs), muslim(u"#1D4E89"_qs), riyad(u"#8C5A1B"_qs);
    QTest::newRow("al-Bukhari, sanad switched off") << qint64(Collection::Bukhari) << sanad << matn
                                                    << false << false << true << false << bukhari;
    QTest::newRow("al-Bukhari, sanad switched on")
        << qint64(Collection::Bukhari) << sanad << matn << false << true << true << true << bukhari;
    QTest::newRow("Muslim, a chain that is the whole text")
        << qint64(Collection::Muslim) << sanad << QString() << false << false << true << true
        << muslim;
    QTest::newRow("Riyad with its Sahih source, no chain to show")
        << qint64(Collection::Riyad) << QString() << matn << true << true << true << false << riyad;
    QTest::newRow("Riyad on its own") << qint64(Collection::Riyad) << QString() << matn << false
                                      << false << false << false << riyad;
}

void TestScreenStates::cardRules()
{
    QFETCH(qint64, collection);
    QFETCH(QString, sanad);
    QFETCH(QString, matn);
    QFETCH(bool, linked);
    QFETCH(bool, sanadOn);
    QFETCH(bool, hasTree);
    QFETCH(bool, showSanad);
    QFETCH(QColor, colour);
    HadithRecord h;
    h.id = Collections::hadithId(Collection(collection), 1);
    h.collectionId = collection;
    h.sanadAr = sanad;
    h.matnAr = matn;
    if (linked)
        h.linkedSahihHadithId = Collections::hadithId(Collection::Bukhari, 1);
    HadithListModel model;
    QAbstractItemModelTester tester(&model);
    model.setHadiths({h});
    // Attached after the list is filled, so that it records only what the switch causes.
    QSignalSpy told(&model, &QAbstractItemModel::dataChanged);
    // The model starts with the switch off, so setting false tells the views nothing. Setting true
    // gives one signal, even for the Riyad row that has no chain to show.
    model.setSanadOn(sanadOn);
    // The cards already made follow the switch.
    QCOMPARE(told.size(), sanadOn ? 1 : 0);
    // The third argument of dataChanged lists the roles that changed; naming just this one spares
    // the cards from reading the others again.
    if (sanadOn)
        QCOMPARE(told.first().at(2).value<QList<int>>(),
                 QList<int>{HadithListModel::ShowSanadRole});
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(HadithListModel::HasTreeRole).toBool(), hasTree);
    QCOMPARE(row.data(HadithListModel::ShowSanadRole).toBool(), showSanad);
    QCOMPARE(row.data(HadithListModel::CollectionColorRole).value<QColor>(), colour);
}

// Creates the application object whose event loop the signal waits need. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestScreenStates)
#include "tst_screen_states.moc"
