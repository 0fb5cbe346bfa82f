/*
 * Runs the queries of OrnathDatabase against a small SQLite file built from the fixture SQL and
 * checks rows, order, limits and errors. initTestCase() builds the file and opens m_db, which many
 * of the tests share and only read from. Tests that need extra or damaged rows build a file of
 * their own, and two others open the fixture through sql::Connection to check the layer below.
 * Where the number of SQL statements matters, a test compares queryCount() before and after a
 * call, since the counter runs on across tests.
 */
#include "common/fixture_db.h"
#include "core/errors.h"
#include "data/ornath_db.h"
#include "data/search_input.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

// The queries over a small fixture database in the packaged schema.
class TestOrnathDb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void collectionsAndBooks();
    void hadithsByBookPages_data();
    void hadithsByBookPages();
    void hadithLookups();
    void hadithsByIds();
    void search_data();
    void search();
    void searchRanksMatnAboveSanad();
    void searchWithParticles_data();
    void searchWithParticles();
    void searchRetry_data();
    void searchRetry();
    void searchBounds_data();
    void searchBounds();

    void narratorSearch_data();
    void narratorSearch();
    void narratorRelations();
    void narratorHadiths();
    void isnadTree();
    void isnadTreeErrors_data();
    void isnadTreeErrors();
    void isnadTreeNumbers_data();
    void isnadTreeNumbers();

    void dictionaryLetters();
    void dictionaryPages_data();
    void dictionaryPages();
    void stripPrefixes_data();
    void stripPrefixes();
    void dictionarySearch();

    void writesFail();
    void keptStatementsStartAfresh();
    void wrongStorageClasses_data();
    void wrongStorageClasses();
    void disposeTwice();

private:
    // Declared before m_db so that it is destroyed after it, when this object no longer holds the
    // database.
    QTemporaryDir m_dir;
    std::shared_ptr<OrnathDatabase> m_db;
};

// Qt Test calls this once before the tests and runs none of them if a check fails here, so the
// others can use m_db without testing it again.
void TestOrnathDb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("fixture.sqlite"));
    fixture::build(path, fixture::fixtureSql());
    m_db = OrnathDatabase::openAtPath(path);
    QVERIFY(m_db->isOpen());
}

void TestOrnathDb::collectionsAndBooks()
{
    const auto collections = m_db->getCollections();
    QCOMPARE(collections.size(), 3);
    QCOMPARE(collections.at(0).titleAr, u"صحيح البخاري"_qs);
    QVERIFY(collections.at(0).hasFullIsnad);
    QVERIFY(!collections.at(1).hasFullIsnad); // stored as 2: only 1 means a full isnad
    QCOMPARE(collections.at(2).authorDeathHijri, std::nullopt);
    QCOMPARE(collections.at(0).authorDeathHijri, 256);

    const auto books = m_db->getBooks(1);
    QCOMPARE(books.size(), 3);
    QCOMPARE(books.at(0).bookNumber, 1);
    QCOMPARE(books.at(2).bookNumber, 99);
    QCOMPARE(books.at(0).firstHadithNumber, u"1"_qs);
    QCOMPARE(books.at(2).lastHadithNumber, std::nullopt);
    // An unknown collection gives an empty list, not an error.
    QVERIFY(m_db->getBooks(42).isEmpty());
}

// Book 1099 holds sixty hadiths numbered from 101, so offset 58 starts at 101 + 58 = 159 and
// leaves two. An offset at or past the end gives an empty page.
void TestOrnathDb::hadithsByBookPages_data()
{
    QTest::addColumn<qint64>("book");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstNumber");
    QTest::newRow("book of exactly sixty") << qint64(1099) << qint64(0) << 60 << u"101"_qs;
    QTest::newRow("then an empty page") << qint64(1099) << qint64(60) << 0 << QString();
    QTest::newRow("offset inside") << qint64(1099) << qint64(58) << 2 << u"159"_qs;
    QTest::newRow("past the end") << qint64(1001) << qint64(5) << 0 << QString();
    QTest::newRow("reading order") << qint64(1001) << qint64(0) << 2 << u"1"_qs;
}

void TestOrnathDb::hadithsByBookPages()
{
    QFETCH(qint64, book);
    QFETCH(qint64, offset);
    QFETCH(int, count);
    QFETCH(QString, firstNumber);
    const auto page = m_db->getHadithsByBook(book, offset);
    QCOMPARE(page.size(), count);
    // An empty page has no first element, and first() must not be called on an empty list.
    if (count > 0)
        QCOMPARE(page.first().hadithNumber, firstNumber);
}

