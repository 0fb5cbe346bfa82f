/*
 * Exercises the lexicon and book guide state objects, their text formatting and the URL launcher
 * by direct calls. initTestCase builds one database and one small catalogue that the tests share
 * and only read, while each lexicon test makes a state of its own. Letters are read synchronously,
 * so their results are compared at once; searches are answered later by a worker, so those tests
 * wait for a signal and then a little longer, to catch an answer that should not come. Slots
 * ending in _data supply the rows for the test of the same name.
 */
#include "common/fixture_db.h"
#include "data/catalog_repository.h"
#include "data/ornath_db.h"
#include "platform/platform_services.h"
#include "ui/screens/catalog_screen_state.h"
#include "ui/screens/dictionary_screen_state.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A URL opener that records what it was asked and answers as told.
class FakePlatform : public PlatformServices
{
public:
    FakePlatform()
        : PlatformServices(QString(), QString(), QString())
    {}
    bool openUrl(const QString &url) const override
    {
        opened.append(url);
        return answer;
    }
    mutable QStringList opened;
    // What openUrl returns; the address is recorded whichever way it answers.
    bool answer = true;
};

// Five books that between them hold every case the filter tells apart.
const char *const kCatalogue = R"({"books": [
  {"title_ar": "فتح الباري بشرح صحيح البخاري", "category": "sharh",
   "title_localized": {"fr": "Fatḥ al-Bārī", "en": "Fath al-Bari"},
   "author": {"name_ar": "ابن حجر العسقلاني", "name_latin": "Ibn Ḥajar al-ʿAsqalānī"},
   "summary_ar": "أوسع شروح الجامع الصحيح وأدقها",
   "editions": [{"publisher": "دار المعرفة", "currency": "SAR"},
                {"publisher": "دار طيبة", "indicative_price": 12.4, "currency": "EUR"},
                {"publisher": "دار السلام", "indicative_price": 30, "currency": "USD"}]},
  {"title_ar": "المنهاج شرح صحيح مسلم", "category": "sharh",
   "title_localized": {"en": "Al-Minhaj"},
   "author": {"name_ar": "يحيى بن شرف النووي"}, "summary_ar": "شرح متوسط",
   "editions": [{"publisher": "المطبعة المصرية", "indicative_price": 12.5, "currency": "EGP"}]},
  {"title_ar": "مقدمة ابن الصلاح", "category": "mustalah", "language": "ar",
   "title_localized": {"en": "Introduction to the Science of Hadith"},
   "author": {"name_ar": "ابن الصلاح"}, "summary_ar": "أصل كتب علوم الحديث"},
  {"title_ar": "الإصابة في تمييز الصحابة", "category": "rijal",
   "author": {"name_ar": "ابن حجر العسقلاني"}, "summary_ar": "تراجم الصحابة على الحروف"},
  {"title_ar": "كتاب غريب", "category": "poetry", "language": "tr", "summary_ar": "ديوان"}
]})";

// The filter returns positions in the catalogue. Turning them into titles checks the order as well
// and makes a failed comparison readable.
QStringList titlesOf(const QList<CatalogBook> &books, const QList<qsizetype> &indices)
{
    QStringList out;
    for (qsizetype i : indices)
        out.append(books.at(i).titleAr);
    return out;
}

} // namespace

// The state objects of the lexicon and the book guide, without QML.
class TestLexiconCatalogStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void homeOnCreation();
    void debounceRunsOneSearch();
    void newestSearchWins();
    void searchClosesTheLetter();
    void blankTextReloadsTheOpenLetter();
    void letterPaging_data();
    void letterPaging();
    void filterRerunsWhatIsShown();
    void closingChipAndClearButton();
    void lookUpFillsTheField();
    void failedQueryKeepsTheResults();
    void cardTexts_data();
    void cardTexts();
    void lookupText_data();
    void lookupText();

    void catalogueFilter_data();
    void catalogueFilter();
    void catalogueStateRefilters();
    void priceText_data();
    void priceText();
    void bookLabels();
    void openUrl_data();
    void openUrl();

