// The chain linker: its decoding on a hand-made catalogue, then what it wrote into the
// database the build produced from the real source texts.

#include "isnad/narrator_link.h"

#include "core/arabic_norm.h"
#include "sqlite_layer.h"

#include <QFileInfo>
#include <QTest>

// Checks the chain linker twice: against a small catalogue whose expected ids can be worked out by
// hand, then against the database the build wrote. Qt runs initTestCase() first, and it fills the
// catalogue that the decoding, kinship and companion tests share. Each of those tests takes its
// rows from the _data() slot of the same name and builds its own linker over the catalogue. An id
// of 0 in an expected result means that the mention stays unlinked, or that no companion is found.
// builtDatabase() leaves the catalogue alone and asks SQL about the real ids.
class TestNarratorLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesChains_data();
    void decodesChains();
    void resolvesKin_data();
    void resolvesKin();
    void openingCompanion_data();
    void openingCompanion();
    void builtDatabase();

private:
    // Filled once in initTestCase() and only read afterwards, so a changed entry can alter the
    // outcome of rows in three different tests.
    NarratorCatalog m_catalog;
};

namespace {

// Builds a catalogue entry from the few fields the linker tests need. The names list must not be
// empty, since its first element becomes both the display name and the full name. Forefathers,
// nisbas and kunya stay unset, and callers add them where a case turns on them.
Narrator person(qint64 id, const QString &ism, const QStringList &names, const QString &tier,
                int rank, const QStringList &teachers = {}, const QStringList &students = {})
{
    Narrator n;
    n.id = id;
    // A Taqrib number other than 0 makes the entry a Taqrib man; the one al-Kashif heading below
    // sets it back to 0.
    n.taqribNumber = int(id);
    n.displayNameAr = names.first();
    n.nameAr = names.first();
    n.ismAr = ism;
    n.gradeTier = tier;
    n.tabaqaRank = rank;
    // The siglum is the same for everybody, so it cannot decide between namesakes unless a caller
    // replaces it.
    n.sigla = {QStringLiteral("ع")};
    n.kashifTeachers = teachers;
    n.kashifStudents = students;
    // The name forms go through normalizeArabic(), while the ism and the lists of teachers and
    // students are stored as written.
    for (const QString &s : names)
        n.nameForms.append(normalizeArabic(s));
    return n;
}

} // namespace