// One hadith by id, then by collection and number. Besides its own columns the record carries
// names looked up elsewhere: the collection, the book and the companion.
void TestOrnathDb::hadithLookups()
{
    const auto h = m_db->getHadithById(10001000);
    QVERIFY(h);
    QCOMPARE(h->collectionSlug, u"bukhari"_qs);
    QCOMPARE(h->collectionTitleAr, u"صحيح البخاري"_qs);
    QCOMPARE(h->bookTitleAr, u"كتاب بدء الوحي"_qs);
    QCOMPARE(h->primaryCompanionId, 1);
    QCOMPARE(h->primaryCompanionNameAr, u"عمر بن الخطاب"_qs);
    QCOMPARE(h->formattedReference(), u"صحيح البخاري — حديث رقم 1 (كتاب بدء الوحي)"_qs);
    QVERIFY(!m_db->getHadithById(1));

    // A companion id missing from the narrators, and a NULL one: no name, still a record.
    QCOMPARE(m_db->getHadithById(10009000)->primaryCompanionNameAr, std::nullopt);
    QCOMPARE(m_db->getHadithById(10002000)->primaryCompanionId, std::nullopt);

    const auto riyad = m_db->getHadithById(30001000);
    QCOMPARE(riyad->sanadAr, QString());
    QVERIFY(!riyad->sanadAr.isNull() || riyad->sanadAr.isEmpty());
    QCOMPARE(riyad->sourceCitationAr, u"متفق عليه"_qs);
    QCOMPARE(riyad->linkedSahihHadithId, 10001000);

    // Spaces around the number are ignored, but the digits must match as written: neither leading
    // zeros nor Arabic-Indic digits are converted.
    QCOMPARE(m_db->getHadithByCollectionAndNumber(1, u"  9  "_qs)->id, 10009000);
    QVERIFY(!m_db->getHadithByCollectionAndNumber(1, u"009"_qs));
    QVERIFY(!m_db->getHadithByCollectionAndNumber(1, u"٩"_qs));
    // A number that is blank after trimming must return nothing without reaching the database.
    const qint64 before = m_db->queryCount();
    QVERIFY(!m_db->getHadithByCollectionAndNumber(1, u"   "_qs));
    QVERIFY(!m_db->getHadithByCollectionAndNumber(1, QString()));
    QCOMPARE(m_db->queryCount(), before);
}

void TestOrnathDb::hadithsByIds()
{
    const qint64 before = m_db->queryCount();
    QVERIFY(m_db->getHadithsByIds({}).isEmpty());
    QCOMPARE(m_db->queryCount(), before);

    // Five ids go in and three records come out: the repeated id counts once, the unknown 424242
    // is left out, and the result is in ascending id order, not in the order asked for.
    const auto list = m_db->getHadithsByIds({20008000, 10002000, 424242, 10001000, 20008000});
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).id, 10001000);
    QCOMPARE(list.at(1).id, 10002000);
    QCOMPARE(list.at(2).id, 20008000);
}

// A firstId of -1 leaves the order unchecked. The typed text is normalised before matching, so
// vowel marks and hamza forms make no difference, and the last word may be just the beginning of a
// word.
void TestOrnathDb::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("collection"); // 0: all
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("firstId");
    // The shorter text ranks first at equal matches.
    QTest::newRow("prefix of last word")
        << u"الأعمال بالني"_qs << qint64(0) << 2 << qint64(30001000);
    QTest::newRow("vocalised same hits")
        << u"الأَعْمَالُ بِالنِّيَّاتِ"_qs << qint64(0) << 2 << qint64(30001000);
    QTest::newRow("collection filter") << u"انما الاعمال"_qs << qint64(3) << 1 << qint64(30001000);
    QTest::newRow("more than sixty") << u"تجريبي"_qs << qint64(0) << 60 << qint64(-1);
    // The collection must be filtered before the limit of sixty applies. Filtering sixty finished
    // hits afterwards could lose some of these thirty.
    QTest::newRow("filter keeps its own sixty") << u"تجريبي"_qs << qint64(3) << 30 << qint64(-1);
    QTest::newRow("latin only") << u"hello"_qs << qint64(0) << 0 << qint64(-1);
    QTest::newRow("no match") << u"زرافة"_qs << qint64(0) << 0 << qint64(-1);
    // The quote, the bracket and the operators of the full-text syntax must neither cause an error
    // nor steer the search; the one real word still finds its hadith.
    QTest::newRow("fts syntax is inert")
        << u"\"NEAR( شعبة OR"_qs << qint64(0) << 1 << qint64(10009000);
}

void TestOrnathDb::search()
{
    QFETCH(QString, query);
    QFETCH(qint64, collection);
    QFETCH(int, count);
    QFETCH(qint64, firstId);
    // The table uses 0 for "all collections", which the query takes as an empty optional.
    const auto hits =
        m_db->searchHadiths(query, collection ? std::optional(collection) : std::nullopt);
    QCOMPARE(hits.size(), count);
    if (firstId > 0)
        QCOMPARE(hits.first().id, firstId);
    for (const HadithRecord &h : hits) {
        if (collection)
            QCOMPARE(h.collectionId, collection);
    }
}