private:
    // Declared before m_db, so it is destroyed after it: the database is released before its
    // folder is deleted.
    QTemporaryDir m_dir;
    std::shared_ptr<OrnathDatabase> m_db;
    CatalogData m_catalogue;
};

void TestLexiconCatalogStates::initTestCase()
{
    const QString path = m_dir.filePath(u"fixture.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    m_db = OrnathDatabase::openAtPath(path);
    m_catalogue = CatalogData::fromJsonText(QByteArray(kCatalogue));
}

void TestLexiconCatalogStates::homeOnCreation()
{
    DictionaryScreenState state;
    // The state receives a plain pointer, so the database has to outlive it; m_db holds it for the
    // whole run.
    state.setDatabase(m_db.get());
    QCOMPARE(state.mode(), DictionaryScreenState::Home);
    QCOMPARE(state.dictionaries().size(), 2);
    // The Nihaya's chip keeps its short title whatever the database calls it.
    const QVariantList chips = state.filterChips();
    // Two dictionaries make three chips, because the one for all of them comes first.
    QCOMPARE(chips.size(), 3);
    QCOMPARE(chips.at(0).toMap().value(u"label"_qs).toString(), u"الكل"_qs);
    QCOMPARE(chips.at(1).toMap().value(u"label"_qs).toString(), u"النهاية في غريب الحديث"_qs);
    QCOMPARE(chips.at(2).toMap().value(u"label"_qs).toString(), u"مختار الصحاح"_qs);
    const QVariantList letters = state.letters();
    QCOMPARE(letters.first().value<DictionaryLetterCount>().letterAr, u"أ"_qs);
    QCOMPARE(letters.last().value<DictionaryLetterCount>().letterAr, u"ا"_qs); // off the alphabet
    QVERIFY(state.statusText().isEmpty());
}

void TestLexiconCatalogStates::debounceRunsOneSearch()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    // The texts come about 5 ms apart, well within the 40 ms delay, so each one replaces the
    // search still waiting and only the fourth is run.
    state.setDebounceMs(40);
    QSignalSpy changed(&state, &DictionaryScreenState::changed);
    QSignalSpy mode(&state, &DictionaryScreenState::modeChanged);
    for (const QString &text : {u"ك"_qs, u"كت"_qs, u"كتا"_qs, u"كتاب"_qs}) {
        state.onQueryChanged(text);
        QTest::qWait(5);
    }
    // The view switches to search at the first keystroke; the search waits.
    QCOMPARE(state.mode(), DictionaryScreenState::Search);
    QCOMPARE(mode.count(), 1);
    // Nothing has reached the worker yet; a search started at a keystroke would already count
    // here.
    QCOMPARE(state.worker().queriesRun(), 0);
    QVERIFY(changed.wait(1000));
    // More than twice the delay, so that a second search or a second answer would show in the
    // counts below.
    QTest::qWait(100);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(state.worker().queriesRun(), 1);
    QCOMPARE(state.results()->count(), 2); // both entries holding a word that starts with كتاب
    // The line is checked at both ends only, since the milliseconds between them differ from run
    // to run.
    QVERIFY(state.statusText().startsWith(u"نتائج المعجم: 2 (في "_qs));
    QVERIFY(state.statusText().endsWith(u" مللي ثانية)"_qs));

    // A screen that goes away takes its pending search with it.
    auto doomed = std::make_unique<DictionaryScreenState>();
    doomed->setDatabase(m_db.get());
    doomed->setDebounceMs(20);
    doomed->onQueryChanged(u"كتاب"_qs);
    // The 20 ms delay is still running when the state is destroyed. The 60 ms wait afterwards
    // keeps the event loop going past the moment the search would have started.
    QCOMPARE(doomed->worker().queriesRun(), 0);
    doomed.reset(); // must not crash nor answer later
    QTest::qWait(60);
}

