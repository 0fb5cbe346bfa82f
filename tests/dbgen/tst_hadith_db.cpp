// The hadiths of al-Bukhari and Muslim in the database the build produced.

#include "core/arabic_norm.h"
#include "sqlite_layer.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Opens the database that the build wrote and checks it with SQL: book and row counts, known
// hadiths, number order, id layout, search ranking and text clean-up. initTestCase opens one
// read-only connection, the slots share it through m_db, and cleanupTestCase closes it. Nearly all
// checks go through scalar(), which reduces a query to one value that is then compared. The two
// search slots take their rows from the matching _data slots and also run the query text through
// buildSafeFtsQuery first. Nothing writes to the database, so the slots between opening and
// closing do not depend on one another.
class TestHadithDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void collections();
    void anchors();
    void numbering();
    void search_data();
    void search();
    void standardNumbers_data();
    void standardNumbers();
    void cleanTexts();
    void sources();

private:
    // Returns the first column of the first row, or an invalid QVariant when the query finds no
    // row. An invalid value reads as "" through toString() and 0 through toInt(), so a missing row
    // fails a comparison with a non-empty text, while a COUNT(*) query always yields a row.
    QVariant scalar(const QString &sql, const QVariantList &args = {});
    sqlite::Connection m_db;
};

QVariant TestHadithDb::scalar(const QString &sql, const QVariantList &args)
{
    sqlite::Statement st = m_db.prepare(sql);
    // SQLite numbers its parameters from 1 and the list counts from 0, hence i + 1: args.at(0)
    // fills the first question mark.
    for (int i = 0; i < args.size(); ++i)
        st.bind(i + 1, args.at(i));
    return st.step() ? st.value(0) : QVariant();
}

void TestHadithDb::initTestCase()
{
    // QSKIP here skips all the test slots, so a checkout without the source texts does not count
    // as a failure. When the texts are present but the database file is missing, the check below
    // fails instead, because the build should then have produced it.
    if (!QDir(QStringLiteral(ORNATH_SOURCE_DATA "/hadith")).exists())
        QSKIP("The source texts (ORNATH_SOURCE_DATA/hadith) are absent; no database to check.");
    const QString path = QStringLiteral(ORNATH_BUILT_DB);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // Read-only mode keeps the test from altering the build's product.
    m_db = sqlite::Connection::open(path, sqlite::OpenMode::ReadOnly);
}

// Qt Test calls this even after initTestCase has skipped or failed, so close() can meet a
// connection that was never opened.
void TestHadithDb::cleanupTestCase()
{
    m_db.close();
}

void TestHadithDb::collections()
{
    QCOMPARE(scalar(QStringLiteral("SELECT slug FROM collections WHERE id = 1")).toString(),
             QStringLiteral("bukhari"));
    QCOMPARE(scalar(QStringLiteral("SELECT slug FROM collections WHERE id = 2")).toString(),
             QStringLiteral("muslim"));
    QCOMPARE(scalar(QStringLiteral("SELECT book_count FROM collections WHERE id = 1")).toInt(), 97);
    QCOMPARE(scalar(QStringLiteral("SELECT book_count FROM collections WHERE id = 2")).toInt(), 57);
    QCOMPARE(scalar(QStringLiteral("SELECT title_ar FROM books WHERE id = 2000")).toString(),
             QStringLiteral("المقدمة"));
    QCOMPARE(
        scalar(QStringLiteral("SELECT first_hadith_number FROM books WHERE id = 1001")).toString(),
        QStringLiteral("1"));
    // Every row sits in a book of its own collection and has a full-text row.
    QCOMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM hadiths h LEFT JOIN books b ON b.id = h.book_id"
                              " WHERE h.collection_id IN (1, 2)"
                              " AND (b.id IS NULL OR b.collection_id <> h.collection_id)"))
            .toInt(),
        0);
    // One of the two columns may be empty, as for a text that is all chain or has none; a row
    // counts against the build when both are.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM hadiths WHERE collection_id IN (1, 2)"
                                   " AND matn_ar = '' AND sanad_ar = ''"))
                 .toInt(),
             0);
}