// bounded is the text that must be left after normalising, merging repeated words and cutting to
// the limits. The rows use kMaxChars and kMaxWords themselves, so most expectations move along
// when a limit changes.
void TestOrnathDb::searchBounds_data()
{
    using searchinput::kMaxChars;
    using searchinput::kMaxWords;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("bounded");
    QTest::addColumn<qint64>("findsHadith"); // 0: no check against the database

    // A fully vocalised text of eight different words. انما and وانما count as different, so
    // merging repeats keeps both.
    const QString niyyat = u"إِنَّمَا الأَعْمَالُ بِالنِّيَّاتِ، وَإِنَّمَا لِكُلِّ امْرِئٍ مَا نَوَى"_qs;
    QTest::newRow("short query unchanged")
        << u"الأعمال بالنيات"_qs << u"الاعمال بالنيات"_qs << qint64(10001000);
    // The first occurrence of each word decides its place.
    QTest::newRow("repeated words merged")
        << u"قال قال قال رسول قال"_qs << u"قال رسول"_qs << qint64(0);
    QTest::newRow("one word pasted 400 times")
        << u"قال "_qs.repeated(400) << u"قال"_qs << qint64(0);
    QTest::newRow("a hadith pasted 2,000 times")
        << (niyyat + u" "_qs).repeated(2000) << u"انما الاعمال بالنيات وانما لكل امري ما نوي"_qs
        << qint64(10001000);

    // Many distinct words: only the first kMaxWords stay.
    QStringList numbered;
    // Ten words more than allowed, all different, so that merging cannot shorten the list.
    for (int i = 0; i < kMaxWords + 10; ++i)
        numbered.append(u"باب%1"_qs.arg(i));
    QTest::newRow("words beyond the limit dropped")
        << numbered.join(u' ') << numbered.mid(0, kMaxWords).join(u' ') << qint64(0);

    // The character cut falls between words: a word cut in two is dropped whole. Words of
    // 32 letters, so that the cut comes before the word limit.
    const QString word = u"ابجد"_qs;
    // Each word is 7 × 4 letters plus a four-digit number, 32 characters. The number makes each
    // one unique, so that merging repeats removes nothing.
    QStringList distinct;
    for (int i = 0; i < kMaxChars; ++i)
        distinct.append(u"%1%2"_qs.arg(word.repeated(7)).arg(i, 4, 10, QLatin1Char('0')));
    // Works out the expected text the same way: cut at kMaxChars, then go back to the last space,
    // which drops the word the cut went through. The mid() below also keeps the row right if the
    // word limit should come first.
    QString cut = distinct.join(u' ').left(kMaxChars);
    cut.truncate(cut.lastIndexOf(u' '));
    const QStringList kept = cut.split(u' ');
    QTest::newRow("cut between words")
        << distinct.join(u' ') << kept.mid(0, kMaxWords).join(u' ') << qint64(0);
    // As many vowel marks as characters are allowed, placed before the text. If marks counted, the
    // allowance would be used up before the first letter and nothing would be left.
    QTest::newRow("marks do not count toward the cut")
        << QString(kMaxChars, QChar(0x064E)) + niyyat
        << u"انما الاعمال بالنيات وانما لكل امري ما نوي"_qs << qint64(10001000);
    // A single word longer than the limit has no word boundary before the cut, so nothing remains
    // to search for.
    QTest::newRow("a paste of 100,000 characters")
        << QString(100000, u'ب') << QString() << qint64(0);
}

// What the search runs on, and that a bounded paste still finds its hadith.
void TestOrnathDb::searchBounds()
{
    QFETCH(QString, typed);
    QFETCH(QString, bounded);
    QFETCH(qint64, findsHadith);
    QCOMPARE(searchinput::boundSearchText(typed), bounded);
    if (findsHadith) {
        // Searches with the text as typed, not with the bounded one, to show that searchHadiths()
        // copes with the long paste itself.
        const auto hits = m_db->searchHadiths(typed);
        QVERIFY(std::any_of(hits.begin(), hits.end(),
                            [&](const HadithRecord &h) { return h.id == findsHadith; }));
    }
}

void TestOrnathDb::searchRanksMatnAboveSanad()
{
    // مالك is in the chain of Bukhari 2 and in the text of Muslim 9: the text weighs more.
    const auto hits = m_db->searchHadiths(u"مالك"_qs);
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(0).id, 20009000);
    QCOMPARE(hits.at(1).id, 10002000);
}

