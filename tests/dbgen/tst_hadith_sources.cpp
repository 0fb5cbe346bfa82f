// The readers of the hadith sources: CSV, Shamela records, the entries of the two editions.

#include "sources/csv_reader.h"
#include "sources/hadith_sources.h"
#include "sources/shamela_reader.h"

#include <QFile>
#include <QTest>

// Feeds the hadith source readers small inline texts and fixture excerpts, and compares the
// results with values written in the tests. The CSV tests go from the bare parser up to a folder
// of collection files. The Shamela tests build on one another in the data: the records that
// readShamelaFile returns are the input of the entry builders, so a change in the record reader
// can also show up as failed entries. The JK functions take plain text instead of records. No slot
// leaves state behind for another.
class TestHadithSources : public QObject
{
    Q_OBJECT

private slots:
    void csvParse_data();
    void csvParse();
    void csvErrors();
    void lkCollection();
    void shamelaRecords();
    void bukhariEntries();
    void muslimEntries();
    void jkNumbers();
    void jkRiwayat();
};

// The directory macro must expand to a string literal, because it is pasted to "/hadith/" at
// compile time. The path is not checked here, which lets the error tests ask for names that do not
// exist.
static QString fixture(const QString &name)
{
    return QStringLiteral(TESSARIN_FIXTURES_DIR "/hadith/") + name;
}

// Each text has exactly one data record and a second column named b, because csvParse checks for
// both.
void TestHadithSources::csvParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("plain") << "a,b\n1,2\n" << QStringList{"1", "2"};
    // A carriage return left on the header would name the column "b\r", and the lookup of b in
    // csvParse would fail. The last record ends with the text itself.
    QTest::newRow("crlf, no final break") << "a,b\r\n1,2" << QStringList{"1", "2"};
    QTest::newRow("quoted comma") << "a,b\n\"x, y\",2\n" << QStringList{"x, y", "2"};
    // Unescaped, the field is "say ""hi""" with its quotes: each inner pair stands for one quote,
    // and the third quote after hi closes the field.
    QTest::newRow("doubled quote") << "a,b\n\"say \"\"hi\"\"\",2\n"
                                   << QStringList{"say \"hi\"", "2"};
    // A break inside quotes does not end the record and is kept as written, both characters of it.
    QTest::newRow("line break in field") << "a,b\n\"one\r\ntwo\",2\n"
                                         << QStringList{"one\r\ntwo", "2"};
    // Two commas make three fields, so a record of empty fields still counts as a row, unlike a
    // blank line.
    QTest::newRow("empty fields") << "a,b,c\n,,\n" << QStringList{"", "", ""};
    QTest::newRow("blank lines skipped") << "a,b\n\n1,2\n\n" << QStringList{"1", "2"};
}

void TestHadithSources::csvParse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, row);
    const CsvTable t = CsvTable::parse(text);
    QCOMPARE(t.rowCount(), 1);
    QCOMPARE(t.rows().first(), row);
    // Looks the cell up by column name: b is column 1, so the answer must equal the second field
    // of the row.
    QCOMPARE(t.value(0, t.column(QStringLiteral("b"))), row.at(1));
}

void TestHadithSources::csvErrors()
{
    // The quote is still open when the text ends.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, CsvTable::parse(QStringLiteral("a\n\"open\n")));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, CsvTable::parse(QStringLiteral("a,a\n1,2\n")));
    const CsvTable t = CsvTable::parse(QStringLiteral("a\n1\n"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.column(QStringLiteral("missing")));
    // A column index past the end gives an empty string, not an exception; only the lookup by name
    // throws.
    QCOMPARE(t.value(0, 5), QString());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             CsvTable::readFile(fixture(QStringLiteral("no-such.csv"))));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             readLkCollection(fixture(QStringLiteral("no-such-folder"))));
}

