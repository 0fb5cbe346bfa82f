/*
 * Runs searches against the built database and checks which hadiths come back and in what order.
 * Most checks go through one shared database object, opened before them, and differ in strictness:
 * a hit anywhere in the results, in first place, or among the first five. Two go deeper. One runs
 * the full-text query built from each stored text directly on the index, and the other compares
 * the search with a separate reference implementation. Expected hadiths are named by collection id
 * and hadith number, so the tables depend on the numbering in the source texts.
 */
#include "common/reference_search.h"
#include "core/arabic_norm.h"
#include "data/ornath_db.h"
#include "data/search_input.h"

#include <QFileInfo>
#include <QTest>

// The search over the real packaged database: what a reader types finds its hadith.
class TestPackagedSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exampleQueries_data();
    void exampleQueries();
    void famousTextFirst_data();
    void famousTextFirst();
    void pastedHadithsKeepTheirMatch();
    void sameRowsAsRankedJoin_data();
    void sameRowsAsRankedJoin();
    void quotedPhrases_data();
    void quotedPhrases();

private:
    // Opened once and shared by the slots that search through the program's own interface. The
    // pasted-text check opens its own connection to the same file, and the ranked-join check gives
    // the reference search that file's path.
    std::shared_ptr<OrnathDatabase> m_db;
};

void TestPackagedSearch::initTestCase()
{
    // A skip in initTestCase skips every check of the class. The condition looks at the source
    // texts, not at the database, so with the texts present a database that fails to open is not
    // passed over as a skip.
    if (!QFileInfo::exists(QStringLiteral(ORNATH_SOURCE_DATA)))
        QSKIP("the source texts are absent, so no packaged database was built");
    m_db = OrnathDatabase::openAtPath(QStringLiteral(ORNATH_BUILT_DB));
}

void TestPackagedSearch::exampleQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("collection");
    QTest::addColumn<QStringList>("numbers"); // any of these, empty: any hadith of the collection
    QTest::addColumn<QString>("phrase");      // normalised words the hit's text holds
    // The query is written as a reader would type it, while the phrase must already be normalised,
    // because it is compared with normalised text: إنما becomes انما. A phrase left with its hamza
    // would not be found.
    QTest::newRow("intentions") << u"إنما الأعمال بالنيات"_qs << qint64(1) << QStringList{u"1"_qs}
                                << u"انما الاعمال بالنيات"_qs;
    QTest::newRow("none of you believes")
        << u"لا يؤمن أحدكم"_qs << qint64(1) << QStringList{u"13"_qs} << u"لا يومن احدكم"_qs;
    QTest::newRow("the muslim is he")
        << u"المسلم من سلم"_qs << qint64(1) << QStringList{u"10"_qs} << u"المسلم من سلم"_qs;
    QTest::newRow("modesty") << u"الحياء من الإيمان"_qs << qint64(1) << QStringList{u"24"_qs}
                             << u"الحياء من الايمان"_qs;
    // With no numbers listed, the phrase alone decides, in any hadith that the search returns for
    // collection 3.
    QTest::newRow("excellence of islam")
        << u"من حسن إسلام المرء"_qs << qint64(3) << QStringList{} << u"من حسن اسلام المرء"_qs;
}

void TestPackagedSearch::exampleQueries()
{
    QFETCH(QString, query);
    QFETCH(qint64, collection);
    QFETCH(QStringList, numbers);
    QFETCH(QString, phrase);
    const auto hits = m_db->searchHadiths(query, collection);
    QVERIFY2(!hits.isEmpty(), "no hit");
    bool found = false;
    // The place in the results does not matter here, but one and the same hit must hold the phrase
    // and carry a listed number. Two hits that each meet half of the condition do not pass.
    for (const HadithRecord &h : hits) {
        if (normalizeArabic(h.matnAr).contains(phrase) &&
            (numbers.isEmpty() || numbers.contains(h.hadithNumber)))
            found = true;
    }
    QVERIFY2(found, qPrintable(u"no hit with "_qs + phrase));
}

// These queries are longer quotations than the ones above, long enough to expect the right hadith
// in first place and not just somewhere in the list.
void TestPackagedSearch::famousTextFirst_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("collection");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("islam is built on five")
        << u"بني الاسلام على خمس شهادة ان لا اله الا الله"_qs << qint64(1) << QStringList{u"8"_qs};
    QTest::newRow("jibril") << u"اخبرني عن الاسلام فقال رسول الله الاسلام ان تشهد"_qs << qint64(2)
                            << QStringList{u"8"_qs};
    // Seven numbers of the collection are accepted for this text, and whichever of them ranks
    // first passes.
    QTest::newRow("deeds by intentions")
        << u"إنما الأعمال بالنيات وإنما لكل امرئ ما نوى فمن كانت هجرته الى دنيا يصيبها"_qs
        << qint64(1) << QStringList{u"1"_qs,    u"54"_qs,   u"2529"_qs, u"3898"_qs,
                                    u"5070"_qs, u"6689"_qs, u"6953"_qs};
}