// Positions in the list matter while it is being built: some entries are adjusted by index or
// through last(), so a new entry must not be put before those it would shift, nor between a kin()
// call and the lines that adjust its result.
void TestNarratorLink::initTestCase()
{
    const QString sahabi = QStringLiteral("sahabi");
    const QString thiqah = QStringLiteral("thiqah");
    // Two Sufyans of the Sahihs, told apart only by whom they heard and who heard them.
    m_catalog.narrators = {
        person(1, QStringLiteral("عبد الله"), {QStringLiteral("الحميدي")}, thiqah, 10),
        person(2, QStringLiteral("سفيان"), {QStringLiteral("سفيان بن عيينة")}, thiqah, 8,
               {QStringLiteral("عمرو بن دينار")}, {QStringLiteral("الحميدي")}),
        person(3, QStringLiteral("سفيان"), {QStringLiteral("سفيان الثوري")}, thiqah, 7,
               {QStringLiteral("منصور")}, {QStringLiteral("وكيع")}),
        person(4, QStringLiteral("عمرو"), {QStringLiteral("عمرو بن دينار")}, thiqah, 4),
        person(5, QStringLiteral("منصور"), {QStringLiteral("منصور")}, thiqah, 5),
        person(6, QStringLiteral("وكيع"), {QStringLiteral("وكيع")}, thiqah, 9),
        person(7, QStringLiteral("مسدد"), {QStringLiteral("مسدد")}, thiqah, 10),
        person(8, QString(), {QStringLiteral("أبو هريرة"), QStringLiteral("أبي هريرة")}, sahabi, 1),
    };
    // Kinsmen by the nasab (misprinted letters and kunya-headed sons too) and by al-Kashif.
    auto kin = [&](qint64 id, const QString &ism, const QStringList &names, int rank,
                   const QStringList &forefathers, const QStringList &teachers = {}) {
        // The tier follows from the rank: 1 makes a companion, and any other rank a thiqah. A test
        // that needs a man who is no companion therefore just gives him a later rank.
        Narrator n = person(id, ism, names, rank == 1 ? sahabi : thiqah, rank, teachers);
        // Nearest first: father, then grandfather, and so on upwards. The kinship rows depend on
        // this order.
        n.forefathers = forefathers;
        m_catalog.narrators.append(n);
    };
    kin(9, QStringLiteral("هشام"), {QStringLiteral("هشام بن عروة")}, 6,
        {QStringLiteral("عروة"), QStringLiteral("الزبير")});
    kin(10, QStringLiteral("عروة"), {QStringLiteral("عروة بن الزبير")}, 3,
        {QStringLiteral("الزبير"), QStringLiteral("العوام")});
    // A decoy for Hisham's father: the ism Urwa fits, but this man's father is Muhammad, where
    // Hisham's nasab goes on to al-Zubayr. Entry 10 fits both steps.
    kin(11, QStringLiteral("عروة"), {QStringLiteral("عروة بن محمد")}, 5, {QStringLiteral("محمد")});
    kin(12, QStringLiteral("الزبير"), {QStringLiteral("الزبير بن العوام")}, 1,
        {QStringLiteral("العوام")});
    kin(13, QStringLiteral("عبد الله"), {QStringLiteral("عبد الله بن بريدة")}, 3,
        {QStringLiteral("بريدة"), QStringLiteral("الخصيب")});
    // One dot separates الحصيب here from الخصيب in the son's nasab, so an exact comparison of the
    // grandfather's name would miss the father.
    kin(14, QStringLiteral("بريدة"), {QStringLiteral("بريدة بن الحصيب")}, 1,
        {QStringLiteral("الحصيب")});
    // With no ism and no forefathers, this son gives the nasab search nothing to follow. His
    // father has to be found through the kunya in his name, أبي موسى.
    kin(15, QString(),
        {QStringLiteral("أبو بردة بن أبي موسى الأشعري"), QStringLiteral("أبو بردة بن أبي موسى"),
         QStringLiteral("أبو بردة")},
        3, {});
    kin(16, QStringLiteral("عبد الله"), {QStringLiteral("عبد الله بن قيس")}, 1,
        {QStringLiteral("قيس")});
    // The father's side of the same link: his kunya answers the son's name, and his list of
    // students calls Abu Burda his son.
    m_catalog.narrators.last().kunyaAr = QStringLiteral("أبو موسى");
    m_catalog.narrators.last().kashifStudents = {QStringLiteral("ابنه أبو بردة")};
    // The list of teachers holds kin words as al-Kashif writes them. "عمه عبد الله" gives the
    // uncle no more than an ism, which entries 16, 34 and 63 of the same rank also bear.
    kin(17, QStringLiteral("عباد"), {QStringLiteral("عباد بن تميم")}, 3,
        {QStringLiteral("تميم"), QStringLiteral("غزية")},
        {QStringLiteral("أبيه"), QStringLiteral("عمه عبد الله")});
    // His forefathers Zayd and Asim do not occur in Abbad's nasab, so descent cannot show that he
    // is the uncle.
    kin(18, QStringLiteral("عبد الله"), {QStringLiteral("عبد الله بن زيد")}, 1,
        {QStringLiteral("زيد"), QStringLiteral("عاصم")});
    // The clan tells the uncle from the other Abd Allahs of his generation.
    m_catalog.narrators[16].nisbas = m_catalog.narrators[17].nisbas = {QStringLiteral("المازني")};
    kin(19, QStringLiteral("عبد الله"),
        {QStringLiteral("عبد الله بن نمير"), QStringLiteral("ابن نمير")}, 9,
        {QStringLiteral("نمير")});
    // Father and son share the form "ابن نمير", so the name alone cannot say which is meant. A
    // following "أبي" favours this one, whose father is in the catalogue.
    kin(20, QStringLiteral("محمد"),
        {QStringLiteral("محمد بن عبد الله بن نمير"), QStringLiteral("ابن نمير")}, 10,
        {QStringLiteral("عبد الله"), QStringLiteral("نمير")});
    // Nephews: one the Taqrib calls "بن أخي الزهري", one whose nasab runs on through his
    // uncle's father and grandfather, and the uncle's own son, who is no nephew.
    kin(21, QStringLiteral("محمد"),
        {QStringLiteral("محمد بن مسلم بن عبيد الله بن عبد الله بن شهاب الزهري"),
         QStringLiteral("الزهري"), QStringLiteral("ابن شهاب")},
        4,
        {QStringLiteral("مسلم"), QStringLiteral("عبيد الله"), QStringLiteral("عبد الله"),
         QStringLiteral("شهاب")});
    kin(22, QStringLiteral("محمد"), {QStringLiteral("محمد بن عبد الله بن مسلم")}, 7,
        {QStringLiteral("عبد الله"), QStringLiteral("مسلم"), QStringLiteral("عبيد الله")});
    // Replaces the full name that person() copied from the first name. The phrase at its end names
    // the uncle as الزهري while the test chain says ابن شهاب, so both must lead to entry 21.
    m_catalog.narrators.last().nameAr = QStringLiteral(
        "محمد بن عبد الله بن مسلم بن عبيد الله بن عبد الله بن شهاب الزهري المدني بن أخي الزهري");
    kin(23, QStringLiteral("مطرف"),
        {QStringLiteral("مطرف بن عبد الله بن الشخير"), QStringLiteral("مطرف")}, 2,
        {QStringLiteral("عبد الله"), QStringLiteral("الشخير")});
    // Past his father Hani, the nasab reads Abd Allah, al-Shikhkhir, which is exactly the
    // forefathers of Mutarrif. Hani is thus Mutarrif's brother and this man the nephew.
    kin(24, QStringLiteral("عبد الله"), {QStringLiteral("عبد الله بن هانئ")}, 7,
        {QStringLiteral("هانئ"), QStringLiteral("عبد الله"), QStringLiteral("الشخير")});
    // Shares the same two forefathers from the second step on, but the first step is Mutarrif
    // himself, which makes him a son.
    kin(25, QStringLiteral("عبد الله"), {QStringLiteral("عبد الله بن مطرف")}, 7,
        {QStringLiteral("مطرف"), QStringLiteral("عبد الله"), QStringLiteral("الشخير")});
    // "عمرو بن شعيب عن أبيه عن جده": Amr's own grandfather is no companion, Shu'ayb's is, and
    // Shu'ayb heard him.
    kin(31, QStringLiteral("عمرو"), {QStringLiteral("عمرو بن شعيب")}, 5,
        {QStringLiteral("شعيب"), QStringLiteral("محمد"), QStringLiteral("عبد الله"),
         QStringLiteral("عمرو")});
    // The remarks after the kin words, such as "إن كان محفوظا", belong to the entry's text, so a
    // comparison with the bare word أبيه or جده would not match.
    kin(32, QStringLiteral("شعيب"), {QStringLiteral("شعيب بن محمد")}, 3,
        {QStringLiteral("محمد"), QStringLiteral("عبد الله"), QStringLiteral("عمرو")},
        {QStringLiteral("أبيه إن كان محفوظا"), QStringLiteral("جده فأكثر")});
    // Amr's grandfather by the nasab. Rank 3 keeps him from being a companion, and that is what
    // sends "جده" on to Shu'ayb's grandfather, entry 34.
    kin(33, QStringLiteral("محمد"), {QStringLiteral("محمد بن عبد الله بن عمرو")}, 3,
        {QStringLiteral("عبد الله"), QStringLiteral("عمرو")});
    kin(34, QStringLiteral("عبد الله"), {QStringLiteral("عبد الله بن عمرو بن العاص")}, 1,
        {QStringLiteral("عمرو"), QStringLiteral("العاص")});
    // Two Hamdanis named Muhammad who both heard Ibn Numayr: the one whose father the chain
    // names is meant.
    for (const auto &[id, names, father] :
         {std::tuple{41,
                     QStringList{QStringLiteral("محمد بن العلاء بن كريب الهمداني"),
                                 QStringLiteral("أبو كريب"), QStringLiteral("محمد الهمداني")},
                     QStringLiteral("العلاء")},
          std::tuple{
              42,
              QStringList{QStringLiteral("محمد بن عبيد الهمداني"), QStringLiteral("محمد الهمداني")},
              QStringLiteral("عبيد")}}) {
        // Same ism, rank and teacher for both, and both carry the form "محمد الهمداني", which
        // leaves the father as the telling difference in the name.
        kin(id, QStringLiteral("محمد"), names, 10, {father}, {QStringLiteral("عبد الله بن نمير")});
        m_catalog.narrators.last().nisbas = {QStringLiteral("الهمداني")};
    }
    // The last entry but one is 41. It now has خ while 42 keeps the ع from person(), so the
    // expected man is the one with the narrower siglum and must win by his father's name.
    m_catalog.narrators[m_catalog.narrators.size() - 2].sigla = {QStringLiteral("خ")};
    // Two Muhammads b. Ali: the one whose own father is Ja'far's great-grandfather.
    kin(51, QStringLiteral("جعفر"), {QStringLiteral("جعفر بن محمد")}, 6,
        {QStringLiteral("محمد"), QStringLiteral("علي"), QStringLiteral("الحسين")});
    kin(52, QStringLiteral("محمد"), {QStringLiteral("محمد بن علي بن الحسين")}, 4,
        {QStringLiteral("علي"), QStringLiteral("الحسين")});
    // Agrees with 52 in ism, father and rank. Comparing the father's father alone would leave a
    // tie; the next step, al-Husayn against Abd Allah, breaks it.
    kin(53, QStringLiteral("محمد"), {QStringLiteral("محمد بن علي بن عبد الله")}, 4,
        {QStringLiteral("علي"), QStringLiteral("عبد الله")});
    // A second Hisham whose father the books name too; Urwa heard Aisha, Sa'd did not.
    kin(54, QStringLiteral("هشام"), {QStringLiteral("هشام بن سعد")}, 6,
        {QStringLiteral("سعد"), QStringLiteral("عمار")});
    // Gives the second Hisham a father who can be found too, so "هشام عن أبيه" has two complete
    // readings, 9 with 10 and 54 with 55.
    kin(55, QStringLiteral("سعد"), {QStringLiteral("سعد بن عمار")}, 4, {QStringLiteral("عمار")});
    kin(56, QString(), {QStringLiteral("عائشة")}, 1, {});
    // Index 9 is the man with id 10, Urwa b. al-Zubayr, because the ids up to 25 run one ahead of
    // the positions.
    m_catalog.narrators[9].kashifTeachers = {QStringLiteral("عائشة")};
    // After "عن أبيه" the next man is read against the father: Muhammad b. Zayd heard Ibn Umar.
    kin(61, QStringLiteral("عاصم"), {QStringLiteral("عاصم بن محمد")}, 7,
        {QStringLiteral("محمد"), QStringLiteral("زيد")});
    kin(62, QStringLiteral("محمد"), {QStringLiteral("محمد بن زيد")}, 4,
        {QStringLiteral("زيد"), QStringLiteral("عبد الله")}, {QStringLiteral("ابن عمر")});
    kin(63, QStringLiteral("عبد الله"),
        {QStringLiteral("عبد الله بن عمر بن الخطاب"), QStringLiteral("ابن عمر")}, 1,
        {QStringLiteral("عمر"), QStringLiteral("الخطاب")});
    // Shares the form "ابن عمر" with the companion but has rank 5, later than Muhammad b. Zayd's
    // 4. Judged against Asim, of rank 7, he would still be a plausible teacher.
    kin(64, QStringLiteral("عبيد الله"),
        {QStringLiteral("عبيد الله بن عمر بن حفص"), QStringLiteral("ابن عمر")}, 5,
        {QStringLiteral("عمر"), QStringLiteral("حفص")});
    // Two Nafi's told apart by the patron their entries name; two men of the kunya Abu
    // Raja', one known by it, the other by his own name.
    kin(71, QStringLiteral("نافع"), {QStringLiteral("نافع بن عباس"), QStringLiteral("نافع")}, 3,
        {QStringLiteral("عباس")});
    // The patron is found only in this full name, not in the name forms. The test chain adds
    // "الأنصاري" after أبي قتادة, so the two spellings agree only in part.
    m_catalog.narrators.last().nameAr =
        QStringLiteral("نافع بن عباس أبو محمد الأقرع المدني مولى أبي قتادة");
    kin(72, QStringLiteral("نافع"), {QStringLiteral("نافع")}, 3, {});
    // Written "بن عمر" where the chain has "ابن عمر"; the row for this client needs the two to
    // count as one patron.
    m_catalog.narrators.last().nameAr = QStringLiteral("نافع أبو عبد الله المدني مولى بن عمر");
    kin(73, QStringLiteral("عمران"), {QStringLiteral("عمران بن ملحان"), QStringLiteral("أبو رجاء")},
        3, {QStringLiteral("ملحان")});
    // The cross reference marks him as the man known by the kunya. Entry 74 has the form "أبو
    // رجاء" as well, but no such reference.
    m_catalog.narrators.last().crossRefNames = {QStringLiteral("أبو رجاء العطاردي")};
    kin(74, QStringLiteral("يزيد"),
        {QStringLiteral("يزيد بن أبي حبيب"), QStringLiteral("أبو رجاء")}, 3,
        {QStringLiteral("أبي حبيب")});
    // Awf al-A'rabi twice: al-Kashif's heading, whose list names Abu Raja' al-Utaridi, and
    // the Taqrib's entry.
    kin(75, QStringLiteral("عوف"), {QStringLiteral("عوف الأعرابي"), QStringLiteral("عوف")}, 6, {},
        {QStringLiteral("العطاردي")});
    // Sets this heading apart from the Taqrib's entries. The evidence of the teacher lies here,
    // while the expected id is that of entry 76, which lists no teachers.
    m_catalog.narrators.last().taqribNumber = 0;
    kin(76, QStringLiteral("عوف"),
        {QStringLiteral("عوف بن أبي جميلة الأعرابي"), QStringLiteral("عوف الأعرابي"),
         QStringLiteral("عوف")},
        6, {QStringLiteral("أبي جميلة")});
    // Done last because it records final positions. Ids have gaps, so an id is no index: 31 stands
    // at 25 and 76 at 46.
    for (qsizetype i = 0; i < m_catalog.narrators.size(); ++i)
        m_catalog.indexById.insert(m_catalog.narrators.at(i).id, i);
}