// particleFrom is the index in the hits where those found only by adding a particle begin. 0 with
// hits means that all of them needed one; a value equal to the number of hits means that none did.
void TestOrnathDb::searchWithParticles_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<int>("particleFrom");
    // Hadith 9 reads "والحياء شعبة", hadith 1 "وإنما لكل امرئ".
    QTest::newRow("article word without its و")
        << u"الحياء شعبة"_qs << QList<qint64>{10009000} << 0;
    QTest::newRow("bare word without وال") << u"حياء"_qs << QList<qint64>{10009000} << 0;
    QTest::newRow("number word without و") << u"ستون"_qs << QList<qint64>{10009000} << 0;
    // The hadith matches as typed, so it must not be listed again as a particle hit: one hit, and
    // the particle part starts after it, at 1.
    QTest::newRow("found as typed: nothing added")
        << u"انما لكل"_qs << QList<qint64>{10001000} << 1;
    QTest::newRow("as typed first")
        << u"الاعمال بالنيات"_qs << QList<qint64>{30001000, 10001000} << 2;
    // A lone و must not be expanded into a search that matches words merely starting with it.
    QTest::newRow("a particle is no word of its own") << u"و"_qs << QList<qint64>{} << 0;
    QTest::newRow("still a miss") << u"زرافة"_qs << QList<qint64>{} << 0;
}

// Compares the whole id list, so the order and the absence of extra hits are checked as well.
void TestOrnathDb::searchWithParticles()
{
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    QFETCH(int, particleFrom);
    const OrnathDatabase::HadithSearch found = m_db->findHadiths(query);
    QList<qint64> got;
    for (const HadithRecord &h : found.hits)
        got.append(h.id);
    QCOMPARE(got, ids);
    QCOMPARE(found.particleFrom, particleFrom);
}

// queries is the number of SQL statements one search may run, whether it finds nothing, a few hits
// or a full page.
void TestOrnathDb::searchRetry_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("queries");
    // Both attempts, the words as typed and with particles, run as one statement.
    QTest::newRow("prefix hits") << u"الاعم"_qs << 1;
    QTest::newRow("no hits") << u"زرافة"_qs << 1;
    QTest::newRow("one letter") << u"ب"_qs << 1;
    QTest::newRow("sixty hits") << u"تجريبي"_qs << 1;
    // Nothing is left of this text after normalising, so the search must end before it reaches the
    // database.
    QTest::newRow("nothing searchable: no query") << u"؟!"_qs << 0;
}

void TestOrnathDb::searchRetry()
{
    QFETCH(QString, query);
    QFETCH(int, queries);
    // Read just before the call, because the earlier tests have already raised the counter.
    const qint64 before = m_db->queryCount();
    m_db->searchHadiths(query);
    QCOMPARE(m_db->queryCount() - before, queries);
}

// Without a query the narrators are listed, at most fifty, those with the most hadiths first; with
// one they are searched by name. A firstId of -1 leaves the order unchecked.
void TestOrnathDb::narratorSearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("firstId");
    QTest::newRow("list without query") << QString() << QString() << 50 << qint64(3);
    // Text with nothing searchable in it acts like no text and gives the list, whereas the hadith
    // and dictionary searches return nothing for such input.
    QTest::newRow("punctuation lists too") << u"،"_qs << QString() << 50 << qint64(3);
    QTest::newRow("list by tier") << QString() << u"thiqah"_qs << 3 << qint64(3);
    // An empty tier means no filter. Taken literally it would look for narrators whose tier is
    // empty.
    QTest::newRow("empty tier is no tier") << u"سفيان"_qs << QString() << 2 << qint64(-1);
    QTest::newRow("prefix") << u"سفي"_qs << QString() << 2 << qint64(-1);
    // The tier narrows the hits of a search too: the two narrators found in the rows above are not
    // weak.
    QTest::newRow("tier filters hits") << u"سفيان"_qs << u"weak"_qs << 0 << qint64(-1);
    QTest::newRow("kunya") << u"ابو حفص"_qs << QString() << 1 << qint64(1);
}

void TestOrnathDb::narratorSearch()
{
    QFETCH(QString, query);
    QFETCH(QString, tier);
    QFETCH(int, count);
    QFETCH(qint64, firstId);
    const auto list = m_db->searchNarrators(query, tier);
    QCOMPARE(list.size(), count);
    if (firstId > 0)
        QCOMPARE(list.first().id, firstId);
    // Ties of the count (3 and 4 have 90) fall back to ascending id in the listing.
    if (query.isEmpty() && tier.isEmpty()) {
        QCOMPARE(list.at(1).id, 4);
        // Starts at 1 because each entry is compared with the one before it; equal counts are
        // allowed.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY(list.at(i - 1).hadithCountTotal >= list.at(i).hadithCountTotal);
    }
}

