// Checks over the narrator catalogue of the database the build produced from the
// real source texts.

#include "sqlite_layer.h"

#include <QFileInfo>
#include <QTest>

// All tests share one read-only connection and read through row(). Fixed rows pin down known men,
// while the checks over the whole table count offenders and compare the count with zero or a small
// ceiling.
class TestNarratorDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void knownNarrators_data();
    void knownNarrators();
    void searchFindsThem_data();
    void searchFindsThem();
    void everyRowIsComplete();
    void namesTellMenApart();
    void sourcesAreCredited();

private:
    QVariantList row(const QString &sql, const QVariantList &args = {});

    sqlite::Connection m_db;
};

// Returns the first row only, with integers kept as integers, NULL as a null QVariant and
// everything else as text. If there is no row the list is empty: callers then either check its
// size before at(), or use value(0), which gives a null QVariant.
QVariantList TestNarratorDb::row(const QString &sql, const QVariantList &args)
{
    sqlite::Statement stmt = m_db.prepare(sql);
    for (int i = 0; i < args.size(); ++i)
        stmt.bind(i + 1, args.at(i));
    QVariantList out;
    // One step is enough, because the queries here either aggregate, name a single id or need just
    // one match.
    if (stmt.step()) {
        for (int c = 0; c < stmt.columnCount(); ++c) {
            switch (stmt.type(c)) {
            case sqlite::Type::Null: out.append(QVariant()); break;
            case sqlite::Type::Integer: out.append(stmt.int64(c)); break;
            default: out.append(stmt.text(c));
            }
        }
    }
    return out;
}

void TestNarratorDb::initTestCase()
{
    // Without the source texts there is nothing to judge, so all tests are skipped. If the texts
    // are there, a database that was not built counts as a failure.
    if (!QFileInfo(QStringLiteral(ORNATH_SOURCE_DATA "/narrators")).isDir())
        QSKIP("the source texts (ORNATH_SOURCE_DATA/narrators) are absent: no database to check");
    const QString path = QStringLiteral(ORNATH_BUILT_DB);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path + QStringLiteral(" was not built")));
    m_db = sqlite::Connection::open(path, sqlite::OpenMode::ReadOnly);
}

void TestNarratorDb::cleanupTestCase()
{
    // The statements are locals of row(), so none is still open when the connection closes.
    m_db.close();
}