void TestNarratorLink::decodesChains_data()
{
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QList<qint64>>("ids");

    QTest::newRow("Sufyan b. Uyayna by his student and teacher")
        << QStringLiteral("حدثنا الحميدي قال حدثنا سفيان عن عمرو بن دينار عن أبي هريرة")
        << QList<qint64>{1, 2, 4, 8};
    QTest::newRow("Sufyan al-Thawri by his student and teacher")
        << QStringLiteral("حدثنا وكيع عن سفيان عن منصور") << QList<qint64>{6, 3, 5};
    // Musaddad is in neither Sufyan's list of students and no teacher follows, so the linker has
    // to leave the name open instead of taking the likelier man.
    QTest::newRow("no evidence leaves Sufyan unlinked")
        << QStringLiteral("حدثنا مسدد حدثنا سفيان") << QList<qint64>{7, 0};
    // The chain's "محمد بن العلاء الهمداني" leaves out Kurayb and so equals none of the listed
    // forms. The father must be compared as a part of the name.
    QTest::newRow("the father the chain names rules out a namesake")
        << QStringLiteral("حدثنا محمد بن العلاء الهمداني حدثنا ابن نمير عن هشام بن عروة")
        << QList<qint64>{41, 19, 9};
    QTest::newRow("the patron written tells the client")
        << QStringLiteral("حدثنا ابن شهاب عن نافع، مولى أبي قتادة الأنصاري عن أبي هريرة")
        << QList<qint64>{21, 71, 8};
    QTest::newRow("Ibn Umar's client by the Taqrib's spelling")
        << QStringLiteral("حدثنا ابن شهاب عن نافع، مولى ابن عمر عن أبي هريرة")
        << QList<qint64>{21, 72, 8};
    QTest::newRow("without a patron, the Nafi' the name usually means")
        << QStringLiteral("حدثنا ابن شهاب عن نافع عن أبي هريرة") << QList<qint64>{21, 72, 8};
    QTest::newRow("a bare kunya is the man known by it")
        << QStringLiteral("حدثنا ابن شهاب عن أبي رجاء عن أبي هريرة") << QList<qint64>{21, 73, 8};
    QTest::newRow("al-Kashif's heading of a Taqrib man is read as the Taqrib's")
        << QStringLiteral("حدثنا مسدد حدثنا عوف عن أبي رجاء") << QList<qint64>{7, 76, 73};
    // The gap must not break the chain: the men on both sides of the unknown name are still
    // linked.
    QTest::newRow("an unknown name stays unlinked")
        << QStringLiteral("حدثنا مسدد حدثنا زيد بن فلان عن أبي هريرة") << QList<qint64>{7, 0, 8};
}

