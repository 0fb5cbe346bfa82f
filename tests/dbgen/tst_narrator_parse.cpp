// The narrator catalogue built from small excerpts of the Taqrib and the Kashif in
// their own OpenITI format: entry parsing, the grade tiers, the generations and death
// years, the pairing of the two books and the names the search index gets.

#include "narrators/narrator_catalog.h"

#include "core/arabic_norm.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// TESSARIN_FIXTURES_DIR has to be a string literal, because the path is joined to it by
// adjacent-literal concatenation at compile time. The file name goes through QLatin1String, so it
// is read as Latin-1.
QString fixture(const char *name)
{
    return QStringLiteral(TESSARIN_FIXTURES_DIR "/narrators/") + QLatin1String(name);
}

} // namespace

// Qt Test runs the slots in declaration order after initTestCase, and calls a slot once for each
// row of the slot named the same with _data. The whole catalogue is built once from both excerpts,
// and the tests then look up single entries by their Taqrib number or sweep over all of them.
class TestNarratorParse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void displayNames_data();
    void displayNames();
    void noNameHoldsANoteOrASiglum();
    void nisbasAreHis_data();
    void nisbasAreHis();
    void spellingNotesLeaveTheName();
    void kashifCompletesTheRightNamesake();
    void searchNames_data();
    void searchNames();
    void crossReferences_data();
    void crossReferences();
    void writtenNumbers_data();
    void writtenNumbers();
    void missingBooksThrow();

private:
    // Filled in initTestCase and only read afterwards, so no test depends on what another one did
    // before it.
    NarratorCatalog m_cat;
};

void TestNarratorParse::initTestCase()
{
    // Both books go into one RijalBooks before the catalogue is built, since the Kashif supplies
    // kunyas and death years to Taqrib entries and the pairing needs the two side by side.
    RijalBooks books;
    parseTaqribLines(readOpenItiLines(fixture("taqrib_excerpt.txt")), books);
    parseKashifLines(readOpenItiLines(fixture("kashif_excerpt.txt")), books);
    // These sizes catch an entry lost or split by the parsers before any name is compared. They
    // also carry the later totals: an excerpt that gains an entry needs new numbers here and in
    // kashifCompletesTheRightNamesake.
    QCOMPARE(books.taqrib.size(), 64);
    QCOMPARE(books.kashif.size(), 18);
    m_cat = buildNarratorCatalog(books);
}