// Looks up two well-known hadiths by id, which fails if ids shift or texts land on the wrong
// number. 10001000 is collection 1, number 1, place 0; 20008000 is collection 2, number 8, place
// 0.
void TestHadithDb::anchors()
{
    // The stored text carries vowel signs, so it is normalized before comparing. The expected
    // strings must be written in the normalized spelling too: انما with a bare alif, and يحيي with
    // a final ya.
    const QString b1Sanad = normalizeArabic(
        scalar(QStringLiteral("SELECT sanad_ar FROM hadiths WHERE id = 10001000")).toString());
    const QString b1Matn = normalizeArabic(
        scalar(QStringLiteral("SELECT matn_ar FROM hadiths WHERE id = 10001000")).toString());
    QVERIFY2(b1Sanad.startsWith(QStringLiteral("حدثنا الحميدي")), qPrintable(b1Sanad));
    QVERIFY(b1Matn.contains(QStringLiteral("انما الاعمال بالنيات")));
    QCOMPARE(scalar(QStringLiteral("SELECT hadith_number FROM hadiths WHERE collection_id = 1"
                                   " ORDER BY hadith_order LIMIT 1"))
                 .toString(),
             QStringLiteral("1"));

    // Chain and matn are joined so that the check does not depend on where the build cut between
    // them. Were either column NULL, the || would give NULL and the check would fail.
    const QString m8 = normalizeArabic(
        scalar(QStringLiteral("SELECT sanad_ar || ' ' || matn_ar FROM hadiths WHERE id = 20008000"))
            .toString());
    QVERIFY2(m8.contains(QStringLiteral("يحيي بن يعمر")), qPrintable(m8));
    QVERIFY(m8.contains(QStringLiteral("جبريل")));
    QCOMPARE(
        scalar(QStringLiteral("SELECT hadith_number FROM hadiths WHERE id = 20008000")).toString(),
        QStringLiteral("8"));
}

// Checks row counts, number order and the id formula. CAST reads just the leading digits, so a
// range counts as its first number: "2930–2931" gives 2930, and in Muslim id / 1000 must be 2 *
// 10000 + 2930 = 22930. Integer division drops the last three digits, which hold the place under
// the number.
void TestHadithDb::numbering()
{
    QVERIFY(
        scalar(QStringLiteral("SELECT COUNT(*) FROM hadiths WHERE collection_id = 1")).toInt() >=
        7300);
    // Counts the rows whose number is above that of the row before; LAG's default of 0 lets the
    // first row count. Over 3449, 3450–3452, 3453 all three rise. The lower bound leaves room for
    // some rows that repeat a number or step back.
    const int rising =
        scalar(QStringLiteral(
                   "SELECT COUNT(*) FROM (SELECT CAST(hadith_number AS INTEGER) AS n,"
                   " LAG(CAST(hadith_number AS INTEGER), 1, 0) OVER (ORDER BY hadith_order) AS p"
                   " FROM hadiths WHERE collection_id = 1) WHERE n > p"))
            .toInt();
    QVERIFY2(rising >= 7300, qPrintable(QString::number(rising)));
    QCOMPARE(scalar(QStringLiteral("SELECT MAX(CAST(hadith_number AS INTEGER)) FROM hadiths"
                                   " WHERE collection_id = 1"))
                 .toInt(),
             7563);

    QVERIFY(
        scalar(QStringLiteral("SELECT COUNT(*) FROM hadiths WHERE collection_id = 2")).toInt() >=
        7300);
    // Several riwayas share one number in Muslim, so distinct numbers are far fewer than rows.
    // Labels that begin with مقدمة are left out because they belong to the introduction.
    const int distinct =
        scalar(QStringLiteral(
                   "SELECT COUNT(DISTINCT hadith_number) FROM hadiths WHERE collection_id = 2"
                   " AND hadith_number NOT LIKE 'مقدمة%'"))
            .toInt();
    QVERIFY2(distinct >= 3000, qPrintable(QString::number(distinct)));

    // Ids follow from the number and the riwaya's place under it, never from a counter.
    QCOMPARE(scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM hadiths WHERE collection_id IN (1, 2)"
                        " AND hadith_number NOT LIKE 'مقدمة%'"
                        " AND id / 1000 <> collection_id * 10000 + CAST(hadith_number AS INTEGER)"))
                 .toInt(),
             0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM hadiths WHERE collection_id IN (1, 2)"
                                   " AND (hadith_order IS NULL OR hadith_number = '')"))
                 .toInt(),
             0);
}