// Relations are ordered by how often the pair occurs, then by the other narrator's own number of
// hadiths, and the teachers stop at forty.
void TestOrnathDb::narratorRelations()
{
    const auto teachers = m_db->getNarratorTeachers(3);
    QCOMPARE(teachers.size(), 40);
    QCOMPARE(teachers.at(0).id, 145); // count 23, the only one
    QCOMPARE(teachers.at(1).id, 144); // count 22 shared with 143: more hadiths first
    QCOMPARE(teachers.at(2).id, 143);
    QCOMPARE(teachers.at(0).occurrenceCount, 23);

    const auto students = m_db->getNarratorStudents(3);
    QCOMPARE(students.size(), 1);
    QCOMPARE(students.at(0).displayNameAr, u"الحميدي"_qs);
    // A narrator without teachers gives an empty list. An unknown narrator id, checked at the end,
    // gives no record.
    QVERIFY(m_db->getNarratorTeachers(145).isEmpty());

    const auto n = m_db->getNarratorById(3);
    QCOMPARE(n->deathHijri, u"198"_qs);
    QCOMPARE(n->hadithCountRiyad, 30);
    QVERIFY(!m_db->getNarratorById(77777));
}

// A narrator's hadiths come grouped by collection in ascending order, and the optional second
// argument keeps one collection.
void TestOrnathDb::narratorHadiths()
{
    const auto all = m_db->getNarratorHadiths(3);
    // Eighty in one call: the limit of sixty on the hadith search does not hold here.
    QCOMPARE(all.size(), 80);
    QCOMPARE(all.first().collectionId, 1);
    QCOMPARE(all.last().collectionId, 3);
    QCOMPARE(m_db->getNarratorHadiths(3, 3).size(), 30);

    const auto umar = m_db->getNarratorHadiths(1);
    QCOMPARE(umar.size(), 3);
    QCOMPARE(umar.at(0).collectionId, 1);
    QCOMPARE(umar.at(2).collectionId, 3);
}

// Takes one stored tree apart: the counts, four kinds of node, then the edges. Trees come as JSON,
// and a narrator found in the tree's name cache takes label and tier from there rather than from
// the node.
void TestOrnathDb::isnadTree()
{
    const auto tree = m_db->getIsnadTree(10001000);
    QVERIFY(tree);
    QCOMPARE(tree->nodeCount, 9); // as stored, not counted
    QCOMPARE(tree->chainCount, 2);
    QCOMPARE(tree->maxDepth, 6);
    QCOMPARE(tree->nodes.size(), 4);

    // A node without a narrator id is valid and keeps what the JSON says about it.
    const IsnadTreeNode &prophet = tree->nodes.at(0);
    QCOMPARE(prophet.nid, std::nullopt);
    QCOMPARE(prophet.t, u"prophet"_qs);

    const IsnadTreeNode &umar = tree->nodes.at(1); // the cache wins over the JSON
    QCOMPARE(umar.lbl, u"عمر بن الخطاب"_qs);
    QCOMPARE(umar.t, u"sahabi"_qs);
    QCOMPARE(umar.x, 1.0);

    const IsnadTreeNode &unknownId = tree->nodes.at(2); // nid not in the cache
    QCOMPARE(unknownId.nid, 17);
    QCOMPARE(unknownId.lbl, u"فلان"_qs);
    QCOMPARE(unknownId.t, u"thiqah"_qs);
    QCOMPARE(unknownId.l, 3);

    // The node with the fewest fields: the missing label becomes empty and the missing tier
    // "unknown".
    const IsnadTreeNode &bare = tree->nodes.at(3);
    QCOMPARE(bare.lbl, QString());
    QCOMPARE(bare.t, u"unknown"_qs);
    QCOMPARE(bare.l, 2); // 2.9 cut toward zero

    QCOMPARE(tree->edges.size(), 3);
    QCOMPARE(tree->edges.at(0).r, u"عن"_qs);
    QCOMPARE(tree->edges.at(1).t, u"zz"_qs); // dangling edges are kept
    QCOMPARE(tree->edges.at(1).r, QString());
    QCOMPARE(tree->edges.at(2).r, QString());

    // JSON without edges, or with neither nodes nor edges, still gives a tree with empty lists.
    // Only a hadith with no stored tree gives no value, as the last check shows.
    QVERIFY(m_db->getIsnadTree(20008000)->edges.isEmpty());
    const auto empty = m_db->getIsnadTree(30001000);
    QVERIFY(empty->nodes.isEmpty() && empty->edges.isEmpty());
    QVERIFY(!m_db->getIsnadTree(1));
}

// Not every missing field has a default: a node without "x" makes the whole tree fail, just as
// text that is not JSON does.
void TestOrnathDb::isnadTreeErrors_data()
{
    QTest::addColumn<qint64>("hadith");
    QTest::newRow("missing x") << qint64(10002000);
    QTest::newRow("not json") << qint64(10009000);
}

void TestOrnathDb::isnadTreeErrors()
{
    QFETCH(qint64, hadith);
    // The macro catches by reference, so an exception derived from AppError passes too.
    QVERIFY_THROWS_EXCEPTION(AppError, m_db->getIsnadTree(hadith));
}