// An empty display name means that the name is not compared in that row. A null tabaqa or death is
// different: it demands that the column be NULL.
void TestNarratorDb::knownNarrators_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QVariant>("tabaqa");
    QTest::addColumn<QVariant>("death");

    // The chain of al-Bukhari's first hadith, and the two compilers.
    QTest::newRow("al-Humaydi") << qint64(3320) << QStringLiteral("الحميدي")
                                << QStringLiteral("thiqah") << QVariant(10) << QVariant(219);
    QTest::newRow("Sufyan b. Uyayna") << qint64(2451) << QStringLiteral("ابن عيينة")
                                      << QStringLiteral("thiqah") << QVariant(8) << QVariant(198);
    // The display name is left open here; id, tier, generation and year are still compared.
    QTest::newRow("Yahya b. Said al-Ansari")
        << qint64(7559) << QString() << QStringLiteral("thiqah") << QVariant(5) << QVariant(144);
    QTest::newRow("Muhammad b. Ibrahim al-Taymi")
        << qint64(5691) << QStringLiteral("محمد بن إبراهيم التيمي") << QStringLiteral("thiqah")
        << QVariant(4) << QVariant(120);
    // No death year is expected for him, so a number in that column fails the row.
    QTest::newRow("Alqama b. Waqqas") << qint64(4685) << QStringLiteral("علقمة بن وقاص")
                                      << QStringLiteral("thiqah") << QVariant(2) << QVariant();
    QTest::newRow("Umar") << qint64(4888) << QStringLiteral("عمر بن الخطاب")
                          << QStringLiteral("sahabi") << QVariant(1) << QVariant(23);
    QTest::newRow("Abu Hurayra") << qint64(8426) << QStringLiteral("أبو هريرة")
                                 << QStringLiteral("sahabi") << QVariant(1) << QVariant(57);
    QTest::newRow("al-Zuhri") << qint64(6296) << QStringLiteral("ابن شهاب")
                              << QStringLiteral("thiqah") << QVariant(4) << QVariant(125);
    QTest::newRow("Shuba") << qint64(2790) << QStringLiteral("شعبة بن الحجاج")
                           << QStringLiteral("thiqah") << QVariant(7) << QVariant(160);
    QTest::newRow("al-Bukhari") << qint64(5727) << QString() << QStringLiteral("compiler")
                                << QVariant(11) << QVariant(256);
    QTest::newRow("Urwa: third generation, died 94")
        << qint64(4561) << QStringLiteral("عروة بن الزبير") << QStringLiteral("thiqah")
        << QVariant(3) << QVariant(94);
    QTest::newRow("Waki'") << qint64(7414) << QStringLiteral("وكيع بن الجراح")
                           << QStringLiteral("thiqah") << QVariant(9) << QVariant(196);
    QTest::newRow("al-A'mash") << qint64(2615) << QStringLiteral("الأعمش")
                               << QStringLiteral("thiqah") << QVariant(5) << QVariant(147);
    // As the scholars cite them: a common by-name after the ism, the form the lists of
    // teachers and students use, a rare by-name after the ism, never a siglum.
    QTest::newRow("Humayd al-Tawil") << qint64(1544) << QStringLiteral("حميد الطويل")
                                     << QStringLiteral("thiqah") << QVariant(5) << QVariant(142);
    QTest::newRow("Sufyan al-Thawri") << qint64(2445) << QStringLiteral("سفيان الثوري")
                                      << QStringLiteral("thiqah") << QVariant(7) << QVariant(161);
    QTest::newRow("Sulayman al-Taymi") << qint64(2575) << QStringLiteral("سليمان التيمي")
                                       << QStringLiteral("thiqah") << QVariant(4) << QVariant(143);
    QTest::newRow("Abu Salama") << qint64(8142) << QStringLiteral("أبو سلمة بن عبد الرحمن")
                                << QStringLiteral("thiqah") << QVariant(3) << QVariant(94);
    QTest::newRow("Nafi'") << qint64(7086) << QStringLiteral("نافع مولى ابن عمر")
                           << QStringLiteral("thiqah") << QVariant(3) << QVariant(117);
    QTest::newRow("Ibn Wahb") << qint64(3694) << QStringLiteral("ابن وهب")
                              << QStringLiteral("thiqah") << QVariant(9) << QVariant(197);
    QTest::newRow("Ahmad Zaj") << qint64(112) << QStringLiteral("أحمد زاج")
                               << QStringLiteral("saduq") << QVariant(11) << QVariant(258);
    // His by-name in the entry is only a siglum, so the display name has to fall back on his own
    // name and his father's.
    QTest::newRow("Yahya b. Musa, by-name the siglum خت")
        << qint64(7655) << QStringLiteral("يحيى بن موسى") << QStringLiteral("thiqah")
        << QVariant(10) << QVariant(240);
    // A compiler for whom no generation is expected, unlike the other compiler above, who has 11.
    QTest::newRow("Muslim") << qint64(6623) << QStringLiteral("مسلم بن الحجاج")
                            << QStringLiteral("compiler") << QVariant() << QVariant(261);
}