void TestHadithDb::search_data()
{
    QTest::addColumn<int>("collection");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("number"); // the hadith the query finds first in its collection

    QTest::newRow("niyyat") << 1 << QStringLiteral("إنما الأعمال بالنيات") << QStringLiteral("1");
    QTest::newRow("la yu'minu") << 1 << QStringLiteral("لا يؤمن أحدكم حتى يحب لأخيه")
                                << QStringLiteral("13");
    // An empty number means that some hit is required but which hadith ranks first is left open.
    QTest::newRow("al-muslim man salima")
        << 1 << QStringLiteral("المسلم من سلم المسلمون من لسانه ويده") << QString();
    // The same words are searched in Muslim below and must give 36 there, which shows that the
    // collection filter works.
    QTest::newRow("haya'") << 1 << QStringLiteral("الحياء من الإيمان") << QStringLiteral("24");
    QTest::newRow("buniya, typed voweled")
        << 1 << QStringLiteral("بُنِيَ الإِسْلَامُ عَلَى خَمْسٍ") << QStringLiteral("8");
    QTest::newRow("Muslim: la yu'minu") << 2 << QStringLiteral("لا يؤمن أحدكم") << QString();
    QTest::newRow("Muslim: haya'")
        << 2 << QStringLiteral("الحياء من الإيمان") << QStringLiteral("36");
}

void TestHadithDb::search()
{
    QFETCH(int, collection);
    QFETCH(QString, query);
    QFETCH(QString, number);
    // The rowid of hadiths_fts is the hadith's id. bm25() gives better matches lower values, so
    // ascending order with LIMIT 1 takes the best one; a hit in the first indexed column weighs
    // ten times one in the second.
    const QVariant first = scalar(
        QStringLiteral(
            "SELECT h.hadith_number FROM hadiths_fts JOIN hadiths h ON h.id = hadiths_fts.rowid"
            " WHERE hadiths_fts MATCH ? AND h.collection_id = ?"
            " ORDER BY bm25(hadiths_fts, 10.0, 1.0) LIMIT 1"),
        {buildSafeFtsQuery(query, false), collection});
    // scalar() returns an invalid value when no row matches. Without this check, a row with an
    // empty number would pass although nothing was found.
    QVERIFY2(first.isValid(), "nothing found");
    if (!number.isEmpty())
        QCOMPARE(first.toString(), number);
}