// number is pasted into the JSON as it stands, so the quoted "3" in the last row is a JSON string.
// A text is refused even if it holds digits.
void TestOrnathDb::isnadTreeNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
    QTest::newRow("integer") << u"42"_qs << true << qint64(42);
    QTest::newRow("whole double") << u"42.0"_qs << true << qint64(42);
    QTest::newRow("fraction cut toward zero") << u"-2.9"_qs << true << qint64(-2);
    // This value has no exact double: going through one would round it up to 9223372036854775808,
    // which the row after the next requires to be refused. Integers therefore have to be kept as
    // integers while parsing.
    QTest::newRow("largest 64-bit")
        << u"9223372036854775807"_qs << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest 64-bit")
        << u"-9223372036854775808"_qs << true << std::numeric_limits<qint64>::min();
    // Out of range must be an error, neither wrapped round to a negative number nor held at the
    // largest value.
    QTest::newRow("one past the largest") << u"9223372036854775808"_qs << false << qint64(0);
    QTest::newRow("huge") << u"1e300"_qs << false << qint64(0);
    QTest::newRow("huge negative") << u"-1e300"_qs << false << qint64(0);
    QTest::newRow("text") << u"\"3\""_qs << false << qint64(0);
}

// "nid" and "l" are integers: each value written into both, in a database of its own.
void TestOrnathDb::isnadTreeNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tree.sqlite"_qs);
    // arg() replaces both %1 marks with the same number. It applies only to the literal it is
    // called on, so any percent sign in the fixture SQL stays untouched.
    fixture::build(path, fixture::fixtureSql() +
                             QStringLiteral("INSERT INTO hadith_isnad_trees VALUES (77, 1, 1, 1, "
                                            "'{\"nodes\":[{\"id\":\"a\",\"nid\":%1,"
                                            "\"l\":%1,\"x\":0,\"y\":0}]}');")
                                 .arg(number));
    const auto db = OrnathDatabase::openAtPath(path);
    if (!valid) {
        // The tree is decoded when it is asked for: opening the database with a bad number in it
        // succeeds.
        QVERIFY_THROWS_EXCEPTION(TypeError, db->getIsnadTree(77));
        return;
    }
    const IsnadTreeNode node = db->getIsnadTree(77)->nodes.at(0);
    QCOMPARE(node.nid, value);
    QCOMPARE(node.l, value);
}

// Counts the entries under each letter, over all lexicons or in one.
void TestOrnathDb::dictionaryLetters()
{
    const auto dicts = m_db->getDictionaries();
    QCOMPARE(dicts.size(), 2);
    QCOMPARE(dicts.at(0).slug, u"nihaya"_qs);
    QCOMPARE(dicts.at(1).authorDeathHijri, std::nullopt);

    // Without an argument the counts of both lexicons are added up: 130 entries under ر, of which
    // lexicon 2 has the 60 checked below, leaving 70 for lexicon 1.
    const auto all = m_db->getDictionaryLetters();
    QStringList letters;
    for (const auto &l : all)
        letters.append(l.letterAr);
    // Alphabet order, then the letter outside it (bare alef).
    QCOMPARE(letters, (QStringList{u"أ"_qs, u"ب"_qs, u"ر"_qs, u"ك"_qs, u"ن"_qs, u"ا"_qs}));
    QCOMPARE(all.at(2).count, 130);
    QCOMPARE(all.at(3).count, 2);

    const auto second = m_db->getDictionaryLetters(2);
    QCOMPARE(second.size(), 3);
    QCOMPARE(second.at(0).letterAr, u"ر"_qs);
    QCOMPARE(second.at(0).count, 60);
}

// The letter is ر throughout, with 130 entries: 70 in lexicon 1, then 60 in lexicon 2, read in
// pages of sixty. The expected ids go down as the offset goes up, so a page sorted by ascending id
// would fail.
void TestOrnathDb::dictionaryPages_data()
{
    QTest::addColumn<qint64>("dictionary"); // 0: all
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("firstId");
    QTest::newRow("all, first page") << qint64(0) << qint64(0) << 60 << qint64(170);
    // Sixty places on from id 170 is 170 - 60 = 110. Ten entries of lexicon 1 are left at that
    // point, and the page fills up with fifty from lexicon 2.
    QTest::newRow("all, second page crosses lexicons")
        << qint64(0) << qint64(60) << 60 << qint64(110);
    // Offset 120 is fifty entries into lexicon 2, whose list starts at 230: 230 - 50 = 180. Ten
    // entries remain.
    QTest::newRow("all, last page") << qint64(0) << qint64(120) << 10 << qint64(180);
    QTest::newRow("one lexicon") << qint64(2) << qint64(0) << 60 << qint64(230);
    QTest::newRow("past the end") << qint64(2) << qint64(60) << 0 << qint64(-1);
    QTest::newRow("unknown lexicon") << qint64(9) << qint64(0) << 0 << qint64(-1);
}