// Looks a man up by primary key and compares his row column by column with the expected values.
void TestNarratorDb::knownNarrators()
{
    QFETCH(qint64, id);
    QFETCH(QString, display);
    QFETCH(QString, tier);
    QFETCH(QVariant, tabaqa);
    QFETCH(QVariant, death);

    const QVariantList r = row(QStringLiteral("SELECT external_id, display_name_ar, grade_tier,"
                                              " tabaqa_rank, death_hijri_num FROM narrators"
                                              " WHERE id = ?"),
                               {id});
    // The at() calls below need all five columns; an unknown id would give an empty list and stops
    // here.
    QCOMPARE(r.size(), 5);
    // The primary key and the number in the external id have to agree: 3320 goes with
    // "taqrib:3320".
    QCOMPARE(r.at(0).toString(), QStringLiteral("taqrib:%1").arg(id));
    if (!display.isEmpty())
        QCOMPARE(r.at(1).toString(), display);
    QCOMPARE(r.at(2).toString(), tier);
    // Whether both are null is compared first, because toInt() turns a null into 0 and the two
    // could no longer be told apart. The number is compared only where one is expected.
    QCOMPARE(r.at(3).isNull(), tabaqa.isNull());
    if (!tabaqa.isNull())
        QCOMPARE(r.at(3).toInt(), tabaqa.toInt());
    QCOMPARE(r.at(4).isNull(), death.isNull());
    if (!death.isNull())
        QCOMPARE(r.at(4).toInt(), death.toInt());
}

// The queries are typed in their normalised form, with a bare alef and with ه in place of ة,
// because SQL gets them as they stand and nothing in the test normalises them.
void TestNarratorDb::searchFindsThem_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("id");

    // Normalised as the app's search normalises what is typed.
    QTest::newRow("أبو هريرة") << QStringLiteral("ابو هريره") << qint64(8426);
    QTest::newRow("الزهري") << QStringLiteral("الزهري") << qint64(6296);
    QTest::newRow("شعبة") << QStringLiteral("شعبه") << qint64(2790);
    QTest::newRow("ابن عيينة") << QStringLiteral("ابن عيينه") << qint64(2451);
}

void TestNarratorDb::searchFindsThem()
{
    QFETCH(QString, query);
    QFETCH(qint64, id);
    // The rowid of the index is the narrator's id, so the count is 1 if he is among the hits and 0
    // if not. His rank among them is not tested. Two words without an operator must both match.
    const QVariantList hit = row(QStringLiteral("SELECT count(*) FROM narrators_fts"
                                                " WHERE narrators_fts MATCH ? AND rowid = ?"),
                                 {query, id});
    QCOMPARE(hit.value(0).toInt(), 1);
}

// The first, second and fourth checks allow a small number of exceptions, since some entries give
// no more to tell men apart. Spelling notes and repeated hadith rows have no such allowance. The
// ceilings put the actual count into the failure message.
void TestNarratorDb::namesTellMenApart()
{
    // A display name is never a bare ism ("يزيد"): one word is a by-name ("الأعمش",
    // "غندر") or a companion's known name.
    const QVariantList bare =
        row(QStringLiteral("SELECT count(*) FROM narrators WHERE instr(display_name_ar, ' ') = 0"
                           " AND display_name_ar NOT LIKE 'ال%' AND display_name_ar = name_ar"));
    // What remains are entries whose whole name is that word ("زياد عن أبي هريرة").
    QVERIFY2(bare.value(0).toInt() <= 100, qPrintable(bare.value(0).toString()));
    // One word only where the man is cited so ("غندر") or the entry gives no more.
    const QVariantList single =
        row(QStringLiteral("SELECT count(*) FROM narrators WHERE instr(display_name_ar, ' ') = 0"));
    // Every name counted by the query before is counted here too, along with by-names that begin
    // with the article and single words cut from a longer name.
    QVERIFY2(single.value(0).toInt() <= 60, qPrintable(single.value(0).toString()));
    // No spelling note, siglum or town in a name: "جويرية تصغير", "عبد بغير", "خت",
    // "شريك بن عبد الله الكوفة".
    const QVariantList notes =
        row(QStringLiteral("SELECT group_concat(display_name_ar, ' / ') FROM narrators WHERE"
                           " (' ' || display_name_ar || ' ') GLOB '* تصغير *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* بغير *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* بالتصغير *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* آخره *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* بفتح *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* بضم *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* خت *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* الكوفة *' OR"
                           " (' ' || display_name_ar || ' ') GLOB '* البصرة *'"));
    // group_concat() over no rows is NULL, so null means that no name offends; otherwise the
    // message lists the names. The blanks added around each name let the patterns match a whole
    // word at its start or end as well, but not the same letters inside a longer word.
    QVERIFY2(notes.value(0).isNull(), qPrintable(notes.value(0).toString()));
    // Namesakes the entries themselves cannot tell apart are rare.
    const QVariantList shared =
        row(QStringLiteral("SELECT count(*) FROM (SELECT display_name_ar FROM narrators"
                           " GROUP BY display_name_ar HAVING count(*) > 2)"));
    // Names shared by just two men are not counted. Up to ten names may be shared by three or
    // more.
    QVERIFY2(shared.value(0).toInt() <= 10, qPrintable(shared.value(0).toString()));
    // One man, one row per hadith, whatever the number of routes he appears in.
    const QVariantList twice =
        row(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM narrator_hadiths"
                           " GROUP BY narrator_id, hadith_id HAVING count(*) > 1)"));
    QCOMPARE(twice.value(0).toInt(), 0);
    // Malik's praise ends where Ibn Hajar turns to quote al-Bukhari.
    QCOMPARE(
        row(QStringLiteral("SELECT grade_ar FROM narrators WHERE id = 6425")).value(0).toString(),
        QStringLiteral("إمام دار الهجرة رأس المتقنين وكبير المتثبتين"));
}