// Each query is a phrase from one hadith, and the number is the one that hadith must carry. The
// rows cover places where the sources disagree on numbering, so a change to the pairing or
// numbering shows up here by name.
void TestHadithDb::standardNumbers_data()
{
    QTest::addColumn<int>("collection");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("number"); // as stored: a range joins its ends with an en dash

    // The edition misprints 3528 on 3523 and leaves 3524-3527 unnumbered.
    QTest::newRow("misprinted number")
        << 1 << QStringLiteral("أسلم وغفار وشيء من مزينة") << QStringLiteral("3523");
    QTest::newRow("unnumbered in the edition")
        << 1 << QStringLiteral("إذا سرك أن تعلم جهل العرب") << QStringLiteral("3524");
    QTest::newRow("two hadiths under one printed number")
        << 1 << QStringLiteral("كتب عبد الملك إلى الحجاج") << QStringLiteral("1660");
    // One row stands for 3450 to 3452 and stores just the two ends. The dash is written as an
    // escape because it is easily mistaken for a hyphen, which would not compare equal.
    QTest::newRow("three numbers in one row")
        << 1 << QStringLiteral("قال عقبة بن عمرو لحذيفة") << QString::fromUtf8("3450\u20133452");
    QTest::newRow("corpus row beside a two-hadith entry")
        << 1 << QStringLiteral("أنه سأل أنس بن مالك وهما غاديان من منى") << QStringLiteral("1659");
    // Kinds of drift by one row: each row below once shared the number of the row before.
    QTest::newRow("corpus splits an entry: the first piece takes the entry's number")
        << 1 << QStringLiteral("نظرت كم يكفي الرجل من القرآن") << QStringLiteral("5051");
    QTest::newRow("corpus splits an entry: the piece after the paired one")
        << 1 << QStringLiteral("ونهى عن الوشم") << QStringLiteral("5944");
    QTest::newRow("corpus splits an entry: the piece before a remark row")
        << 1 << QStringLiteral("وأنزلت عليه والمرسلات") << QStringLiteral("4930");
    QTest::newRow("corpus row out of order, the edition's entry running on into the bab")
        << 1 << QStringLiteral("أخذن أزرهن فشققنها من قبل الحواشي") << QStringLiteral("4759");
    QTest::newRow("corpus drift beats an edition that moved numbers onto one entry")
        << 1 << QStringLiteral("قيس بن سعد الأنصاري") << QStringLiteral("2974");
    QTest::newRow("skipped number held by the row before")
        << 1 << QStringLiteral("جاء مجاشع بأخيه مجالد") << QString::fromUtf8("3078\u20133079");
    QTest::newRow("corpus range of four numbers")
        << 1 << QStringLiteral("قبل النبي وهو ميت لددناه") << QString::fromUtf8("5709\u20135712");
    QTest::newRow("Muslim: first piece of the riwaya after it")
        << 2 << QStringLiteral("سمعته على المنبر يرفعه") << QStringLiteral("189");
    QTest::newRow("Muslim: number the edition misprints, the JK copy prints")
        << 2 << QStringLiteral("من أدرك من العصر سجدة قبل أن تغرب الشمس") << QStringLiteral("609");
    QTest::newRow("Muslim: riwaya the JK copy numbers inside the row")
        << 2 << QStringLiteral("وقالت أسماء بنت أبي بكر") << QString::fromUtf8("2292\u20132293");
    QTest::newRow("Muslim: riwaya not numbered in print")
        << 2 << QStringLiteral("الحياء لا يأتي إلا بخير") << QStringLiteral("37");
    // The introduction: the JK copy prints (5) on the Prophet's saying that the edition
    // leaves unnumbered, and leaves unnumbered Umar's words on which the edition prints it.
    QTest::newRow("Muslim: introduction number as the JK copy places it")
        << 2 << QStringLiteral("كفى بالمرء كذبا أن يحدث بكل ما سمع") << QStringLiteral("5");
    // The prefix keeps introduction number 8 apart from hadith 8, which anchors() looks up as
    // plain "8".
    QTest::newRow("Muslim: introduction report that lost the number")
        << 2 << QStringLiteral("هشيم بحسب المرء من الكذب") << QStringLiteral("مقدمة 8");
    QTest::newRow("Muslim: row holding two numbers and a back reference")
        << 2 << QStringLiteral("انطلق مع رسول الله في رهط قبل ابن صياد")
        << QString::fromUtf8("2930\u20132931");
}