// Links one chain and compares the result mention by mention, so the expected list needs an entry
// for each name, with 0 for those left open.
void TestNarratorLink::decodesChains()
{
    QFETCH(QString, sanad);
    QFETCH(QList<qint64>, ids);

    const NarratorLinker linker(m_catalog);
    const IsnadParse parse = splitIsnad(sanad);
    // The rows are all single-route chains; the expected ids describe one route, and the linker
    // returns one list for each.
    QCOMPARE(parse.routes.size(), 1);
    const QList<QList<qint64>> linked = linker.link(parse, Collection::Bukhari);
    QCOMPARE(linked.size(), 1);
    QCOMPARE(linked.first(), ids);
}

void TestNarratorLink::resolvesKin_data()
{
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QList<qint64>>("ids");

    QTest::newRow("father whose own father the nasab names")
        << QStringLiteral("حدثنا هشام بن عروة عن أبيه") << QList<qint64>{9, 10};
    QTest::newRow("grandfather after the father is the father's father")
        << QStringLiteral("حدثنا هشام بن عروة عن أبيه عن جده") << QList<qint64>{9, 10, 12};
    // Amr's nasab gives Muhammad, 33, as his grandfather, but he is no companion. Counting from
    // Shu'ayb instead gives Abd Allah b. Amr, 34, whom Shu'ayb's list says he heard.
    QTest::newRow("grandfather who is no companion gives way to the father's, heard by him")
        << QStringLiteral("حدثنا عمرو بن شعيب عن أبيه عن جده") << QList<qint64>{31, 32, 34};
    QTest::newRow("father written with a misprinted letter")
        << QStringLiteral("حدثنا عبد الله بن بريدة عن أبيه") << QList<qint64>{13, 14};
    QTest::newRow("father of a son headed by his kunya")
        << QStringLiteral("حدثنا أبو بردة بن أبي موسى عن أبيه") << QList<qint64>{15, 16};
    QTest::newRow("uncle named in the son's list of teachers")
        << QStringLiteral("حدثنا عباد بن تميم عن عمه") << QList<qint64>{17, 18};
    QTest::newRow("father in the accusative")
        << QStringLiteral("حدثنا هشام بن عروة أن أباه حدثه") << QList<qint64>{9, 10};
    // Ibn Numayr could be 19 or 20. Taken as 19, he has no father in the catalogue; taken as 20,
    // "أبي" is 19, so the first name is settled by the second.
    QTest::newRow("the son read again so that his father fits")
        << QStringLiteral("حدثنا ابن نمير حدثنا أبي عن هشام بن عروة") << QList<qint64>{20, 19, 9};
    QTest::newRow("father whose own father is the son's great-grandfather")
        << QStringLiteral("حدثنا جعفر بن محمد عن أبيه") << QList<qint64>{51, 52};
    QTest::newRow("of two readings with a father, the one the next man bears out")
        << QStringLiteral("حدثنا هشام عن أبيه عن عائشة") << QList<qint64>{9, 10, 56};
    QTest::newRow("the man after the father read against him")
        << QStringLiteral("حدثنا عاصم بن محمد عن أبيه عن ابن عمر") << QList<qint64>{61, 62, 63};
    // Waki comes from person() without forefathers, and his lists have no kin word, so nothing
    // points to a father.
    QTest::newRow("no kinsman the books name stays unlinked")
        << QStringLiteral("حدثنا وكيع عن أبيه") << QList<qint64>{6, 0};
    QTest::newRow("nephew his entry describes so, then his uncle")
        << QStringLiteral("حدثنا مسدد حدثنا ابن أخي ابن شهاب عن عمه") << QList<qint64>{7, 22, 21};
    QTest::newRow("nephew by the nasab, not the uncle's son")
        << QStringLiteral("حدثنا مسدد حدثنا ابن أخي مطرف") << QList<qint64>{7, 24};
    // Several entries are sons of brothers of some Abd Allah or bear that ism themselves, so the
    // bare name does not fix an uncle, and no nephew may be guessed.
    QTest::newRow("nephew of a bare ism many share stays unlinked")
        << QStringLiteral("حدثنا مسدد حدثنا ابن أخي عبد الله") << QList<qint64>{7, 0};
}