void TestLexiconCatalogStates::newestSearchWins()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    // Opening a letter first gives the search something to close, and the spy is made afterwards
    // so that it counts only what the searches emit.
    state.loadLetter(u"ر"_qs, true);
    QSignalSpy changed(&state, &DictionaryScreenState::changed);
    // Whenever the status line changes, it counts the results on show at that moment.
    QStringList mismatches;
    // Mismatches are collected and checked at the end because a QVERIFY in here would only leave
    // the lambda. With 2 results on show the line must begin with "نتائج المعجم: 2 ", so a status
    // announced before the model is filled is caught.
    connect(&state, &DictionaryScreenState::statusTextChanged, this, [&] {
        const QString expected = u"نتائج المعجم: %1 "_qs.arg(state.results()->count());
        if (state.mode() == DictionaryScreenState::Search &&
            !state.statusText().startsWith(expected))
            mismatches.append(state.statusText());
    });
    for (const QString &text : {u"ر"_qs, u"الناس"_qs, u"ك"_qs, u"كتاب"_qs}) {
        state.onQueryChanged(text);
        state.runSearch(text); // Enter on every keystroke: each one asks the worker
    }
    // Four searches have been asked for and none answered yet. The state stays busy until the
    // newest answer is in, whatever becomes of the older ones.
    QVERIFY(state.busy());
    QVERIFY(changed.wait(2000));
    // Time for a late answer to an older text to arrive and raise the count.
    QTest::qWait(150);
    QCOMPARE(changed.count(), 1); // the answers to the older texts never show
    QCOMPARE(state.results()->count(), 2);
    QCOMPARE(state.currentLetter(), QString());
    QVERIFY(!state.busy());
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'|')));
}

void TestLexiconCatalogStates::searchClosesTheLetter()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    state.loadLetter(u"ر"_qs, true);
    QCOMPARE(state.mode(), DictionaryScreenState::Letter);
    QSignalSpy changed(&state, &DictionaryScreenState::changed);
    // onQueryChanged stands for typing and only schedules a search; runSearch stands for Enter and
    // asks at once.
    state.onQueryChanged(u"الناس"_qs);
    state.runSearch(u"الناس"_qs); // Enter
    QVERIFY(changed.wait(2000));
    QCOMPARE(state.currentLetter(), QString());
    QCOMPARE(state.results()->count(), 1);
    // The letter had further pages (60 of 130 were loaded), and that must not carry over to the
    // search results.
    QVERIFY(!state.hasMore());
    // After a search, emptying the field goes home: the letter was closed.
    state.onQueryChanged(QString());
    state.runSearch(QString());
    QCOMPARE(state.mode(), DictionaryScreenState::Home);
    QCOMPARE(state.results()->count(), 0);
    // The time of the last search is reset along with its results.
    QCOMPARE(state.lastSearchMs(), 0);
}

void TestLexiconCatalogStates::blankTextReloadsTheOpenLetter()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    // Follows the model through every change and fails the test if its signals and row counts
    // disagree, here when a page is appended and when the list is replaced.
    QAbstractItemModelTester tester(state.results());
    state.loadLetter(u"ر"_qs, true);
    state.loadMore();
    QCOMPARE(state.results()->count(), 120);
    // Only spaces: no query, so the letter shows again from its first page.
    state.onQueryChanged(u"   "_qs);
    QCOMPARE(state.mode(), DictionaryScreenState::Letter);
    state.runSearch(u"   "_qs);
    QCOMPARE(state.currentLetter(), u"ر"_qs);
    // The second page is dropped as well: 120 rows go back to 60.
    QCOMPARE(state.results()->count(), 60);
    QCOMPARE(state.statusText(), u"مواد حرف «ر»: 60+"_qs);
}