void TestNarratorDb::everyRowIsComplete()
{
    const QVariantList total = row(QStringLiteral("SELECT count(*) FROM narrators"));
    // The floor also gives the next two checks their meaning: on an empty table both would count
    // zero and pass.
    QVERIFY2(total.value(0).toInt() > 8800, qPrintable(total.value(0).toString()));
    // Counts the rows that break at least one rule. Generation and death year may be missing, but
    // if present they must lie within 1 to 12 and 1 to 400. The total must be the sum of the three
    // collections, so 5, 3 and 2 need a total of 10.
    const QVariantList bad = row(QStringLiteral(
        "SELECT count(*) FROM narrators WHERE grade_tier NOT IN"
        " ('sahabi', 'thiqah', 'saduq', 'weak', 'unknown', 'compiler')"
        " OR name_ar = '' OR display_name_ar = '' OR external_id NOT LIKE '%:%'"
        " OR (tabaqa_rank IS NOT NULL AND tabaqa_rank NOT BETWEEN 1 AND 12)"
        " OR (death_hijri_num IS NOT NULL AND death_hijri_num NOT BETWEEN 1 AND 400)"
        " OR hadith_count_total <> hadith_count_bukhari + hadith_count_muslim + hadith_count_riyad"));
    QCOMPARE(bad.value(0).toInt(), 0);
    // Looks for narrators without a row in the search index, whom no search could find. The
    // reverse, an index row without a narrator, is not counted.
    const QVariantList indexed = row(QStringLiteral("SELECT count(*) FROM narrators n WHERE"
                                                    " NOT EXISTS (SELECT 1 FROM narrators_fts f"
                                                    " WHERE f.rowid = n.id)"));
    QCOMPARE(indexed.value(0).toInt(), 0);
}

void TestNarratorDb::sourcesAreCredited()
{
    for (const char *work : {"Taqrib", "Kashif"}) {
        // The pattern "%%1%" keeps its first percent sign and has %1 replaced, so "Taqrib" becomes
        // "%Taqrib%" and matches anywhere in the name.
        const QVariantList r =
            row(QStringLiteral("SELECT licence, provenance FROM sources WHERE name LIKE ?"),
                {QStringLiteral("%%1%").arg(QLatin1String(work))});
        // This guards the at() calls below against an empty list and names the work that has no
        // source row.
        QVERIFY2(!r.isEmpty(), work);
        QVERIFY(r.at(0).toString().contains(QStringLiteral("CC BY-NC-SA 4.0")));
        QVERIFY(r.at(1).toString().startsWith(QStringLiteral("OpenITI/")));
    }
}

QTEST_GUILESS_MAIN(TestNarratorDb)
#include "tst_narrator_db.moc"