void TestNarratorLink::resolvesKin()
{
    // QFETCH reads the row of the test function that is running, so this call works on the rows of
    // resolvesKin_data(). Both _data() slots must keep the column names "sanad" and "ids".
    decodesChains();
}

void TestNarratorLink::openingCompanion_data()
{
    QTest::addColumn<QString>("matn");
    // Qt Test checks the type of each value against its column, which is why the rows spell out
    // qint64(8) and not a plain 8.
    QTest::addColumn<qint64>("id");

    QTest::newRow("praised companion")
        << QStringLiteral("وعن أبي هريرة رضي الله عنه قال: قال") << qint64(8);
    // The same companion as in the row above, but without the words of praise the result is 0: the
    // name alone is not enough.
    QTest::newRow("no praise") << QStringLiteral("عن أبي هريرة قال: قال") << qint64(0);
    // The id wanted is that of the last man reached, 34, and not that of Amr, whose name opens the
    // text.
    QTest::newRow("companion the kin words reach")
        << QStringLiteral("وعن عمرو بن شعيب، عن أبيه، عن جده رضي الله عنه قال") << qint64(34);
    // The kin word leads to Urwa, 10, whose rank of 3 makes him no companion; the praise does not
    // override the catalogue.
    QTest::newRow("kin words reaching no companion")
        << QStringLiteral("وعن هشام بن عروة عن أبيه رضي الله عنه قال") << qint64(0);
    QTest::newRow("not a companion") << QStringLiteral("وعن وكيع رضي الله عنه قال") << qint64(0);
}