void TestOrnathDb::dictionaryPages()
{
    QFETCH(qint64, dictionary);
    QFETCH(qint64, offset);
    QFETCH(int, count);
    QFETCH(qint64, firstId);
    // The offset is counted over the filtered list, so for one lexicon it starts again at 0.
    const auto page = m_db->getDictionaryEntriesByLetter(
        u"ر"_qs, dictionary ? std::optional(dictionary) : std::nullopt, offset);
    QCOMPARE(page.size(), count);
    if (firstId > 0)
        QCOMPARE(page.first().id, firstId);
}

// Removes at most one prefix from each word, and only if enough of the word is left. The result is
// nothing at all, rather than the same text, when no word changed, so a caller can tell that
// another search would be pointless.
void TestOrnathDb::stripPrefixes_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected"); // null: nothing
    QTest::newRow("article wa-al") << u"والكتاب"_qs << u"كتاب"_qs;
    QTest::newRow("li-l") << u"للناس"_qs << u"ناس"_qs;
    QTest::newRow("one letter fa") << u"فقال"_qs << u"قال"_qs;
    QTest::newRow("one letter ya") << u"يكتب"_qs << u"كتب"_qs;
    // The longest prefix wins: بال goes as a whole and leaves له. Two letters are enough after an
    // article.
    QTest::newRow("bi-al before al") << u"بالله"_qs << u"له"_qs;
    // Taking off ال would leave the single letter م, so the word stays as it is.
    QTest::newRow("article too long") << u"الم"_qs << QString();
    // A one-letter prefix must leave three letters: ولد would shrink to لد and is kept, while فقال
    // above may become قال.
    QTest::newRow("three letters") << u"ولد"_qs << QString();
    // Only the و goes; the بال behind it stays although it is a prefix too.
    QTest::newRow("one prefix only") << u"وبالكتاب"_qs << u"بالكتاب"_qs;
    QTest::newRow("normalised first") << u"بالصلاة"_qs << u"صلاه"_qs;
    // The unchanged word كله stays in the result, so the text can be searched as a whole.
    QTest::newRow("only changed words") << u"والكتاب كله"_qs << u"كتاب كله"_qs;
    QTest::newRow("nothing to strip") << u"ذهب الى"_qs << QString();
    QTest::newRow("empty") << u"..."_qs << QString();
}

void TestOrnathDb::stripPrefixes()
{
    QFETCH(QString, query);
    QFETCH(QString, expected);
    const auto got = OrnathDatabase::_stripLightArabicPrefixes(query);
    // Split in two because a null QString compared with the optional would count as an empty text,
    // which is not the same as no result.
    if (expected.isNull())
        QCOMPARE(got, std::nullopt);
    else
        QCOMPARE(got, expected);
}

// The search goes through several attempts and stops as soon as one gives enough hits, so the
// number of statements is checked along with the entries.
void TestOrnathDb::dictionarySearch()
{
    qint64 before = m_db->queryCount();
    QVERIFY(m_db->searchDictionary(u"?!"_qs).isEmpty());
    QCOMPARE(m_db->queryCount(), before);

    // Prefix attempt finds nothing, exact word neither, the stripped query finds
    // both entries that hold a word beginning with كتاب.
    before = m_db->queryCount();
    auto hits = m_db->searchDictionary(u"والكتاب"_qs);
    QCOMPARE(m_db->queryCount() - before, 3);
    QCOMPARE(hits.size(), 2);

    // One hit for الكتاب*, fewer than three: the stripped كتاب* runs, and the entry
    // both found keeps the first attempt's place.
    before = m_db->queryCount();
    hits = m_db->searchDictionary(u"الكتاب"_qs);
    QCOMPARE(m_db->queryCount() - before, 2);
    // Two different entries, although the second attempt matches the first one again: repeats are
    // merged, and entry 4 stays ahead of 3.
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(0).id, 4);
    QCOMPARE(hits.at(1).id, 3);

    // Three or more hits on the first attempt: no other attempt of the full text runs;
    // at most sixty. As all sixty only mention the word, its likely roots are tried too.
    before = m_db->queryCount();
    hits = m_db->searchDictionary(u"مادة"_qs);
    QCOMPARE(m_db->queryCount() - before, 2);
    QCOMPARE(hits.size(), 60);

    // The second argument keeps one lexicon, and the hit must come with that lexicon's slug and
    // its root.
    hits = m_db->searchDictionary(u"الناس"_qs, 1);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits.first().dictionarySlug, u"nihaya"_qs);
    QCOMPARE(hits.first().rootAr, u"نوس"_qs);
}

// Goes below OrnathDatabase and tries a DELETE on a read-only connection. The error code is
// checked because opening the file could throw the same class for another reason.
void TestOrnathDb::writesFail()
{
    try {
        sql::Connection probe = sql::Connection::openReadOnly(m_dir.filePath(u"fixture.sqlite"_qs));
        probe.query(QStringLiteral("DELETE FROM hadiths"));
        // Reached only if the DELETE raised nothing; it ends the test as failed.
        QFAIL("a write went through");
    } catch (const SqliteError &e) {
        QCOMPARE(e.primaryCode(), 8); // SQLITE_READONLY
    }
}