void TestNarratorParse::entries_data()
{
    // The column types must match both the values streamed into each row and the QFETCH types in
    // entries(). That is why the ids are written as qint64(...): a plain literal would be an int
    // and Qt Test would reject the row.
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("kunya");
    QTest::addColumn<int>("tabaqa");
    QTest::addColumn<int>("death");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QString>("grade");

    // The written year lacks its century and the generation supplies it: 98 with rank 8 becomes
    // 198.
    QTest::newRow("Sufyan: levels 2, rank 8, century from the rank")
        << qint64(2451) << QStringLiteral("ابن عيينة") << QStringLiteral("أبو محمد") << 8 << 198
        << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ فقيه إمام حجة");
    // When no grade word is written, the companion grade is inferred from a title. The text then
    // says so with "مستنبط" and keeps the title in brackets, so a reader can tell it from a
    // verdict the book states.
    QTest::newRow("Umar: companion by his title, kunya from the Kashif")
        << qint64(4888) << QStringLiteral("عمر بن الخطاب") << QStringLiteral("أبو حفص") << 1 << 23
        << QStringLiteral("sahabi") << QStringLiteral("صحابي (مستنبط: أمير المؤمنين)");
    // This man shares ism and father with the caliph, so the nisba is what tells the two display
    // names apart. He has no Kashif partner, and the empty kunya shows that the caliph's أبو حفص
    // did not reach him.
    QTest::newRow("namesake of Umar adds a nisba")
        << qint64(4889) << QStringLiteral("عمر بن الخطاب القشيري") << QString() << 11 << 264
        << QStringLiteral("saduq") << QStringLiteral("صدوق");
    QTest::newRow("Abu Hurayra: kunya head, death among alternatives")
        << qint64(8426) << QStringLiteral("أبو هريرة") << QStringLiteral("أبو هريرة") << 1 << 57
        << QStringLiteral("sahabi") << QStringLiteral("الصحابي الجليل");
    QTest::newRow("Abu Bakr goes by the kunya of the cross-reference")
        << qint64(3467) << QStringLiteral("أبو بكر الصديق") << QStringLiteral("أبو بكر") << 1 << 13
        << QStringLiteral("sahabi") << QStringLiteral("صحابي (مستنبط: الصديق الأكبر)");
    QTest::newRow("al-Zuhri: tribal nisba among namesakes")
        << qint64(6296) << QStringLiteral("محمد بن مسلم الزهري") << QStringLiteral("أبو بكر") << 4
        << 125 << QStringLiteral("thiqah") << QStringLiteral("متفق على جلالته وإتقانه");
    QTest::newRow("Ibn Wara: town nisba, eleventh rank")
        << qint64(6297) << QStringLiteral("ابن واره") << QString() << 11 << 270
        << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ");
    // Rank 0 stands for no generation. With no rank there is nothing to take a century from, so
    // 238 has to come from the paired Kashif entry, and a wrong pairing for 332 would show up here
    // too.
    QTest::newRow("no generation written: the Kashif's year")
        << qint64(332) << QStringLiteral("إسحاق بن إبراهيم الحنظلي") << QStringLiteral("أبو محمد")
        << 0 << 238 << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ مجتهد");
    // Death 0 stands for no known year. The kunya still fills its own field although the display
    // name goes by ism and father.
    QTest::newRow("known by both kunya and name: the name")
        << qint64(6264) << QStringLiteral("محمد بن المثنى") << QStringLiteral("أبو موسى") << 10 << 0
        << QStringLiteral("thiqah") << QStringLiteral("ثقة ثبت");
    QTest::newRow("called by his kunya and a forefather")
        << qint64(3575) << QStringLiteral("أبو بكر بن أبي شيبة") << QStringLiteral("أبو بكر") << 10
        << 235 << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ صاحب تصانيف");
    // The compiler tier replaces the one his praise would earn, while the grade text keeps the
    // words of the book.
    QTest::newRow("al-Bukhari is the compiler")
        << qint64(5727) << QStringLiteral("محمد بن إسماعيل البخاري")
        << QStringLiteral("أبو عبد الله") << 11 << 256 << QStringLiteral("compiler")
        << QStringLiteral("جبل الحفظ");
    QTest::newRow("maqbul counts as saduq")
        << qint64(11) << QStringLiteral("أحمد بن أيوب") << QStringLiteral("أبو الحسن") << 10 << 0
        << QStringLiteral("saduq") << QStringLiteral("مقبول");
    QTest::newRow("matruk is weak") << qint64(14) << QStringLiteral("أحمد بن بشير") << QString()
                                    << 10 << 0 << QStringLiteral("weak") << QStringLiteral("متروك");
    // The praise in this entry belongs to someone else, so it must raise neither the tier nor the
    // grade, and the tier ends as unknown.
    QTest::newRow("another's praise is no verdict")
        << qint64(2289) << QStringLiteral("سعيد بن حيان") << QString() << 3 << 0
        << QStringLiteral("unknown") << QString();
    // Two women share the kunya أم محمد, so the display name adds the son each is known by. The
    // feminine مقبولة has to count as saduq just as مقبول does for entry 11.
    QTest::newRow("a woman's entry, told from her namesake by her son")
        << qint64(8768) << QStringLiteral("أم محمد والدة محمد بن قيس") << QStringLiteral("أم محمد")
        << 3 << 0 << QStringLiteral("saduq") << QStringLiteral("مقبولة");
    QTest::newRow("her namesake") << qint64(8765) << QStringLiteral("أم محمد والدة محمد بن حرب")
                                  << QStringLiteral("أم محمد") << 7 << 0 << QStringLiteral("weak")
                                  << QStringLiteral("لا يعرف حالها");
    // An early rank leaves the year in the first century: 94 stays 94, where rank 8 turned 98 into
    // 198.
    QTest::newRow("third generation, died in the 90s of the first century")
        << qint64(4561) << QStringLiteral("عروة بن الزبير") << QStringLiteral("أبو عبد الله") << 3
        << 94 << QStringLiteral("thiqah") << QStringLiteral("ثقة فقيه مشهور");
    QTest::newRow("ninth generation, the year's units before 'and the first of'")
        << qint64(7414) << QStringLiteral("وكيع بن الجراح") << QStringLiteral("أبو سفيان") << 9
        << 196 << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ عابد");
    // "Some teens" gives a range and no year. The Kashif's 118 lies inside 110 to 119, so it is
    // taken as the exact year.
    QTest::newRow("'some teens': the Kashif's year inside them stands")
        << qint64(5518) << QStringLiteral("قتادة بن دعامة") << QStringLiteral("أبو الخطاب") << 4
        << 118 << QStringLiteral("thiqah") << QStringLiteral("ثقة ثبت");
    // With no second source the range is not rounded to a guess, and the year stays 0.
    QTest::newRow("'some teens' and nothing else: no year")
        << qint64(6151) << QStringLiteral("محمد بن علي") << QStringLiteral("أبو جعفر") << 4 << 0
        << QStringLiteral("thiqah") << QStringLiteral("ثقة فاضل");
    QTest::newRow("the praise ends before 'so that al-Bukhari said'")
        << qint64(6425) << QStringLiteral("مالك بن أنس") << QStringLiteral("أبو عبد الله") << 7
        << 179 << QStringLiteral("thiqah")
        << QStringLiteral("إمام دار الهجرة رأس المتقنين وكبير المتثبتين");
    QTest::newRow("counted among the companions")
        << qint64(293) << QStringLiteral("الأدرع السلمي") << QString() << 1 << 0
        << QStringLiteral("sahabi") << QStringLiteral("معدود في الصحابة");
    // A by-name few others bear can stand alone as the display name. Compare entry 2445, where a
    // common one is put after the ism.
    QTest::newRow("known by his by-name")
        << qint64(2615) << QStringLiteral("الأعمش") << QStringLiteral("أبو محمد") << 5 << 147
        << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ");
    // Being mentioned in a list of namesakes must not count as bearing the by-name, or غندر would
    // look shared and lose its place as the display name.
    QTest::newRow("known by a by-name a namesake only listed to tell apart also bears")
        << qint64(5787) << QStringLiteral("غندر") << QString() << 9 << 193
        << QStringLiteral("thiqah") << QStringLiteral("ثقة صحيح الكتاب");
    // Stopping at the father would give the name of another man in the book, so the grandfather is
    // added to keep the two apart.
    QTest::newRow("the son of a man the book holds goes with his grandfather")
        << qint64(6053) << QStringLiteral("محمد بن عبد الله بن نمير")
        << QStringLiteral("أبو عبد الرحمن") << 10 << 234 << QStringLiteral("thiqah")
        << QStringLiteral("ثقة حافظ فاضل");
    QTest::newRow("a by-name more than eight entries bear follows the ism")
        << qint64(2445) << QStringLiteral("سفيان الثوري") << QStringLiteral("أبو عبد الله") << 7
        << 161 << QStringLiteral("thiqah") << QStringLiteral("ثقة حافظ فقيه");
    // Rank 5 spans two centuries in these rows, 92 here and 147 for entry 2615, so the rank alone
    // does not settle the century.
    QTest::newRow("fifth generation, died young in the 90s; a common by-name after the ism")
        << qint64(269) << QStringLiteral("إبراهيم التيمي") << QStringLiteral("أبو أسماء") << 5 << 92
        << QStringLiteral("thiqah") << QStringLiteral("ثقة");
    QTest::newRow("a bare ism takes the next word of his name")
        << qint64(7796) << QStringLiteral("يزيد الفارسي") << QString() << 4 << 0
        << QStringLiteral("saduq") << QStringLiteral("مقبول");
}