void TestLexiconCatalogStates::letterPaging_data()
{
    QTest::addColumn<qint64>("dictionary");
    QTest::addColumn<QStringList>("statuses"); // after the first page and each "load more"
    // Two full pages and a short one of 10: the short page ends the paging and takes the plus sign
    // away.
    QTest::newRow("130 in all") << qint64(0)
                                << QStringList{u"مواد حرف «ر»: 60+"_qs, u"مواد حرف «ر»: 120+"_qs,
                                               u"مواد حرف «ر»: 130"_qs};
    // A full page is taken to mean that more may follow, so 60+ shows although nothing is left.
    // The next load brings no rows, and the status settles at 60.
    QTest::newRow("exactly 60") << qint64(2)
                                << QStringList{u"مواد حرف «ر»: 60+"_qs, u"مواد حرف «ر»: 60"_qs};
    QTest::newRow("70: a last page of 10")
        << qint64(1) << QStringList{u"مواد حرف «ر»: 60+"_qs, u"مواد حرف «ر»: 70"_qs};
}

void TestLexiconCatalogStates::letterPaging()
{
    QFETCH(qint64, dictionary);
    QFETCH(QStringList, statuses);
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    QAbstractItemModelTester tester(state.results());
    // Chosen before the letter is opened, so that the first page already comes from this
    // dictionary alone.
    state.selectDictionaryFilter(dictionary);
    state.loadLetter(u"ر"_qs, true);
    QCOMPARE(state.statusText(), statuses.first());
    // Starts at 1 because the first status belongs to the page that loadLetter has read.
    for (qsizetype i = 1; i < statuses.size(); ++i) {
        QVERIFY(state.hasMore());
        state.loadMore();
        QCOMPARE(state.statusText(), statuses.at(i));
    }
    QVERIFY(!state.hasMore());
    // The database's own counter shows whether loadMore stops before asking; an unchanged row
    // count would not tell that from an empty answer.
    const qint64 before = m_db->queryCount();
    state.loadMore(); // the button is gone; nothing more is read
    QCOMPARE(m_db->queryCount(), before);
    // Filter 0 means all dictionaries, 1 is the Nihaya and 2 the Mukhtar, so each row of the table
    // checks that no foreign entry slipped into its pages.
    for (const DictionaryEntry &e : state.results()->entries())
        QVERIFY(dictionary == 0 ||
                e.dictionarySlug == (dictionary == 1 ? u"nihaya"_qs : u"mukhtar"_qs));
}

void TestLexiconCatalogStates::filterRerunsWhatIsShown()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy letters(&state, &DictionaryScreenState::lettersChanged);
    QSignalSpy changed(&state, &DictionaryScreenState::changed);
    state.onQueryChanged(u"كتاب"_qs);
    state.runSearch(u"كتاب"_qs);
    QVERIFY(changed.wait(2000));
    QCOMPARE(state.results()->count(), 2);
    // Reads the titles afresh on each call, so that the home cards can be compared before and
    // after the filter changes.
    auto homeCards = [&] {
        QStringList titles;
        for (const QVariant &d : state.dictionaries())
            titles.append(d.value<DictionaryInfo>().titleAr);
        return titles;
    };
    const QStringList cardsBefore = homeCards();

    state.selectDictionaryFilter(2);
    QCOMPARE(state.selectedDictionaryId(), 2);
    // The letters are counted within the chosen dictionary, so the filter has to announce them
    // anew, and just once.
    QCOMPARE(letters.count(), 1);
    // The search runs again through the worker, hence the wait; the letters below are there at
    // once.
    QTRY_COMPARE(state.results()->count(), 1);
    QCOMPARE(state.results()->entries().first().dictionarySlug, u"mukhtar"_qs);
    QCOMPARE(state.letters().size(), 3); // ك, ر and the letter outside the alphabet
    // The filter narrows results and letters, but the home page keeps showing both dictionaries.
    QCOMPARE(homeCards(), cardsBefore);

    state.selectDictionaryFilter(0);
    QTRY_COMPARE(state.results()->count(), 2);
    QCOMPARE(state.letters().size(), 6);

    // With a letter open and no text, the letter is read again within the filter.
    state.clearQuery();
    state.loadLetter(u"ر"_qs, true);
    state.loadMore();
    state.selectDictionaryFilter(2);
    // Two pages were loaded; the new filter starts over from the first one, which holds all 60 of
    // the Mukhtar's entries.
    QCOMPARE(state.results()->count(), 60);
    QCOMPARE(state.currentLetter(), u"ر"_qs);
}