void TestPackagedSearch::famousTextFirst()
{
    QFETCH(QString, query);
    QFETCH(qint64, collection);
    QFETCH(QStringList, numbers);
    const auto hits = m_db->searchHadiths(query, collection);
    QVERIFY2(!hits.isEmpty(), "no hit");
    // The check for an empty list has to come first, since it returns from the function and
    // first() must not be called on an empty list. On failure the message is the number that took
    // first place.
    QVERIFY2(numbers.contains(hits.first().hadithNumber), qPrintable(hits.first().hadithNumber));
}

// Every hadith pasted whole is cut to the search's bounds and must still match that
// hadith.
void TestPackagedSearch::pastedHadithsKeepTheirMatch()
{
    // A connection of its own, read-only, because the check asks the index about one given row,
    // which needs SQL and not the ranked search.
    sqlite::Connection db =
        sqlite::Connection::open(QStringLiteral(ORNATH_BUILT_DB), sqlite::OpenMode::ReadOnly);
    sqlite::Statement hadiths =
        db.prepare(QStringLiteral("SELECT id, sanad_ar, matn_ar FROM hadiths"));
    // Tying the match to one rowid makes the count 0 or 1, so ranking and result limits play no
    // part. It rests on the index using the hadith's id as its rowid.
    sqlite::Statement match = db.prepare(
        QStringLiteral("SELECT count(*) FROM hadiths_fts WHERE hadiths_fts MATCH ? AND rowid = ?"));
    int checked = 0;
    int row = 0;
    QStringList lost;
    while (hadiths.step()) {
        const qint64 id = hadiths.int64(0);
        // With its chain only for one hadith in ten: the bounded words then come from the
        // chain, which the text-only check does not cover, but the check is slow.
        QStringList pastes{hadiths.text(2)};
        // The counter is raised before the test, so the 10th, 20th and 30th rows get a second
        // paste with chain and text joined. They are still checked with the text alone as well.
        if (++row % 10 == 0)
            pastes.append(hadiths.text(1) + u" "_qs + hadiths.text(2));
        for (const QString &pasted : std::as_const(pastes)) {
            // The text is cut first and then turned into a full-text expression. A hadith is lost
            // if either step leaves a term that its own indexed row does not match.
            const QString query = buildSafeFtsQuery(searchinput::boundSearchText(pasted), true);
            // A text that leaves nothing to search for has no match to test. It counts neither as
            // checked nor as lost.
            if (query.isEmpty())
                continue;
            // The statement is prepared once and reused. SQLite refuses new bindings on a
            // statement that has been stepped and not reset, so the reset comes before the bind.
            match.reset();
            match.bind(1, query).bind(2, id);
            // The id is listed once per failed paste, so a hadith that fails with and without its
            // chain appears twice.
            if (!match.step() || match.int64(0) != 1)
                lost.append(QString::number(id));
            ++checked;
        }
    }
    // Guards against an empty pass: with no rows, or with every query empty, the list of losses
    // would be empty too. The count is of pastes, not of hadiths.
    QVERIFY(checked > 10000);
    // The message is cut to the first twenty ids, as a fault in the query builder could lose
    // thousands.
    QVERIFY2(lost.isEmpty(), qPrintable(lost.mid(0, 20).join(u' ')));
}

// The rows hold no expected results, because the reference search supplies them. They are chosen
// for the shape of the query: very common words, short prefixes, a prefix after a full word, rare
// words and misses, with and without a collection filter.
void TestPackagedSearch::sameRowsAsRankedJoin_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("collection"); // 0: all
    QTest::newRow("intentions") << u"إنما الأعمال بالنيات"_qs << qint64(0);
    QTest::newRow("five pillars") << u"بني الاسلام على خمس"_qs << qint64(0);
    QTest::newRow("good word") << u"والكلمة الطيبة صدقة"_qs << qint64(0);
    QTest::newRow("common word") << u"الله"_qs << qint64(0);
    QTest::newRow("common phrase") << u"صلى الله عليه وسلم"_qs << qint64(0);
    QTest::newRow("two-letter prefix") << u"ال"_qs << qint64(0);
    QTest::newRow("three-letter prefix") << u"قال"_qs << qint64(0);
    QTest::newRow("prefix after a word") << u"الأعمال بالني"_qs << qint64(0);
    QTest::newRow("one letter") << u"ب"_qs << qint64(0);
    QTest::newRow("filter al-Bukhari") << u"الصلاة"_qs << qint64(1);
    QTest::newRow("filter Muslim prefix") << u"ال"_qs << qint64(2);
    QTest::newRow("filter Riyad") << u"الجنة"_qs << qint64(3);
    QTest::newRow("rare word") << u"كالبنيان"_qs << qint64(0);
    QTest::newRow("rare word filtered") << u"فاظفر"_qs << qint64(1);
    QTest::newRow("miss") << u"زرافة"_qs << qint64(0);
    QTest::newRow("miss filtered") << u"حاسوب"_qs << qint64(3);
}