// Checks one catalogue entry against its row. The first failed comparison ends that row, and the
// remaining rows still run.
void TestNarratorParse::entries()
{
    QFETCH(qint64, id);
    QFETCH(QString, display);
    QFETCH(QString, kunya);
    QFETCH(int, tabaqa);
    QFETCH(int, death);
    QFETCH(QString, tier);
    QFETCH(QString, grade);

    const Narrator *n = m_cat.find(id);
    QVERIFY(n);
    // The external id is the book's name and the entry number, so entry 2451 becomes
    // "taqrib:2451".
    QCOMPARE(n->externalId, QStringLiteral("taqrib:%1").arg(id));
    QCOMPARE(n->displayNameAr, display);
    QCOMPARE(n->kunyaAr, kunya);
    QCOMPARE(n->tabaqaRank, tabaqa);
    QCOMPARE(n->deathHijriNum, death);
    QCOMPARE(n->gradeTier, tier);
    // Only the start of the grade is compared, since the verdict may go on past the words in the
    // row. An empty expected grade matches any text, so for entry 2289 the tier carries the check.
    QVERIFY2(n->gradeAr.startsWith(grade), qPrintable(n->gradeAr));
    QVERIFY(grade.isEmpty() || !n->gradeAr.isEmpty());
    // A grade never ends on a word that leads into the next clause.
    QVERIFY2(!n->gradeAr.endsWith(QStringLiteral(" حتى")), qPrintable(n->gradeAr));
}