void TestLexiconCatalogStates::closingChipAndClearButton()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy mode(&state, &DictionaryScreenState::modeChanged);
    state.loadLetter(u"ر"_qs, true);
    state.closeLetter();
    // One change into the letter and one back home.
    QCOMPARE(mode.count(), 2);
    QCOMPARE(state.mode(), DictionaryScreenState::Home);
    QCOMPARE(state.results()->count(), 0);
    QVERIFY(!state.hasMore());

    QSignalSpy text(&state, &DictionaryScreenState::queryTextChanged);
    state.onQueryChanged(u"بيت"_qs);
    state.runSearch(u"بيت"_qs);
    state.clearQuery(); // before the answer came: it never shows
    QTest::qWait(150);
    // Once for the typed word and once for its removal; runSearch, given the same text, adds no
    // third signal.
    QCOMPARE(text.count(), 2);
    QCOMPARE(state.queryText(), QString());
    QCOMPARE(state.mode(), DictionaryScreenState::Home);
    QCOMPARE(state.results()->count(), 0);
}

void TestLexiconCatalogStates::lookUpFillsTheField()
{
    DictionaryScreenState state;
    state.setDatabase(m_db.get());
    state.setDebounceMs(20);
    QSignalSpy changed(&state, &DictionaryScreenState::changed);
    state.onQueryChanged(u"ب"_qs); // a pending search of an older text
    // Replaces the waiting search and asks the worker without the typing delay, as Enter does.
    state.lookUp(u"بالكتاب"_qs);
    QCOMPARE(state.queryText(), u"بالكتاب"_qs);
    QCOMPARE(state.mode(), DictionaryScreenState::Search);
    QVERIFY(changed.wait(2000));
    // As many as plain كتاب finds in debounceRunsOneSearch: the attached بال does not hide the
    // entries.
    QCOMPARE(state.results()->count(), 2);
    // Three times the 20 ms delay, long enough for the older search to have run had it survived.
    QTest::qWait(60);
    QCOMPARE(changed.count(), 1); // the older search never ran
    QCOMPARE(state.worker().queriesRun(), 1);
}

void TestLexiconCatalogStates::failedQueryKeepsTheResults()
{
    // A database whose lexicon table is gone fails every search.
    const QString path = m_dir.filePath(u"broken.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    {
        // The inner block closes the writer before the file is opened for reading.
        fixture::Writer w(path);
        // Only searches need this table. Letters are read without it, so a letter can still fill
        // the screen before the search fails.
        w.exec(u"DROP TABLE dictionary_fts"_qs);
    }
    // Declared before the state that points to it, so that it is destroyed after it.
    auto broken = OrnathDatabase::openAtPath(path);
    DictionaryScreenState state;
    state.setDatabase(broken.get());
    QSignalSpy failed(&state, &DictionaryScreenState::failed);
    state.loadLetter(u"ر"_qs, true);
    QCOMPARE(state.results()->count(), 60);
    state.onQueryChanged(u"كتاب"_qs);
    state.runSearch(u"كتاب"_qs);
    QVERIFY(failed.wait(2000));
    QCOMPARE(failed.count(), 1);
    // The failure is announced once and changes nothing on show: the rows and the open letter are
    // those from before the search.
    QCOMPARE(state.results()->count(), 60);
    QCOMPARE(state.currentLetter(), u"ر"_qs);
}

void TestLexiconCatalogStates::cardTexts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shown"); // characters of the definition on the card
    QTest::addColumn<bool>("cut");
    // The limit is 420 characters. At 420 nothing is cut; at 421 the last one gives way to three
    // dots, which makes the card's text 423 characters long.
    QTest::newRow("420") << 420 << 420 << false;
    QTest::newRow("421") << 421 << 420 << true;
    QTest::newRow("short") << 12 << 12 << false;
}