// The search ranks rowids first and joins the hadiths only for the best: the rows
// and their order must stay those of the one ranked join.
void TestPackagedSearch::sameRowsAsRankedJoin()
{
    QFETCH(QString, query);
    QFETCH(qint64, collection);
    const reference::Database raw{QStringLiteral(ORNATH_BUILT_DB)};
    // Zero stands for no filter in the table and has to become an empty optional. Passed on as it
    // is, it would ask for a collection with id 0.
    const std::optional<qint64> filter = collection ? std::optional(collection) : std::nullopt;
    const OrnathDatabase::HadithSearch found = m_db->findHadiths(query, filter);
    QList<qint64> ids;
    // Hits from particleFrom onwards are left out of the comparison. With 25 hits and particleFrom
    // at 20, the first 20 ids are compared.
    for (qsizetype i = 0; i < found.particleFrom; ++i)
        ids.append(found.hits.at(i).id);
    // Comparing the lists checks ids, order and length together, so a swapped pair fails as surely
    // as a missing row.
    QCOMPARE(ids, raw.search(query, filter));
}

// Each row lists every hadith accepted for its phrase, and one of them is enough. "good word" and
// "good word as written" share one list, so the phrase must lead to the same hadiths with or
// without its opening و.
void TestPackagedSearch::quotedPhrases_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("hadiths"); // "collection:number", any of them
    // Splits the list at single spaces, so a doubled space would add an empty entry that matches
    // nothing. The numbers are compared as text and must be written exactly as the database holds
    // them.
    const auto row = [](const char *name, const QString &query, const char *hadiths) {
        QTest::newRow(name) << query << QString::fromLatin1(hadiths).split(QLatin1Char(' '));
    };
    // As readers quote them: the text's و or ف left off...
    row("good word", u"الكلمة الطيبة صدقة"_qs, "1:2989 2:1009 3:122 3:248 3:693");
    row("lawful and unlawful", u"الحلال بين الحرام بين"_qs, "1:52 1:2051 2:1599 3:587");
    row("give glad tidings", u"يسروا ولا تعسروا بشروا ولا تنفروا"_qs, "1:69 3:636");
    row("prayers and friday", u"الصلوات الخمس الجمعة إلى الجمعة"_qs, "2:233 3:130 3:1045 3:1149");
    row("earth a mosque", u"جعلت لي الأرض مسجدا طهورا"_qs, "1:335 1:438");
    row("beware of suspicion", u"إياكم الظن فإن الظن أكذب الحديث"_qs,
        "1:5143 1:6064 1:6066 1:6724 2:2563 3:1570 3:1573");
    row("forms and wealth", u"لا ينظر إلى صوركم أموالكم"_qs, "2:2564");
    row("the last day", u"من كان يؤمن بالله اليوم الآخر فليقل خيرا"_qs,
        "1:6018 1:6019 1:6135 1:6136 1:6138 1:6475 1:6476 2:47 2:48 3:308 3:314 3:705 3:1511");
    row("the best disposer", u"حسبنا الله نعم الوكيل"_qs, "1:4563 3:76 3:409");
    row("glory and praise", u"سبحان الله بحمده سبحان الله العظيم"_qs,
        "1:6406 1:6682 1:7563 2:2694 3:1408");
    row("do not hate", u"لا تحاسدوا لا تباغضوا لا تدابروا"_qs,
        "1:6064 1:6065 1:6066 1:6076 1:6724 2:2558 2:2559 2:2563 2:2564 3:235 3:1567 3:1570");
    row("be brothers", u"كونوا عباد الله إخوانا"_qs,
        "1:6064 1:6065 1:6066 1:6076 1:6724 2:2558 2:2563 2:2564 3:235");
    row("modesty a branch", u"الحياء شعبة من الإيمان"_qs, "1:9 2:35 3:125 3:682");
    row("patience is light", u"الصبر ضياء"_qs, "2:223 3:25");
    row("prayer is light", u"الصلاة نور الصدقة برهان"_qs, "2:223 3:25");
    row("the quran a proof", u"القرآن حجة لك أو عليك"_qs, "2:223 3:25");
    row("praise fills the scale", u"الحمد لله تملأ الميزان"_qs, "2:223 3:25 3:1413");
    row("by him in whose hand", u"الذي نفسي بيده لا يؤمن أحدكم"_qs, "1:14 2:45");
    // A single accepted hadith makes this a stricter row: that one must be among the first five,
    // with all collections competing.
    row("follow a bad deed", u"أتبع السيئة الحسنة تمحها"_qs, "3:61");
    row("good manners", u"خالق الناس بخلق حسن"_qs, "3:61");
    row("to each what he intended", u"إنما الأعمال بالنيات لكل امرئ ما نوى"_qs,
        "1:1 1:54 1:2529 1:3898 1:5070 1:6689 1:6953 2:1906 3:1");
    // The order within a list has no effect, as the check only asks whether an entry is contained.
    row("most beloved deeds", u"أحب الأعمال إلى الله أدومها إن قل"_qs, "1:6465 2:783 1:6464");
    row("cheats", u"من غشنا فليس منا"_qs, "2:101 3:1579");
    // ...and as written, with it.
    row("good word as written", u"والكلمة الطيبة صدقة"_qs, "1:2989 2:1009 3:122 3:248 3:693");
    row("religion is sincerity", u"الدين النصيحة"_qs, "2:55 3:181");
    row("purity is half", u"الطهور شطر الإيمان"_qs, "2:223 3:25 3:1031 3:1413");
    row("like a building", u"المؤمن للمؤمن كالبنيان يشد بعضه بعضا"_qs,
        "1:481 1:2446 1:6026 2:2585 3:222");
    row("the strong", u"ليس الشديد بالصرعة"_qs, "1:6114 2:2609 3:45 3:646");
    row("loves for his brother", u"لا يؤمن أحدكم حتى يحب لأخيه ما يحب لنفسه"_qs,
        "1:13 2:45 3:183 3:236");
    row("injustice is darkness", u"الظلم ظلمات يوم القيامة"_qs, "1:2447 2:2578 2:2579 3:203 3:562");
    row("piety is good character", u"البر حسن الخلق"_qs, "2:2553 3:589 3:623");
    row("god is good", u"إن الله طيب لا يقبل إلا طيبا"_qs, "2:1015 3:1851");
    row("path to knowledge", u"من سلك طريقا يلتمس فيه علما"_qs, "2:2699 3:245 3:1381");
    row("two light words", u"كلمتان خفيفتان على اللسان"_qs, "1:6406 1:6682 2:2694 3:1408");
    row("best who learns the quran", u"خيركم من تعلم القرآن وعلمه"_qs, "1:5027 3:993");
    row("world a prison", u"الدنيا سجن المؤمن وجنة الكافر"_qs, "2:2956 3:469");
    row("charity does not lessen", u"ما نقصت صدقة من مال"_qs, "2:2588 3:555 3:602");
    row("his deeds end", u"إذا مات الإنسان انقطع عنه عمله إلا من ثلاث"_qs, "2:1631");
    row("who shows no mercy", u"من لا يرحم لا يرحم"_qs, "1:5997 1:6013 2:2318 3:225");
    row("marry for four", u"تنكح المرأة لأربع"_qs, "1:5090 2:1466 3:364");
    row("fear god wherever", u"اتق الله حيثما كنت"_qs, "3:61");
}

void TestPackagedSearch::quotedPhrases()
{
    QFETCH(QString, query);
    QFETCH(QStringList, hadiths);
    // No collection is given, so hits from different collections mix. The same number can occur in
    // several of them, which is why the key joins both, as in "2:1631".
    const auto hits = m_db->searchHadiths(query);
    QStringList top;
    // The bound is the smaller of five and the number of hits, so a short result is not read past
    // its end.
    for (qsizetype i = 0; i < std::min<qsizetype>(5, hits.size()); ++i)
        top.append(
            QStringLiteral("%1:%2").arg(hits.at(i).collectionId).arg(hits.at(i).hadithNumber));
    // One match is enough and ends the check as passed. With no hits at all the loop is skipped
    // and the failure below reports an empty list.
    for (const QString &t : std::as_const(top)) {
        if (hadiths.contains(t))
            return;
    }
    QFAIL(qPrintable(u"top five: "_qs + top.join(u' ')));
}

// This main creates a QCoreApplication for the run but needs no display.
QTEST_GUILESS_MAIN(TestPackagedSearch)
#include "tst_packaged_search.moc"