// These rows fix the display name alone, for entries where something that is not part of the name
// stands in or right after it.
void TestNarratorParse::displayNames_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("display");

    QTest::newRow("a vocalisation note after the ism")
        << qint64(988) << QStringLiteral("جويرية بن أسماء");
    QTest::newRow("'without idafa' after the ism") << qint64(4266) << QStringLiteral("عبد بن حميد");
    QTest::newRow("a second reading of the ism, the nasab after it")
        << qint64(2054) << QStringLiteral("زياد بن إسماعيل");
    QTest::newRow("the name goes on after a second spelling")
        << qint64(7090) << QStringLiteral("نباتة الوالبي");
    // Read together with the row before it: after the spellings, نباتة keeps the nisba that
    // follows, while حمان must drop the second name. Taking the next word in both cases, or in
    // neither, would break one of the two.
    QTest::newRow("a second name after the spellings is no part of his")
        << qint64(1511) << QStringLiteral("حمان");
    QTest::newRow("a stop word as the second word of a kunya")
        << qint64(8166) << QStringLiteral("أبو شيخ");
    // The by-name is written with the same letters as a source siglum, so it cannot be told from
    // one and the display name falls back on ism and father.
    QTest::newRow("a by-name that is a siglum") << qint64(7655) << QStringLiteral("يحيى بن موسى");
    QTest::newRow("a rare by-name the lists cite after the ism")
        << qint64(112) << QStringLiteral("أحمد زاج");
}

void TestNarratorParse::displayNames()
{
    QFETCH(qint64, id);
    QFETCH(QString, display);
    const Narrator *n = m_cat.find(id);
    QVERIFY(n);
    QCOMPARE(n->displayNameAr, display);
}

// Sweeps over the whole catalogue, including the narrators that come from the Kashif alone, so an
// entry without a row of its own is still held to the rule.
void TestNarratorParse::noNameHoldsANoteOrASiglum()
{
    for (const Narrator &n : std::as_const(m_cat.narrators)) {
        // Whole words are tested, so letters of a siglum inside a longer word do no harm. Each
        // word is normalised first, which is the form isSiglum and startsSpellingNote are given
        // here.
        for (const QString &w : n.displayNameAr.split(QLatin1Char(' '))) {
            QVERIFY2(!isSiglum(normalizeArabic(w)) && !startsSpellingNote(normalizeArabic(w)),
                     qPrintable(n.displayNameAr));
        }
        // The search forms are stored normalised, so the siglum is normalised before the lookup.
        // contains() compares whole list entries, so a longer form with this word in it would not
        // match.
        QVERIFY2(!n.nameForms.contains(normalizeArabic(QStringLiteral("خت"))),
                 qPrintable(n.nameForms.join(QStringLiteral(" / "))));
    }
}

void TestNarratorParse::nisbasAreHis_data()
{
    // The nisba list is compared whole and in order, so a missing nisba and one borrowed from
    // another person both fail. An empty laqab says that no by-name may be found.
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QStringList>("nisbas");
    QTest::addColumn<QString>("laqab");

    QTest::newRow("'judge at Wasit then al-Kufa': a town, not a by-name")
        << qint64(2787) << QStringList({QStringLiteral("النخعي"), QStringLiteral("الكوفي")})
        << QString();
    // The aunt is named in the same entry with a nisba of her own. A list of exactly one shows
    // that hers was left out.
    QTest::newRow("the nisba of his aunt named beside him")
        << qint64(5003) << QStringList({QStringLiteral("الثقفي")}) << QString();
}

void TestNarratorParse::nisbasAreHis()
{
    QFETCH(qint64, id);
    QFETCH(QStringList, nisbas);
    QFETCH(QString, laqab);
    const Narrator *n = m_cat.find(id);
    QVERIFY(n);
    QCOMPARE(n->nisbas, nisbas);
    QCOMPARE(n->laqabAr, laqab);
}