// A connection keeps prepared statements and uses them again for the same SQL text. The values
// bound in one call must not leak into the next.
void TestOrnathDb::keptStatementsStartAfresh()
{
    sql::Connection c = sql::Connection::openReadOnly(m_dir.filePath(u"fixture.sqlite"_qs));
    // Made so that a leftover value shows: with ?2 set only the row with id ?1 matches, and with
    // ?2 NULL every row does. If the earlier 1 stayed bound, the second call would return one row
    // instead of all.
    const QString sqlText = u"SELECT id FROM hadiths WHERE id = ?1 OR ?2 IS NULL ORDER BY id"_qs;
    const qsizetype all = c.query(u"SELECT id FROM hadiths"_qs).size();
    QCOMPARE(c.query(sqlText, {qint64(10001000), qint64(1)}).size(), 1);
    // The kept statement again with one parameter: the other is NULL, not the last value.
    QCOMPARE(c.query(sqlText, {qint64(10001000)}).size(), all);
    // Binds both parameters once more, to show that the NULL of the previous call does not stay
    // either.
    QCOMPARE(c.query(sqlText, {qint64(10001000), qint64(1)}).first().integer(u"id"_qs), 10001000);
    // A statement that failed is not kept: the same text fails the same way again.
    for (int i = 0; i < 2; ++i) {
        try {
            // Both rounds have to use the very same text, since the text is what a kept statement
            // would be found by.
            c.query(u"DELETE FROM hadiths WHERE id = ?"_qs, {qint64(1)});
            QFAIL("a write went through");
        } catch (const SqliteError &e) {
            QCOMPARE(e.primaryCode(), 8); // SQLITE_READONLY
        }
    }
}

// SQLite lets a column hold values of a type other than the declared one, so readers check the
// type of what they get. Each row spoils one column in the whole table, and query picks a call
// that reads it.
void TestOrnathDb::wrongStorageClasses_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>(
        "query"); // 0 hadith by id, 1 collections, 2 narrator, 3 dictionary letter
    QTest::newRow("text in an integer column") << u"UPDATE hadiths SET has_tashkil = 'x'"_qs << 0;
    QTest::newRow("null text") << u"UPDATE hadiths SET matn_ar = NULL"_qs << 0;
    // An empty sanad is valid, as hadithLookups() shows, but NULL must be an error instead of
    // being read as empty.
    QTest::newRow("null sanad is not empty") << u"UPDATE hadiths SET sanad_ar = NULL"_qs << 0;
    QTest::newRow("real in an integer column")
        << u"UPDATE collections SET hadith_count = 1.5"_qs << 1;
    QTest::newRow("null slug") << u"UPDATE collections SET slug = NULL"_qs << 1;
    QTest::newRow("blob in a text column") << u"UPDATE narrators SET external_id = X'07'"_qs << 2;
    // Some columns may be NULL and others may not, even within one table: an entry can lack a
    // root, but not a headword.
    QTest::newRow("null root is fine, null headword is not")
        << u"UPDATE dictionary_entries SET headword_ar = NULL"_qs << 3;
}

void TestOrnathDb::wrongStorageClasses()
{
    QFETCH(QString, sql);
    QFETCH(int, query);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.sqlite"_qs);
    // The damage goes into a separate file, so the fixture behind m_db stays intact for the other
    // tests.
    fixture::build(path, fixture::fixtureSql() + sql + u";"_qs, true);
    const auto db = OrnathDatabase::openAtPath(path);
    // Opening the damaged file must work; the TypeError comes only from the call that reads the
    // spoiled column.
    switch (query) {
    case 0: QVERIFY_THROWS_EXCEPTION(TypeError, db->getHadithById(10001000)); break;
    case 1: QVERIFY_THROWS_EXCEPTION(TypeError, db->getCollections()); break;
    case 2: QVERIFY_THROWS_EXCEPTION(TypeError, db->getNarratorById(1)); break;
    default: QVERIFY_THROWS_EXCEPTION(TypeError, db->getDictionaryEntriesByLetter(u"ب"_qs, 1, 0));
    }
}

// dispose() may be called again without harm. A query after it must throw instead of returning an
// empty list, which would look like a database without collections.
void TestOrnathDb::disposeTwice()
{
    const QString path = m_dir.filePath(u"fixture.sqlite"_qs);
    const auto db = OrnathDatabase::openAtPath(path);
    db->dispose();
    QVERIFY(!db->isOpen());
    db->dispose();
    QVERIFY_THROWS_EXCEPTION(SqliteError, db->getCollections());
}

// Expands to a main() with a QCoreApplication and no GUI, so the test also runs where there is no
// display.
QTEST_GUILESS_MAIN(TestOrnathDb)
#include "tst_ornath_db.moc"