void TestLexiconCatalogStates::cardTexts()
{
    QFETCH(int, length);
    QFETCH(int, shown);
    QFETCH(bool, cut);
    DictionaryEntry e;
    e.headwordAr = u"نَوَى"_qs;
    e.dictionaryTitleAr = u"مختار الصحاح"_qs;
    e.definitionAr = QString(length, u'ن');
    const QString card = DictionaryFormat::cardDefinition(e.definitionAr);
    QCOMPARE(card, e.definitionAr.left(shown) + (cut ? u"..."_qs : QString()));
    // Both copies carry the whole definition.
    QCOMPARE(DictionaryFormat::cardCopyText(e), u"نَوَى — مختار الصحاح\n"_qs + e.definitionAr);
    QCOMPARE(DictionaryFormat::pageCopyText(e), u"نَوَى (مختار الصحاح)\n"_qs + e.definitionAr);
}

void TestLexiconCatalogStates::lookupText_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("looked");
    // Vowel signs are removed but letters are kept as written: in the next row the hamza of
    // الأعمال stays. Punctuation and spaces around the selection fall away, a line break between
    // words becomes one space, and a selection without letters gives nothing to look up.
    QTest::newRow("vowelled word") << u"بِالنِّيَّاتِ"_qs << u"بالنيات"_qs;
    QTest::newRow("punctuation and spaces") << u" «الأَعْمَالُ، "_qs << u"الأعمال"_qs;
    QTest::newRow("two words") << u"هِجْرَتُهُ\nإِلَى"_qs << u"هجرته إلى"_qs;
    QTest::newRow("nothing") << u"  ،  "_qs << QString();
}

void TestLexiconCatalogStates::lookupText()
{
    QFETCH(QString, selection);
    QFETCH(QString, looked);
    QCOMPARE(DictionaryFormat::lookupText(selection), looked);
}

void TestLexiconCatalogStates::catalogueFilter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("titles");
    const QString fath = u"فتح الباري بشرح صحيح البخاري"_qs;
    const QString minhaj = u"المنهاج شرح صحيح مسلم"_qs;
    const QString muqaddima = u"مقدمة ابن الصلاح"_qs;
    const QString isaba = u"الإصابة في تمييز الصحابة"_qs;
    const QString odd = u"كتاب غريب"_qs;
    // Results are expected in catalogue order, whatever part of a book matched.
    const QStringList all{fath, minhaj, muqaddima, isaba, odd};
    QTest::newRow("empty") << QString() << QString() << all;
    // Spaces alone are no query, so nothing is filtered out.
    QTest::newRow("blank") << u"   "_qs << QString() << all;
    QTest::newRow("title word") << u"صحيح"_qs << QString() << QStringList{fath, minhaj};
    QTest::newRow("diacritics and hamza") << u"الإِصَابَة"_qs << QString() << QStringList{isaba};
    // The query differs from the title in both its alef and its last letter, ه for ة; both are
    // treated as equal.
    QTest::newRow("bare alef finds hamza") << u"الاصابه"_qs << QString() << QStringList{isaba};
    QTest::newRow("author") << u"العسقلاني"_qs << QString() << QStringList{fath, isaba};
    QTest::newRow("summary only") << u"على الحروف"_qs << QString() << QStringList{isaba};
    QTest::newRow("sharh chip") << QString() << u"sharh"_qs << QStringList{fath, minhaj};
    QTest::newRow("typing within a chip") << u"مسلم"_qs << u"sharh"_qs << QStringList{minhaj};
    // The category of this book has no chip, so it is reached through the whole catalogue. The row
    // below finds nothing because the rijal chip excludes the only title that matches.
    QTest::newRow("mustalah under all") << u"الصلاح"_qs << QString() << QStringList{muqaddima};
    QTest::newRow("no mustalah chip") << u"الصلاح"_qs << u"rijal"_qs << QStringList{};
    QTest::newRow("latin title") << u"Minhaj"_qs << QString() << QStringList{minhaj};
    QTest::newRow("latin without accents") << u"fath al bari"_qs << QString() << QStringList{fath};
    // The Isaba is by the same author, but its entry gives no Latin name, so a Latin query finds
    // only the first book.
    QTest::newRow("latin author") << u"asqalani"_qs << QString() << QStringList{fath};
    QTest::newRow("latin matches nothing") << u"zzz"_qs << QString() << QStringList{};
    // Digits are a real query without a match, unlike blank text, which would bring back all five
    // books.
    QTest::newRow("digits only") << u"2001"_qs << QString() << QStringList{};
    // Arabic letters in the query: the Latin words drop out and the Arabic one decides.
    QTest::newRow("mixed scripts")
        << u"science of hadith مقدمة"_qs << QString() << QStringList{muqaddima};
    // The word occurs in the English title of the Muqaddima, which is not a sharh: query and
    // category must both agree.
    QTest::newRow("latin within a chip") << u"hadith"_qs << u"sharh"_qs << QStringList{};
}