// Looks at the fields behind the display name, where leftovers of a spelling note would otherwise
// go unnoticed.
void TestNarratorParse::spellingNotesLeaveTheName()
{
    const Narrator *umar = m_cat.find(4888);
    QVERIFY(umar);
    // The lineage runs on to كعب while the display name stops at the father. Comparing the full
    // string catches a note left between any two ancestors.
    QCOMPARE(umar->nasabAr, QStringLiteral("عمر بن الخطاب بن نفيل بن عبد العزى بن رياح بن عبد "
                                           "الله بن قرط بن رزاح بن عدي بن كعب"));
    QCOMPARE(umar->nisbas, QStringList({QStringLiteral("القرشي"), QStringLiteral("العدوي")}));
    const Narrator *sufyan = m_cat.find(2451);
    QCOMPARE(sufyan->cityAr, QStringLiteral("مكة")); // "الكوفي ثم المكي": where he settled
    QCOMPARE(sufyan->sigla, QStringList{QStringLiteral("ع")});
    // The written year stays as the book has it, without a century, while deathHijriNum of the
    // same entry is 256: 56 from the words and 200 from rank 11.
    QCOMPARE(m_cat.find(5727)->deathHijri, QStringLiteral("مات سنة ست وخمسين"));
}

// A kashifNumber of 0 means that no Kashif entry was paired. The zeros matter as much as the
// numbers, since a wrong partner would hand a man someone else's kunya, death year, teachers and
// students.
void TestNarratorParse::kashifCompletesTheRightNamesake()
{
    QCOMPARE(m_cat.find(4888)->kashifNumber, 4045);
    QCOMPARE(m_cat.find(4889)->kashifNumber, 0);
    QCOMPARE(m_cat.find(6296)->kashifNumber, 5152);
    QCOMPARE(m_cat.find(6297)->kashifNumber, 5160);
    QCOMPARE(m_cat.find(3320)->kashifNumber, 2721);
    // Ibn Rahwayh is filed after Ibn Zibriq and al-Sawwaf in the Taqrib, before them in
    // the Kashif; Ibn Zibriq died the same year.
    QCOMPARE(m_cat.find(332)->kashifNumber, 276);
    // The pairs cross: 332 takes 276 and 331 takes 277. Entry 330 stays unpaired instead of taking
    // whichever neighbour is left over.
    QCOMPARE(m_cat.find(331)->kashifNumber, 277);
    QCOMPARE(m_cat.find(330)->kashifNumber, 0);
    // The Kashif names these women by their sons, the Taqrib after "والدة".
    QCOMPARE(m_cat.find(8765)->kashifNumber, 7163);
    QCOMPARE(m_cat.find(8768)->kashifNumber, 7166);
    // Eleven of the 18 Kashif entries find a partner. The other 18 - 11 = 7 become narrators of
    // their own, which gives the total of 64 + 7 = 71 below.
    QCOMPARE(m_cat.stats.kashifMatched, 11);
    // Only the Kashif entries that cite al-A'mash, Ghundar and Zaj stand alone.
    QCOMPARE(m_cat.narrators.size(), 64 + 7);

    // Teachers and students are kept as the names the Kashif prints, not as display names: the
    // teacher is الزهري here, though his own entry shows محمد بن مسلم الزهري.
    const Narrator *sufyan = m_cat.find(2451);
    QCOMPARE(sufyan->kashifTeachers,
             QStringList({QStringLiteral("الزهري"), QStringLiteral("عمرو بن دينار")}));
    // Only the first two students are fixed; the rest of the list is left open.
    QCOMPARE(sufyan->kashifStudents.mid(0, 2),
             QStringList({QStringLiteral("أحمد"), QStringLiteral("علي")}));
    QCOMPARE(m_cat.find(6296)->kashifStudents.first(), QStringLiteral("يونس"));
    // The same link seen from the other side: al-Zuhri is among the teachers of Ibn Uyayna above,
    // and Ibn Uyayna is among his students here.
    QVERIFY(m_cat.find(6296)->kashifStudents.contains(QStringLiteral("ابن عيينة")));
}

void TestNarratorParse::searchNames_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("typed");

    QTest::newRow("kunya") << qint64(8426) << QStringLiteral("أبو هريرة");
    // In a chain the kunya follows a preposition and turns genitive, so أبي has to lead to the
    // same man as أبو.
    QTest::newRow("kunya as chains write it") << qint64(8426) << QStringLiteral("أبي هريرة");
    QTest::newRow("nisba") << qint64(6296) << QStringLiteral("الزهري");
    QTest::newRow("ism and father") << qint64(2451) << QStringLiteral("سفيان بن عيينة");
    QTest::newRow("cross-reference") << qint64(2451) << QStringLiteral("ابن عيينة");
    QTest::newRow("kunya cross-reference") << qint64(3467) << QStringLiteral("أبو بكر الصديق");
    QTest::newRow("shuhra in the entry") << qint64(6297) << QStringLiteral("ابن واره");
}

