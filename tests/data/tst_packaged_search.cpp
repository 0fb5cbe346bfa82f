#include "core/arabic_norm.h"
#include "data/ornath_db.h"
#include "data/search_input.h"

#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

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

private:
    std::shared_ptr<OrnathDatabase> m_db;
};

void TestPackagedSearch::initTestCase()
{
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
    QTest::newRow("intentions") << u"إنما الأعمال بالنيات"_qs << qint64(1)
                                << QStringList{u"1"_qs} << u"انما الاعمال بالنيات"_qs;
    QTest::newRow("none of you believes") << u"لا يؤمن أحدكم"_qs << qint64(1)
                                          << QStringList{u"13"_qs} << u"لا يومن احدكم"_qs;
    QTest::newRow("the muslim is he") << u"المسلم من سلم"_qs << qint64(1)
                                      << QStringList{u"10"_qs} << u"المسلم من سلم"_qs;
    QTest::newRow("modesty") << u"الحياء من الإيمان"_qs << qint64(1) << QStringList{u"24"_qs}
                             << u"الحياء من الايمان"_qs;
    QTest::newRow("excellence of islam") << u"من حسن إسلام المرء"_qs << qint64(3) << QStringList{}
                                         << u"من حسن اسلام المرء"_qs;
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
    for (const HadithRecord &h : hits) {
        if (normalizeArabic(h.matnAr).contains(phrase)
            && (numbers.isEmpty() || numbers.contains(h.hadithNumber)))
            found = true;
    }
    QVERIFY2(found, qPrintable(u"no hit with "_qs + phrase));
}

void TestPackagedSearch::famousTextFirst_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("collection");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("islam is built on five") << u"بني الاسلام على خمس شهادة ان لا اله الا الله"_qs
                                            << qint64(1) << QStringList{u"8"_qs};
    QTest::newRow("jibril") << u"اخبرني عن الاسلام فقال رسول الله الاسلام ان تشهد"_qs << qint64(2)
                            << QStringList{u"8"_qs};
    QTest::newRow("deeds by intentions") << u"إنما الأعمال بالنيات وإنما لكل امرئ ما نوى فمن كانت هجرته الى دنيا يصيبها"_qs
                                         << qint64(1) << QStringList{u"1"_qs, u"54"_qs, u"2529"_qs,
                                                                     u"3898"_qs, u"5070"_qs, u"6689"_qs, u"6953"_qs};
}

void TestPackagedSearch::famousTextFirst()
{
    QFETCH(QString, query);
    QFETCH(qint64, collection);
    QFETCH(QStringList, numbers);
    const auto hits = m_db->searchHadiths(query, collection);
    QVERIFY2(!hits.isEmpty(), "no hit");
    QVERIFY2(numbers.contains(hits.first().hadithNumber), qPrintable(hits.first().hadithNumber));
}

// Every hadith pasted whole is cut to the search's bounds and must still match that
// hadith.
void TestPackagedSearch::pastedHadithsKeepTheirMatch()
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(ORNATH_BUILT_DB, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *hadiths = nullptr;
    sqlite3_stmt *match = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, sanad_ar, matn_ar FROM hadiths", -1, &hadiths, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT count(*) FROM hadiths_fts WHERE hadiths_fts MATCH ? AND rowid = ?",
                       -1, &match, nullptr);
    auto text = [&](int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(hadiths, column)));
    };
    int checked = 0;
    int row = 0;
    QStringList lost;
    while (sqlite3_step(hadiths) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(hadiths, 0);
        // With its chain only for one hadith in ten: the bounded words then come from the
        // chain, which the text-only check does not cover, but the check is slow.
        QStringList pastes{text(2)};
        if (++row % 10 == 0)
            pastes.append(text(1) + u" "_qs + text(2));
        for (const QString &pasted : std::as_const(pastes)) {
            const QByteArray query =
                buildSafeFtsQuery(searchinput::boundSearchText(pasted), true).toUtf8();
            if (query.isEmpty())
                continue;
            sqlite3_reset(match);
            sqlite3_bind_text(match, 1, query.constData(), int(query.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(match, 2, id);
            if (sqlite3_step(match) != SQLITE_ROW || sqlite3_column_int(match, 0) != 1)
                lost.append(QString::number(id));
            ++checked;
        }
    }
    sqlite3_finalize(match);
    sqlite3_finalize(hadiths);
    sqlite3_close(db);
    QVERIFY(checked > 10000);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.mid(0, 20).join(u' ')));
}

QTEST_GUILESS_MAIN(TestPackagedSearch)
#include "tst_packaged_search.moc"