void TestHadithSources::lkCollection()
{
    const QList<LkRow> rows = readLkCollection(fixture(QStringLiteral("lk")));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).kitab, 1);
    // The number is a string because one row can cover a range, as the second row does.
    QCOMPARE(rows.at(0).number, QStringLiteral("1"));
    QVERIFY(rows.at(0).full.contains(QLatin1Char('\n')));
    // The expected ending includes the space and the invisible direction mark after the last word,
    // so the reader must not trim the field.
    QVERIFY(rows.at(0).full.endsWith(QStringLiteral("مَا نَوَى ‏")));
    QCOMPARE(rows.at(1).number, QStringLiteral("2666-2667"));
    QCOMPARE(rows.at(1).matn, QString()); // "nan"
    QVERIFY(!rows.at(1).isnad.isEmpty());
}

void TestHadithSources::shamelaRecords()
{
    const QList<ShamelaRecord> recs =
        readShamelaFile(fixture(QStringLiteral("bukhari_shamela_excerpt.txt")));
    QCOMPARE(recs.size(), 9);
    const ShamelaRecord &first = recs.at(1);
    QCOMPARE(first.lines.size(), 1);
    // Lines are handed on without the carriage return of a CRLF file.
    QVERIFY(!first.lines.first().endsWith(u'\r'));
    QCOMPARE(first.footerHadith, 1);
    QCOMPARE(first.volume, 1);
    QCOMPARE(first.page, 6);
    // The footnote is kept apart from the lines, so its numbers and words cannot be taken for
    // hadith text.
    QVERIFY(first.footnote.contains(QStringLiteral("رقم 1907")));
    QVERIFY(!first.lines.first().contains(QStringLiteral("footnote")));
    // -1 means that the footer names no hadith; the page is read all the same.
    QCOMPARE(recs.at(3).footerHadith, -1);
    QCOMPARE(recs.at(3).page, 158);
    // A red span broken over two lines is one line.
    QCOMPARE(recs.at(6).lines.size(), 1);
    QVERIFY(
        recs.at(6).lines.first().startsWith(QStringLiteral("<span class=\"red\">3 - 4 - </span>")));

    // The title span goes together with its content, the anchor loses only its tags, and the two
    // spaces before it shrink to one.
    QCOMPARE(shamelaPlainText(
                 QStringLiteral("<span class=\"title\">[ص: 9]</span>قَالَ  <a id=\"C1\"></a>نَعَمْ")),
             QStringLiteral("قَالَ نَعَمْ"));
    QString red, rest;
    QVERIFY(splitLeadingRedSpan(QStringLiteral("<span class=\"red\">12 - </span>نص"), &red, &rest));
    QCOMPARE(red, QStringLiteral("12 -"));
    QCOMPARE(rest, QStringLiteral("نص"));
    // A red span counts only at the very start; here a word stands before it.
    QVERIFY(!splitLeadingRedSpan(QStringLiteral("نص <span class=\"red\">1</span>"), &red, &rest));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             readShamelaFile(fixture(QStringLiteral("none.txt"))));
}

void TestHadithSources::bukhariEntries()
{
    // The leading :: is needed: inside the class the slot of the same name hides the free
    // function.
    const QList<BukhariEntry> entries =
        ::bukhariEntries(readShamelaFile(fixture(QStringLiteral("bukhari_shamela_excerpt.txt"))));
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0).numbers, QList<int>{1});
    QVERIFY(entries.at(0).text.startsWith(QStringLiteral("حَدَّثَنَا الحُمَيْدِيُّ")));
    // 1907 stands in the footnote of this hadith's record, as shamelaRecords checks, and must not
    // leak into the entry.
    QVERIFY(!entries.at(0).text.contains(QStringLiteral("1907")));
    // Runs on over the next page, without the page mark; the bab's own text is not its.
    QCOMPARE(entries.at(1).numbers, QList<int>{2});
    QVERIFY(entries.at(1).text.endsWith(QStringLiteral("خَلْفَ شَيْخٍ بِمَكَّةَ")));
    QVERIFY(!entries.at(1).text.contains(QStringLiteral("أُمُّ سَلَمَةَ")));
    QCOMPARE(entries.at(2).numbers, (QList<int>{3, 4}));
    QCOMPARE(entries.at(3).numbers, QList<int>{5});
}