void TestLexiconCatalogStates::catalogueFilter()
{
    QFETCH(QString, query);
    QFETCH(QString, category);
    QFETCH(QStringList, titles);
    // Works on any list of books without a state object and returns the positions it keeps.
    const auto kept = CatalogScreenState::filterBooks(m_catalogue.books, query, category);
    QCOMPARE(titlesOf(m_catalogue.books, kept), titles);
}

void TestLexiconCatalogStates::catalogueStateRefilters()
{
    // The state is handed the address of this object, so it is declared first and outlives the
    // state.
    CatalogRepository repository(m_catalogue);
    CatalogScreenState state;
    QAbstractItemModelTester tester(state.books());
    state.setRepository(&repository);
    QCOMPARE(state.books()->count(), 5);
    state.setSelectedCategory(u"sharh"_qs);
    QCOMPARE(state.books()->count(), 2);
    // Setters refilter at once and their conditions add up: the chip leaves 2 of 5 books, and the
    // author's name then leaves 1.
    state.setQuery(u"النووي"_qs);
    QCOMPARE(state.books()->count(), 1);
    QCOMPARE(state.books()->books().first().titleAr, u"المنهاج شرح صحيح مسلم"_qs);
    state.setSelectedCategory(QString());
    state.setQuery(QString());
    QCOMPARE(state.books()->count(), 5);

    const QVariantList chips = CatalogScreenState::categoryChips();
    QCOMPARE(chips.size(), 6);
    QStringList keys;
    for (const QVariant &c : chips)
        keys.append(c.toMap().value(u"key"_qs).toString());
    // Neither mustalah nor poetry is offered as a chip, although the catalogue holds a book of
    // each.
    QCOMPARE(keys, (QStringList{QString(), u"hadith_collection"_qs, u"sharh"_qs, u"sira"_qs,
                                u"translation"_qs, u"rijal"_qs}));
}

void TestLexiconCatalogStates::priceText_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("editions");
    // The first priced edition is the second one: its own currency goes with its price.
    QTest::newRow("12.4 then 30") << 0 << u"≈ 12 EUR"_qs
                                  << QStringList{QString(), u"12 EUR"_qs, u"30 USD"_qs};
    // A half is rounded up, not to the even neighbour: 12.5 gives 13, while 12.4 above gives 12.
    // The ≈ belongs to the card only.
    QTest::newRow("12.5 goes up") << 1 << u"≈ 13 EGP"_qs << QStringList{u"13 EGP"_qs};
    // Without a priced edition the card says that the price depends on the edition.
    QTest::newRow("no edition") << 2 << u"حسب الطبعة"_qs << QStringList{};
}

void TestLexiconCatalogStates::priceText()
{
    QFETCH(int, book);
    QFETCH(QString, card);
    QFETCH(QStringList, editions);
    const CatalogBook &b = m_catalogue.books.at(book);
    QCOMPARE(CatalogFormat::priceText(b), card);
    QStringList got;
    // An edition without a price yields an empty text and keeps its place, so the texts line up
    // with the editions.
    for (const CatalogEdition &e : b.editions)
        got.append(CatalogFormat::editionPriceText(e));
    QCOMPARE(got, editions);
}

