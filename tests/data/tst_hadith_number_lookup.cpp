// Looking a hadith up by its standard number where one row carries several numbers.

#include "common/fixture_db.h"
#include "data/ornath_db.h"

#include <QTemporaryDir>
#include <QTest>

// Adds rows whose number text is a range to the common fixture and looks them up by each number
// the range covers, and by numbers just outside it.
class TestHadithNumberLookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lookup_data();
    void lookup();

private:
    // Declared before m_db so that it is destroyed after it: the database reference is dropped
    // before the folder is removed.
    QTemporaryDir m_dir;
    std::shared_ptr<OrnathDatabase> m_db;
};

// The ids follow one pattern: collection × 10,000,000 + first number × 1,000, so 3759 in
// collection 1 is 13759000.
void TestHadithNumberLookup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("ranges.sqlite"));
    // Rows as the builder writes them: a range's number text joins the first and the last
    // number with an en dash.
    const QString ranges = QString::fromUtf8(
        "INSERT INTO hadiths VALUES"
        " (13759000, 1, 1001, '3759\u20133760', 9001, 'حدثنا', 'نص أول', 0, NULL, NULL, NULL),"
        " (13450000, 1, 1001, '3450\u20133452', 9000, 'حدثنا', 'نص ثان', 0, NULL, NULL, NULL),"
        " (22930000, 2, 2001, '2930\u20132931', 9002, 'حدثنا', 'نص ثالث', 0, NULL, NULL, NULL);");
    fixture::build(path, fixture::fixtureSql() + ranges);
    m_db = OrnathDatabase::openAtPath(path);
    QVERIFY(m_db->isOpen());
}

void TestHadithNumberLookup::lookup_data()
{
    QTest::addColumn<qint64>("collection");
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint64>("id"); // 0: none

    QTest::newRow("first of a range") << qint64(1) << u"3759"_qs << qint64(13759000);
    QTest::newRow("last of a range") << qint64(1) << u"3760"_qs << qint64(13759000);
    // 3451 appears nowhere in the stored "3450–3452", so comparing with the two ends is not
    // enough.
    QTest::newRow("middle of three") << qint64(1) << u"3451"_qs << qint64(13450000);
    QTest::newRow("range as written")
        << qint64(1) << QString::fromUtf8("3759\u20133760") << qint64(13759000);
    QTest::newRow("with spaces") << qint64(1) << u" 3452 "_qs << qint64(13450000);
    QTest::newRow("just past a range") << qint64(1) << u"3761"_qs << qint64(0);
    QTest::newRow("just before a range") << qint64(1) << u"3449"_qs << qint64(0);
    // The value 3760 lies in a range, but a number written with a leading zero must not match.
    QTest::newRow("leading zero") << qint64(1) << u"03760"_qs << qint64(0);
    // 2931 exists only in collection 2; the next row finds it there.
    QTest::newRow("other collection's range") << qint64(1) << u"2931"_qs << qint64(0);
    QTest::newRow("Muslim range") << qint64(2) << u"2931"_qs << qint64(22930000);
    QTest::newRow("plain number still exact") << qint64(1) << u"9"_qs << qint64(10009000);
}

void TestHadithNumberLookup::lookup()
{
    QFETCH(qint64, collection);
    QFETCH(QString, number);
    QFETCH(qint64, id);
    const auto h = m_db->getHadithByCollectionAndNumber(collection, number);
    // A missing hadith is turned into 0, which no row uses as an id.
    QCOMPARE(h ? h->id : 0, id);
}

QTEST_GUILESS_MAIN(TestHadithNumberLookup)
#include "tst_hadith_number_lookup.moc"