void TestHadithSources::muslimEntries()
{
    const QList<MuslimEntry> e =
        ::muslimEntries(readShamelaFile(fixture(QStringLiteral("muslim_shamela_excerpt.txt"))));
    // One expected entry. A number of -1 means none is known; printed tells whether the entry
    // carries the number itself, so the second riwaya under 8 has the number with printed false.
    // An entry of the introduction can be numbered too, as 1 is.
    struct Expect
    {
        int number;
        bool printed;
        bool intro;
        const char *start;
    };
    const QList<Expect> expected = {
        {-1, false, true, "وَاعْلَمْ"},
        {1, true, true, "وَحَدَّثَنَا أَبُو بَكْرِ"},
        {-1, false, true, "وَحَدَّثَنَا عُبَيْدُ اللهِ"},
        {-1, false, true, "وَحَدَّثَنَا أَبُو بَكْرِ"},
        {8, true, false, "حَدَّثَنِي أَبُو خَيْثَمَةَ"},
        {8, false, false, "وحَدَّثَنِي مُحَمَّدُ"},
        {9, true, false, "وحَدَّثَنَا أَبُو بَكْرِ"},
        {1633, true, false, "وحَدَّثَنَا قُتَيْبَةُ"},
        {1697, true, false, "وَحَدَّثَنَا قُتَيْبَةُ"},
        {1698, false, false, "حَدَّثَنَا ابْنُ أَبِي عُمَرَ"}, // only the footer says 1698
    };
    // The sizes are compared first, since a failed QCOMPARE leaves the function before the loop
    // can index past the shorter list.
    QCOMPARE(e.size(), expected.size());
    for (qsizetype i = 0; i < e.size(); ++i) {
        QCOMPARE(e.at(i).number, expected.at(i).number);
        QCOMPARE(e.at(i).printed, expected.at(i).printed);
        QCOMPARE(e.at(i).intro, expected.at(i).intro);
        QVERIFY2(e.at(i).text.startsWith(QString::fromUtf8(expected.at(i).start)),
                 qPrintable(e.at(i).text));
    }
    // The riwaya runs on over the next record; headings and notes are not its text.
    QVERIFY(e.at(4).text.endsWith(QStringLiteral("فِي الْقَدَرِ بِالْبَصْرَةِ")));
    QVERIFY(!e.at(4).text.contains(QStringLiteral("معناه")));
    QVERIFY(!e.at(5).text.contains(QStringLiteral("مَا هُوَ")));
}

void TestHadithSources::jkNumbers()
{
    // Only "# #" at the start of a line introduces a number: 8 and 9 count, while the 1s of the
    // heading and the 7 in mid-line do not.
    const QSet<int> n = jkMuslimNumbers(
        QStringLiteral("$ 1 ( 1 كِتَاب الْإِيمَانِ ) $\n# # 8 حَدَّثَنِي\n  أَبُو خَيْثَمَةَ # # 7\n# # 9 وحَدَّثَنَا\n"));
    QCOMPARE(n, (QSet<int>{8, 9}));
}

// The JK copy's riwayat (fixture: its introduction around number 5 and the opening of
// كتاب الإيمان, as the copy prints them).
void TestHadithSources::jkRiwayat()
{
    QFile f(fixture(QStringLiteral("muslim_jk_excerpt.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<JkRiwaya> r = ::jkRiwayat(QString::fromUtf8(f.readAll()));
    QCOMPARE(r.size(), 3);
    QCOMPARE(r.at(0).number, 5);
    QVERIFY(r.at(0).text.contains(QStringLiteral("كَفَى بِالْمَرْءِ")));
    // Umar's words, a paragraph of their own without a number, are not more of riwaya 5.
    QVERIFY2(!r.at(0).text.contains(QStringLiteral("النَّهْدِيِّ")), qPrintable(r.at(0).text));
    QCOMPARE(r.at(1).number, 6);
    QVERIFY(r.at(1).text.endsWith(QStringLiteral("عن أبي هُرَيْرَةَ")));
    // Past the introduction a riwaya runs on over the page.
    QCOMPARE(r.at(2).number, 8);
    QVERIFY(r.at(2).text.contains(QStringLiteral("كَهْمَسٌ")));
}

// Runs with a QCoreApplication and no GUI. The moc file included after it holds the meta-object
// code of the class above, which is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHadithSources)
#include "tst_hadith_sources.moc"