// Shows that a typed name leads to this narrator, not that it leads to him alone: a nisba such as
// الزهري may belong to several. The input is normalised because the stored forms are.
void TestNarratorParse::searchNames()
{
    QFETCH(qint64, id);
    QFETCH(QString, typed);
    const Narrator *n = m_cat.find(id);
    QVERIFY(n);
    QVERIFY2(n->nameForms.contains(normalizeArabic(typed)),
             qPrintable(n->nameForms.join(QStringLiteral(" / "))));
}

void TestNarratorParse::crossReferences_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("head"); // empty: no other name of the man referred to

    // The line starts with بن, and the head must come back as ابن, the form a reader would type.
    QTest::newRow("by-name") << QStringLiteral("بن عيينة هو سفيان") << QStringLiteral("ابن عيينة");
    QTest::newRow("a by-name before the name")
        << QStringLiteral("غندر محمد بن جعفر") << QStringLiteral("غندر");
    // Without this case any words before a father's name could pass for a by-name, as غندر rightly
    // does in the row above.
    QTest::newRow("an ism and its father are no by-name")
        << QStringLiteral("عبد الله بن فلان") << QString();
    // The head ends at عن. What follows names his teacher and must not be drawn into the by-name.
    QTest::newRow("the head's teacher is a remark")
        << QStringLiteral("أحمد عن بهز هو بن سعيد بن صخر خ") << QStringLiteral("أحمد");
    // The man meant is the one left unnamed after "عن": the head is his student.
    QTest::newRow("a man unnamed")
        << QStringLiteral("سعيد بن جبير عن رجل عنده رضى هو الأسود بن يزيد") << QString();
    QTest::newRow("a man of a tribe")
        << QStringLiteral("الأسود بن يزيد عن رجل من أشجع في قصة بروع هو معقل بن سنان") << QString();
    QTest::newRow("a kinsman") << QStringLiteral("عبد الله بن فلان عن أبيه هو فلان بن فلان")
                               << QString();
}

// The parser's answer and the head are checked together: an empty expected head means the line
// must be refused. ref is read only after a success.
void TestNarratorParse::crossReferences()
{
    QFETCH(QString, line);
    QFETCH(QString, head);
    TaqribCrossRef ref;
    const bool parsed = parseTaqribCrossRef(line, &ref);
    QCOMPARE(parsed, !head.isEmpty());
    if (parsed)
        QCOMPARE(ref.head, head);
}

// The century flag tells the caller whether the value is already a full year. When it is false, as
// for 98, the century still has to come from elsewhere, such as the generation.
void TestNarratorParse::writtenNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("century");

    QTest::newRow("units and tens") << QStringLiteral("ثمان وتسعين") << 98 << false;
    QTest::newRow("teens") << QStringLiteral("اثنتي عشرة") << 12 << false;
    // The parts add up: 11 and 100 give 111. In the next row the unit multiplies instead, and 3
    // times 100 gives 300.
    QTest::newRow("century written") << QStringLiteral("إحدى عشرة ومائة") << 111 << true;
    QTest::newRow("hundreds by units") << QStringLiteral("ثلاث مائة") << 300 << true;
    // Digits count as a full year, and the siglum after them is left alone.
    QTest::newRow("digits") << QStringLiteral("197 خ") << 197 << true;
    // The number has to begin at the given token. The ninety one word later is not searched for,
    // and a failed reading gives 0.
    QTest::newRow("not a number") << QStringLiteral("وله تسعون") << 0 << false;
}

void TestNarratorParse::writtenNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, century);
    const WrittenNumber n = readWrittenNumber(tokenizeEntry(text), 0);
    QCOMPARE(n.value, value);
    QCOMPARE(n.hundredsWritten, century);
}

// Loading from a folder without the books must throw instead of returning an empty catalogue. The
// folder is checked first because a QTemporaryDir that could not be created has an empty path, and
// QDir would take that as the current directory.
void TestNarratorParse::missingBooksThrow()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, loadNarratorCatalog(QDir(empty.path())));
}

// Runs with a QCoreApplication and no GUI. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNarratorParse)
#include "tst_narrator_parse.moc"