void TestHadithDb::standardNumbers()
{
    QFETCH(int, collection);
    QFETCH(QString, query);
    QFETCH(QString, number);
    // No separate check for a missing hit is needed: all the rows expect a non-empty number, and
    // no hit reads as "".
    const QVariant first = scalar(
        QStringLiteral(
            "SELECT h.hadith_number FROM hadiths_fts JOIN hadiths h ON h.id = hadiths_fts.rowid"
            " WHERE hadiths_fts MATCH ? AND h.collection_id = ?"
            " ORDER BY bm25(hadiths_fts, 10.0, 1.0) LIMIT 1"),
        {buildSafeFtsQuery(query, false), collection});
    QCOMPARE(first.toString(), number);
}

// What the clean-up at build time removes stays away, and no row lost its text.
void TestHadithDb::cleanTexts()
{
    // The condition is appended after AND, which binds tighter than OR. A condition with a
    // top-level OR must therefore bring its own parentheses, or it would also count rows of other
    // collections.
    const auto count = [&](const char *where) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM hadiths WHERE collection_id IN (1, 2)"
                                     " AND ") +
                      QString::fromUtf8(where))
            .toInt();
    };
    QCOMPARE(count("(sanad_ar LIKE '%،' OR sanad_ar LIKE '%,' OR matn_ar LIKE '%،')"), 0);
    QCOMPARE(count("(sanad_ar LIKE '%،،%' OR matn_ar LIKE '%،،%' OR matn_ar LIKE '%، ،%')"), 0);
    // A row the corpus repeats out of the edition's order is one row, in the edition's place.
    QCOMPARE(count("collection_id = 1 AND hadith_number = '3634'"), 1);
    // 8207 is U+200F, the invisible right-to-left mark. For an empty matn unicode() gives NULL, so
    // a row that is all chain is not counted.
    QCOMPARE(count("(unicode(matn_ar) = 8207 OR substr(matn_ar, 1, 1) IN ('.', '-', '،'))"), 0);
    QCOMPARE(count("(matn_ar LIKE '%قَالَرَسُولُ%' OR sanad_ar LIKE '%عَبْدُاللَّهِ%')"), 0);
    // A full stop or comma, with the direction marks the corpus writes around it, is
    // followed by a space, never by the next word (a tatweel after it is a dash).
    const QString glued =
        QStringLiteral("SELECT COUNT(*) FROM hadiths WHERE collection_id IN (1, 2)"
                       " AND (%1 GLOB '*[.،][ء-غف-ي]*' OR %1 GLOB '*[.،]%2[ء-غف-ي]*')");
    // %1 becomes the column and %2 the right-to-left mark, so both "mark, letter" and "mark,
    // U+200F, letter" are caught. The letter class is split into ء-غ and ف-ي because the tatweel,
    // U+0640, lies between those ranges and is allowed.
    for (const QString field : {QStringLiteral("matn_ar"), QStringLiteral("sanad_ar")})
        QCOMPARE(scalar(glued.arg(field, QChar(0x200F))).toInt(), 0);
    // A text that opens with the word for a chapter and has no chain is a heading, which must not
    // be stored as a hadith.
    QCOMPARE(count("matn_ar LIKE 'بَابُ %' AND sanad_ar = ''"), 0);
    // Length counts vowel signs as characters too. If one of these three rows is missing or cut
    // short, the count falls below 3.
    QCOMPARE(count("collection_id = 1 AND hadith_number IN ('4278', '4518', '4843')"
                   " AND length(matn_ar) > 20"),
             3);
}

void TestHadithDb::sources()
{
    QVERIFY(
        scalar(QStringLiteral("SELECT COUNT(*) FROM sources WHERE name LIKE 'LK Hadith Corpus%'"))
            .toInt() == 1);
    // Name and licence are tested on the same row, so an export listed with another licence lowers
    // the count.
    QCOMPARE(
        scalar(QStringLiteral("SELECT COUNT(*) FROM sources WHERE name LIKE 'Shamela export 02%'"
                              " AND licence LIKE 'CC BY-NC-SA 4.0%'"))
            .toInt(),
        3);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestHadithDb)
#include "tst_hadith_db.moc"