void TestLexiconCatalogStates::bookLabels()
{
    const QList<CatalogBook> &books = m_catalogue.books;
    // French is preferred where both are given, English comes next, and a book with neither has no
    // second title.
    QCOMPARE(CatalogFormat::cardLocalizedTitle(books.at(0)), u"Fatḥ al-Bārī"_qs); // fr first
    QCOMPARE(CatalogFormat::cardLocalizedTitle(books.at(1)), u"Al-Minhaj"_qs);
    QCOMPARE(CatalogFormat::cardLocalizedTitle(books.at(3)), QString());
    QCOMPARE(CatalogFormat::categoryLabel(books.at(2).category), u"مصطلح الحديث"_qs);
    // A key without a label is shown as it is, and so is the language code below.
    QCOMPARE(CatalogFormat::categoryLabel(books.at(4).category), u"poetry"_qs);
    QCOMPARE(CatalogFormat::languageLabel(books.at(4).language), u"tr"_qs);
    // One edition has a wording of its own without a digit; the other counts tested show the
    // number.
    QCOMPARE(CatalogFormat::editionCountText(0), u"0 طبعة"_qs);
    QCOMPARE(CatalogFormat::editionCountText(1), u"طبعة واحدة"_qs);
    QCOMPARE(CatalogFormat::editionCountText(3), u"3 طبعات"_qs);
    // The same author is filled in step by step: no dates give no line, the Hijri year stands
    // alone, and the Gregorian year is added behind it.
    CatalogAuthor a;
    QCOMPARE(CatalogFormat::deathLine(a), QString());
    a.deathHijri = 852;
    QCOMPARE(CatalogFormat::deathLine(a), u"الوفاة: 852 هـ"_qs);
    a.deathGregorian = 1449;
    QCOMPARE(CatalogFormat::deathLine(a), u"الوفاة: 852 هـ / 1449 م"_qs);
}

void TestLexiconCatalogStates::openUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openerAnswers");
    // Handed over means that the address reached the platform; refused means that the launcher
    // emitted its signal. They are separate because an address can be both, as in the second row.
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<bool>("refused");
    QTest::newRow("https opened") << u"https://example.org/book"_qs << true << true << false;
    QTest::newRow("http refused by the opener")
        << u"http://example.org"_qs << false << true << true;
    // The opener would answer true here, so the refusal can only come from the launcher, which
    // stops these addresses before the platform sees them.
    QTest::newRow("file scheme") << u"file:///etc/passwd"_qs << true << false << true;
    QTest::newRow("javascript") << u"javascript:alert(1)"_qs << true << false << true;
    QTest::newRow("no scheme") << u"example.org"_qs << true << false << true;
    // The bracket is never closed. Such an address is dropped silently: nothing is opened and no
    // refusal is announced.
    QTest::newRow("unparsable") << u"http://[::1"_qs << true << false << false;
}

void TestLexiconCatalogStates::openUrl()
{
    QFETCH(QString, address);
    QFETCH(bool, openerAnswers);
    QFETCH(bool, handedOver);
    QFETCH(bool, refused);
    FakePlatform platform;
    platform.answer = openerAnswers;
    UrlLauncher launcher;
    // The cast makes the variant hold a PlatformServices pointer; without it the stored type would
    // be FakePlatform *.
    launcher.setProperty("platform",
                         QVariant::fromValue(static_cast<PlatformServices *>(&platform)));
    QSignalSpy refusals(&launcher, &UrlLauncher::refused);
    launcher.openUrl(address);
    QCOMPARE(platform.opened.size(), handedOver ? 1 : 0);
    QCOMPARE(refusals.count(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(refusals.first().first().toString(), u"تعذر فتح الرابط: "_qs + address);
}

// No GUI application is needed: the core event loop is enough for the typing delay and the
// worker's answers.
QTEST_GUILESS_MAIN(TestLexiconCatalogStates)
#include "tst_lexicon_catalog_states.moc"