void TestNarratorLink::openingCompanion()
{
    QFETCH(QString, matn);
    QFETCH(qint64, id);
    QCOMPARE(NarratorLinker(m_catalog).openingCompanion(matn), id);
}

// Depends on the ids and texts of the real sources, and is skipped where they are absent. The
// database is opened read-only, so the test cannot alter what the build produced.
void TestNarratorLink::builtDatabase()
{
    if (!QFileInfo(QStringLiteral(ORNATH_SOURCE_DATA "/narrators")).isDir())
        QSKIP("the source texts (ORNATH_SOURCE_DATA) are absent: no database to check");
    sqlite::Connection db =
        sqlite::Connection::open(QStringLiteral(ORNATH_BUILT_DB), sqlite::OpenMode::ReadOnly);
    // Collects the first column of each row. A query without rows gives an empty list, which fails
    // the comparisons below.
    auto ints = [&db](const char *sql) {
        QList<qint64> out;
        sqlite::Statement stmt = db.prepare(QByteArrayView(sql));
        while (stmt.step())
            out.append(stmt.int64(0));
        return out;
    };

    // al-Bukhari 1: al-Humaydi, Sufyan b. Uyayna, Yahya b. Said al-Ansari, Muhammad b.
    // Ibrahim al-Taymi, Alqama b. Waqqas, Umar.
    const char *first = "SELECT id FROM hadiths WHERE collection_id = 1 AND hadith_number = '1'";
    // The queries below look the hadith up by the same number. In SQLite a scalar subquery
    // silently takes the first of several rows, so the number must be shown to be unique first.
    QCOMPARE(ints(first).size(), 1);
    QCOMPARE(ints("SELECT primary_companion_id FROM hadiths WHERE collection_id = 1"
                  " AND hadith_number = '1'"),
             QList<qint64>{4888});
    // Sorted by id, not by place in the chain, so this checks who is in the chain; the edges below
    // check the order.
    QCOMPARE(ints("SELECT narrator_id FROM narrator_hadiths WHERE hadith_id = (SELECT id FROM"
                  " hadiths WHERE collection_id = 1 AND hadith_number = '1')"
                  " ORDER BY narrator_id"),
             (QList<qint64>{2451, 3320, 4685, 4888, 5691, 7559}));
    // Pairs run teacher first, so (2451, 3320) says that al-Humaydi heard Sufyan. Six men in one
    // route make five such pairs.
    QCOMPARE(ints("SELECT count(*) FROM isnad_edges WHERE (teacher_id, student_id) IN"
                  " (VALUES (2451, 3320), (7559, 2451), (5691, 7559), (4685, 5691),"
                  " (4888, 4685))"),
             QList<qint64>{5});

    // The id as second sort key settles equal counts, so the five names do not vary from run to
    // run.
    const QList<qint64> top = ints("SELECT narrator_id FROM narrator_hadiths GROUP BY"
                                   " narrator_id ORDER BY count(*) DESC, narrator_id LIMIT 5");
    QVERIFY2(top.contains(8426), "Abu Hurayra is not among the five most cited narrators");
    // A man may be linked to a hadith once at most, even if several routes name him; repeated rows
    // would also inflate the count(*) ranking above.
    QCOMPARE(ints("SELECT count(*) FROM (SELECT 1 FROM narrator_hadiths"
                  " GROUP BY narrator_id, hadith_id HAVING count(*) > 1)"),
             QList<qint64>{0});
}

QTEST_GUILESS_MAIN(TestNarratorLink)
#include "tst_narrator_link.moc"
