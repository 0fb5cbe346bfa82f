/*
 * Opens the finished SQLite file read-only and puts questions to it through one helper, which
 * returns the first column of the first row as a QVariant. The tests compare counts kept in
 * several tables with each other, look closely at the first hadith and search the texts for
 * leftovers of the clean-up. The connection is opened before the first test and closed after the
 * last. Missing source texts skip the run.
 */
#include "core/arabic_norm.h"
#include "sqlite_layer.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Checks over the database that the build produced from the real source texts.
class TestRiyadDb : public QObject
{
    Q_OBJECT

private:
    sqlite::Connection m_db;

    // An SQL error comes back as text starting with "error: ". No row, NULL or a type other than
    // integer and text gives an invalid QVariant.
    QVariant scalar(const char *sql)
    {
        try {
            sqlite::Statement stmt = m_db.prepare(QByteArrayView(sql));
            if (!stmt.step())
                return {};
            switch (stmt.type(0)) {
            case sqlite::Type::Integer: return stmt.int64(0);
            case sqlite::Type::Text: return stmt.text(0);
            default: return {};
            }
        } catch (const SqliteError &e) {
            return QStringLiteral("error: ") + e.message();
        }
    }

private slots:
    void initTestCase()
    {
        // Without the source texts there is nothing to build from, so the run is skipped. With
        // them present, a missing database is a failure.
        if (!QDir(QStringLiteral(ORNATH_SOURCE_DATA)).exists())
            QSKIP("the source texts (ORNATH_SOURCE_DATA) are not on this machine");
        QVERIFY2(QFileInfo::exists(QStringLiteral(ORNATH_BUILT_DB)),
                 ORNATH_BUILT_DB " was not built");
        m_db =
            sqlite::Connection::open(QStringLiteral(ORNATH_BUILT_DB), sqlite::OpenMode::ReadOnly);
    }

    void cleanupTestCase() { m_db.close(); }

    void everyHadith()
    {
        QCOMPARE(scalar("SELECT COUNT(*) FROM hadiths WHERE collection_id = 3").toLongLong(), 1896);
        // With the row count above, this shows that each row has a number of its own within 1 to
        // 1896. The cast reads the leading digits, so text without any becomes 0 and falls
        // outside.
        QCOMPARE(scalar("SELECT COUNT(DISTINCT hadith_number) FROM hadiths WHERE collection_id = 3"
                        " AND CAST(hadith_number AS INTEGER) BETWEEN 1 AND 1896")
                     .toLongLong(),
                 1896);
        QCOMPARE(scalar("SELECT hadith_count FROM collections WHERE id = 3").toLongLong(), 1896);
        // The search index is joined by rowid, so a hadith without an index row lowers the count.
        QCOMPARE(scalar("SELECT COUNT(*) FROM hadiths h JOIN hadiths_fts f ON f.rowid = h.id"
                        " WHERE h.collection_id = 3")
                     .toLongLong(),
                 1896);
        QCOMPARE(scalar("SELECT SUM(hadith_count) FROM books WHERE collection_id = 3").toLongLong(),
                 1896);
    }

    void firstHadith()
    {
        const QString matn = scalar("SELECT matn_ar FROM hadiths WHERE id = 30001000").toString();
        // The text is vocalised, so it is normalised first and the phrase is written in that plain
        // form, without hamza.
        QVERIFY2(normalizeArabic(matn).contains(QStringLiteral("انما الاعمال بالنيات")),
                 qPrintable(matn));
        // This word opens the citation, so finding it here would mean the citation was not cut off
        // the matn.
        QVERIFY(!normalizeArabic(matn).contains(QStringLiteral("متفق")));
        QCOMPARE(scalar("SELECT has_tashkil FROM hadiths WHERE id = 30001000").toLongLong(), 1);
        const QString citation =
            scalar("SELECT source_citation_ar FROM hadiths WHERE id = 30001000").toString();
        QVERIFY2(normalizeArabic(citation).startsWith(QStringLiteral("متفق علي صحته رواه")),
                 qPrintable(citation));
        QCOMPARE(scalar("SELECT book_id FROM hadiths WHERE id = 30001000").toLongLong(), 3000);
        QCOMPARE(scalar("SELECT title_ar FROM books WHERE id = 3019").toString(),
                 QStringLiteral("كتَاب الاستغفار"));
    }

    // The clean-up of the texts holds for Riyad's own printings: no word glued to a stop or
    // comma before it, no comma doubled or left at the end where the citation was cut off.
    void cleanTexts()
    {
        // GLOB is used for its character classes, which LIKE lacks. The two letter ranges leave
        // out the code points between غ and ف, among them the tatweel.
        QCOMPARE(scalar("SELECT COUNT(*) FROM hadiths WHERE collection_id = 3 AND (matn_ar GLOB"
                        " '*[.،][ء-غف-ي]*' OR matn_ar LIKE '%،' OR matn_ar LIKE '%،،%')")
                     .toLongLong(),
                 0);
    }

    void linkOfTheFirstHadith()
    {
        // The link needs a target row, so it is checked only when collection 1 is in the database.
        if (scalar("SELECT COUNT(*) FROM hadiths WHERE collection_id = 1").toLongLong() == 0)
            QSKIP("no al-Bukhari rows in this database, so no link to check");
        QCOMPARE(
            scalar("SELECT linked_sahih_hadith_id FROM hadiths WHERE id = 30001000").toLongLong(),
            10001000);
    }
};

QTEST_GUILESS_MAIN(TestRiyadDb)
#include "tst_riyad_db.moc"
