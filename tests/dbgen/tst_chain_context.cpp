// What the text around a sanad tells the linker, kind by kind: the companion a matn opens
// on, the tail routes share after قالا/جميعا, the tail a "بهذا الإسناد" riwaya borrows, and
// the bare names a student's habit decides. Sanads and matns as the Sahihs write them.

#include "isnad/chain_context.h"
#include "isnad/narrator_link.h"

#include "core/arabic_norm.h"

#include <QTest>

// The linking tests share the catalog that initTestCase fills, and their expected values are ids
// from it, so a changed id there has to be changed in the rows too. The tests of narrativeMention
// and joinSharedTails work on text alone and do not use the catalog.
class TestChainContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void narrativeMention_data();
    void narrativeMention();
    void joinSharedTails_data();
    void joinSharedTails();
    void bareNameByHabit_data();
    void bareNameByHabit();
    void borrowsReferredTail();
    void keepsOnlyToldCompanions_data();
    void keepsOnlyToldCompanions();
    void dropsManToldOfAfterCompanion_data();
    void dropsManToldOfAfterCompanion();

private:
    NarratorCatalog m_catalog;
};

namespace {

Narrator person(qint64 id, const QStringList &names, int rank, const QStringList &teachers = {},
                const QStringList &students = {}, const QString &tier = QStringLiteral("thiqah"))
{
    // Builds a catalog entry from a few facts. The first name serves as display name and full
    // name, and every name given becomes a form the person can be found under. Companions are the
    // entries given rank 1 and the tier "sahabi".
    Narrator n;
    n.id = id;
    n.taqribNumber = int(id);
    n.displayNameAr = names.first();
    n.nameAr = names.first();
    // The first word of the first name: "سفيان بن عيينة" gives "سفيان".
    n.ismAr = names.first().section(QLatin1Char(' '), 0, 0);
    n.gradeTier = tier;
    n.tabaqaRank = rank;
    // Everyone gets the same siglum, so it cannot tell two namesakes apart.
    n.sigla = {QStringLiteral("ع")};
    n.kashifTeachers = teachers;
    n.kashifStudents = students;
    // The forms are normalised because the mentions cut from a sanad are normalised too; a
    // vocalised form would not match them.
    for (const QString &s : names)
        n.nameForms.append(normalizeArabic(s));
    return n;
}

// The names of each route, "، " between them.
QStringList routeNames(const IsnadParse &parse)
{
    // Takes the first form of each mention and yields one string per route, so a test can compare
    // a whole parse at a glance.
    QStringList out;
    for (const IsnadRoute &r : parse.routes) {
        QStringList names;
        for (const IsnadMention &m : r.mentions)
            names.append(m.forms.first());
        out.append(names.join(QStringLiteral("، ")));
    }
    return out;
}

QStringList normalised(const QStringList &l)
{
    QStringList out;
    for (const QString &s : l)
        out.append(normalizeArabic(s));
    return out;
}

} // namespace

void TestChainContext::initTestCase()
{
    // Taqrib numbers, since the bare names and the students' habits are kept by them. Each
    // pair of namesakes has the same teachers and students here: only the habit tells them.
    const QStringList both = {QStringLiteral("أبو نعيم"), QStringLiteral("الحميدي")};
    const QString sahabi = QStringLiteral("sahabi");
    m_catalog.narrators = {
        person(5401, {QStringLiteral("الفضل بن دكين"), QStringLiteral("أبو نعيم")}, 9),
        person(3320, {QStringLiteral("عبد الله بن الزبير الحميدي"), QStringLiteral("الحميدي")}, 10),
        person(2445, {QStringLiteral("سفيان بن سعيد الثوري")}, 7, {QStringLiteral("منصور")}, both),
        person(2451, {QStringLiteral("سفيان بن عيينة")}, 8, {QStringLiteral("منصور")}, both),
        person(6908, {QStringLiteral("منصور بن المعتمر")}, 5),
        person(4625, {QStringLiteral("عفان بن مسلم")}, 10),
        person(2042, {QStringLiteral("زهير بن حرب")}, 10),
        person(1498, {QStringLiteral("حماد بن زيد")}, 8, {QStringLiteral("ثابت")},
               {QStringLiteral("عفان"), QStringLiteral("زهير بن حرب")}),
        person(1499, {QStringLiteral("حماد بن سلمة")}, 8, {QStringLiteral("ثابت")},
               {QStringLiteral("عفان"), QStringLiteral("زهير بن حرب")}),
        person(810, {QStringLiteral("ثابت بن أسلم البناني")}, 4),
        person(822, {QStringLiteral("ثابت بن عجلان")}, 5, {}, {QStringLiteral("حماد")}),
        person(6598, {QStringLiteral("مسدد بن مسرهد")}, 10),
        person(5841, {QStringLiteral("محمد بن خازم"), QStringLiteral("أبو معاوية")}, 9),
        person(7713, {QStringLiteral("يزيد بن زريع"), QStringLiteral("أبو معاوية")}, 8, {},
               {QStringLiteral("مسدد")}),
        person(2556, {QStringLiteral("سليمان بن داود"), QStringLiteral("أبو الربيع")}, 10),
        person(7668, {QStringLiteral("يحيى بن يحيى")}, 10),
        person(7302, {QStringLiteral("هشام بن عروة")}, 5, {QStringLiteral("عروة")}),
        person(7299, {QStringLiteral("هشام الدستوائي")}, 7),
        person(4561, {QStringLiteral("عروة بن الزبير")}, 3, {QStringLiteral("عائشة")}),
        person(8633, {QStringLiteral("عائشة")}, 1, {}, {QStringLiteral("عروة")}, sahabi),
        person(7414, {QStringLiteral("وكيع بن الجراح")}, 9),
        person(8640, {QStringLiteral("صفية بنت شيبة")}, 1, {QStringLiteral("عائشة")}, {}, sahabi),
        person(6512, {QStringLiteral("محمود بن الربيع")}, 1, {}, {}, sahabi),
        person(1529, {QStringLiteral("حمزة بن عمرو الأسلمي"), QStringLiteral("حمزة بن عمرو")}, 1,
               {}, {}, sahabi),
    };
    // The last entry but one is Mahmud b. al-Rabi' (6512), so a person added at the end would move
    // this text to somebody else. His list of teachers is empty, which leaves the biography as the
    // sign that he narrates from other companions.
    m_catalog.narrators[m_catalog.narrators.size() - 2].bioAr =
        QStringLiteral("محمود بن الربيع صحابي صغير وجل روايته عن الصحابة");
    // indexById holds positions in the list, so it is filled once the list is complete; inserting
    // or reordering later would leave ids pointing at other people.
    for (qsizetype i = 0; i < m_catalog.narrators.size(); ++i)
        m_catalog.indexById.insert(m_catalog.narrators.at(i).id, i);
}

void TestChainContext::narrativeMention_data()
{
    QTest::addColumn<QString>("matn");
    QTest::addColumn<QString>("name"); // empty: no mention

    // The expected form keeps the case the matn puts the name in, Aba and not Abu, since
    // normalising strips vowel signs but does not undo inflection.
    QTest::newRow("asked") << QStringLiteral("سَأَلْتُ أَبَا سَعِيدٍ الْخُدْرِيَّ فَقَالَ جَاءَتْ سَحَابَةٌ")
                           << QStringLiteral("أبا سعيد الخدري");
    QTest::newRow("said to him, with its lam")
        << QStringLiteral("قِيلَ لأُسَامَةَ لَوْ أَتَيْتَ فُلاَنًا") << QStringLiteral("أسامة");
    // Two men are named here, joined by "and"; the mention stops at the first.
    QTest::newRow("sat with") << QStringLiteral("كُنْتُ جَالِسًا مَعَ عَبْدِ اللَّهِ وَأَبِي مُوسَى")
                              << QStringLiteral("عبد الله");
    // The name has to end before the blessing that follows it, and Imran, who prayed beside the
    // speaker, is not taken.
    QTest::newRow("prayed behind")
        << QStringLiteral("صَلَّيْتُ خَلْفَ عَلِيِّ بْنِ أَبِي طَالِبٍ رضى الله عنه أَنَا وَعِمْرَانُ")
        << QStringLiteral("علي بن أبي طالب");
    QTest::newRow("qala after a qala")
        << QStringLiteral("قَالَ قَالَ عَبْدُ اللَّهِ لاَ يَجْعَلْ") << QStringLiteral("عبد الله");
    QTest::newRow("anna ... qalat")
        << QStringLiteral("أَنَّ عَائِشَةَ، قَالَتْ كَانَ") << QStringLiteral("عائشة");
    QTest::newRow("the name a sanad ending on an left")
        << QStringLiteral("أَسْمَاءَ، قَالَتْ خَسَفَتِ الشَّمْسُ") << QStringLiteral("أسماء");
    QTest::newRow("the rest of the route in the matn")
        << QStringLiteral("عَنْ أَبِي هُرَيْرَةَ، - قَالَ أُرَاهُ مَرْفُوعًا") << QStringLiteral("أبي هريرة");
    // Here and in the next row the man named is the Prophet, of whom the report speaks, so no
    // mention may come back even though the words before him match those of the earlier rows.
    QTest::newRow("the Prophet") << QStringLiteral("قَالَ رَسُولُ اللَّهِ صلى الله عليه وسلم") << QString();
    QTest::newRow("anna without a verb of telling")
        << QStringLiteral("أَنَّ رَسُولَ اللَّهِ صلى الله عليه وسلم") << QString();
    QTest::newRow("people, unnamed") << QStringLiteral("أَنَّ نَاسًا، كَانَ بِهِمْ سَقَمٌ") << QString();
    QTest::newRow("a story") << QStringLiteral("خَسَفَتِ الشَّمْسُ فَقَامَ النَّبِيُّ") << QString();
}

void TestChainContext::narrativeMention()
{
    QFETCH(QString, matn);
    QFETCH(QString, name);
    // The leading :: is needed because this test method has the same name as the free function it
    // tests and would hide it.
    const std::optional<IsnadMention> m = ::narrativeMention(matn);
    // An empty expected name means that nothing may be found; the failure message then shows what
    // was.
    if (name.isEmpty()) {
        QVERIFY2(!m, m ? qPrintable(m->forms.first()) : "");
        return;
    }
    QVERIFY(m);
    // The flag marks a mention taken from the matn, apart from those of the sanad.
    QVERIFY(m->narrative);
    QCOMPARE(m->forms.first(), normalizeArabic(name));
}

void TestChainContext::joinSharedTails_data()
{
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QStringList>("routes");

    // Muslim 103 (the routes of Abu Mu'awiya, Waki' and Ibn Numayr meet in al-A'mash).
    QTest::newRow("jamian")
        << QStringLiteral("حَدَّثَنَا يَحْيَى بْنُ يَحْيَى، أَخْبَرَنَا أَبُو مُعَاوِيَةَ، ح وَحَدَّثَنَا أَبُو "
                          "بَكْرِ بْنُ أَبِي شَيْبَةَ، حَدَّثَنَا أَبُو مُعَاوِيَةَ، وَوَكِيعٌ، ح "
                          "وَحَدَّثَنَا ابْنُ نُمَيْرٍ، حَدَّثَنَا أَبِي جَمِيعًا، عَنِ الأَعْمَشِ، عَنْ "
                          "عَبْدِ اللَّهِ بْنِ مُرَّةَ")
        << normalised(
               {QStringLiteral("يحيى بن يحيى، أبو معاوية، الأعمش، عبد الله بن مرة"),
                QStringLiteral("أبو بكر بن أبي شيبة، أبو معاوية، وكيع، الأعمش، عبد الله بن مرة"),
                QStringLiteral("ابن نمير، أبي، الأعمش، عبد الله بن مرة")});
    // The dual "they both said" follows a route with a single teacher, so its two speakers are
    // Waki' from the first route and Ibn Numayr's father from the second. Both routes therefore
    // get al-A'mash and Shaqiq.
    QTest::newRow("qala after a route with one teacher")
        << QStringLiteral("حَدَّثَنَا أَبُو بَكْرٍ، حَدَّثَنَا وَكِيعٌ، ح وَحَدَّثَنَا ابْنُ نُمَيْرٍ، "
                          "حَدَّثَنَا أَبِي قَالاَ حَدَّثَنَا الأَعْمَشُ، عَنْ شَقِيقٍ")
        << normalised({QStringLiteral("أبو بكر، وكيع، الأعمش، شقيق"),
                       QStringLiteral("ابن نمير، أبي، الأعمش، شقيق")});
    // Here the two speakers are Ibn Rumh and Ibn Numayr, both inside the second route, so the
    // first keeps the tail it has. The stray comma inside Ibn Numayr's name must not split him in
    // two.
    QTest::newRow("two teachers before qala share nothing with the route before")
        << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، ح وَحَدَّثَنَا ابْنُ "
                          "رُمْحٍ، وَابْنُ، نُمَيْرٍ قَالاَ أَخْبَرَنَا اللَّيْثُ، عَنْ نَافِعٍ")
        << normalised({QStringLiteral("قتيبة، ليث، نافع"),
                       QStringLiteral("ابن رمح، ابن نمير، الليث، نافع")});
}

void TestChainContext::joinSharedTails()
{
    QFETCH(QString, sanad);
    QFETCH(QStringList, routes);
    // joinSharedTails edits the parse in place, so the routes are read after the call.
    IsnadParse parse = splitIsnad(sanad);
    ::joinSharedTails(parse);
    QStringList got = routeNames(parse);
    // The expected strings were normalised with their commas in them, while the ones here were
    // joined after normalising. Dropping the comma and doubled spaces on both sides keeps the
    // comparison to the names and their order.
    for (QString &r : got)
        r.remove(QChar(0x060C)).replace(QStringLiteral("  "), QStringLiteral(" "));
    for (QString &r : routes)
        r.remove(QChar(0x060C)).replace(QStringLiteral("  "), QStringLiteral(" "));
    QCOMPARE(got, routes);
}

void TestChainContext::bareNameByHabit_data()
{
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QList<qint64>>("ids");

    // This row and the next differ in the man who opens the chain and in nothing else, yet the
    // bare Sufyan becomes 2445 here and 2451 there, with Mansur as teacher in both.
    QTest::newRow("Abu Nu'aym's Sufyan is al-Thawri")
        << QStringLiteral("حَدَّثَنَا أَبُو نُعَيْمٍ، حَدَّثَنَا سُفْيَانُ، عَنْ مَنْصُورٍ")
        << QList<qint64>{5401, 2445, 6908};
    QTest::newRow("al-Humaydi's Sufyan is Ibn Uyayna")
        << QStringLiteral("حَدَّثَنَا الْحُمَيْدِيُّ، حَدَّثَنَا سُفْيَانُ، عَنْ مَنْصُورٍ")
        << QList<qint64>{3320, 2451, 6908};
    // The two Hammads have equal lists, so Affan decides for 1499. For Thabit the lists would
    // mislead: 822 has a Hammad among his students and 810 has none, and still 810 is expected.
    QTest::newRow("Affan's Hammad from Thabit is Ibn Salama, Thabit al-Bunani")
        << QStringLiteral("حَدَّثَنَا عَفَّانُ، حَدَّثَنَا حَمَّادٌ، أَخْبَرَنَا ثَابِتٌ") << QList<qint64>{4625, 1499, 810};
    // Yazid b. Zuray' (7713) bears the same kunya and even lists Musaddad as a student, while 5841
    // lists nobody, so the expected id cannot come from the lists.
    QTest::newRow("Abu Mu'awiya is Muhammad b. Khazim, whoever else bears the kunya")
        << QStringLiteral("حَدَّثَنَا مُسَدَّدٌ، حَدَّثَنَا أَبُو مُعَاوِيَةَ") << QList<qint64>{6598, 5841};
    // Abu Nu'aym's bare Sufyan is 2445, but the full name points to 2451 and takes precedence.
    QTest::newRow("named in full, the habit does not override")
        << QStringLiteral("حَدَّثَنَا أَبُو نُعَيْمٍ، حَدَّثَنَا سُفْيَانُ بْنُ عُيَيْنَةَ") << QList<qint64>{5401, 2451};
}

void TestChainContext::bareNameByHabit()
{
    QFETCH(QString, sanad);
    QFETCH(QList<qint64>, ids);
    const NarratorLinker linker(m_catalog);
    const QList<QList<qint64>> linked = linker.link(splitIsnad(sanad), Collection::Bukhari);
    // These sanads have a single route, and the linker returns one list of ids per route.
    QCOMPARE(linked.size(), 1);
    QCOMPARE(linked.first(), ids);
}

void TestChainContext::borrowsReferredTail()
{
    const NarratorLinker linker(m_catalog);
    // Returns the parse together with its ids, because borrowReferredTail needs both and has to
    // keep them in step.
    const auto linked = [&](const QString &sanad) {
        std::pair<IsnadParse, QList<QList<qint64>>> out{splitIsnad(sanad), {}};
        out.second = linker.link(out.first, Collection::Muslim);
        return out;
    };
    // Muslim 1121: the riwaya of Hammad b. Zayd, then Abu Mu'awiya's "بهذا الإسناد".
    const auto referred = linked(QStringLiteral("وَحَدَّثَنَا أَبُو الرَّبِيعِ الزَّهْرَانِيُّ، حَدَّثَنَا حَمَّادُ بْنُ زَيْدٍ، "
                                                "حَدَّثَنَا هِشَامُ بْنُ عُرْوَةَ، عَنْ عُرْوَةَ، عَنْ عَائِشَةَ"));
    QCOMPARE(referred.second, (QList<QList<qint64>>{{2556, 1498, 7302, 4561, 8633}}));
    // Not const, unlike the riwaya before it: the borrowed men are added to this parse and to
    // these ids.
    auto [parse, ids] =
        linked(QStringLiteral("وَحَدَّثَنَاهُ يَحْيَى بْنُ يَحْيَى، أَخْبَرَنَا أَبُو مُعَاوِيَةَ، عَنْ هِشَامٍ، بِهَذَا الإِسْنَادِ"));
    // The two chains meet at Hisham (7302). What follows him in the earlier riwaya, 4561 and 8633,
    // is appended here, so three men become five. The bare name Hisham also fits 7299 in the
    // catalog, yet the result must hold 7302.
    QVERIFY(borrowReferredTail(parse, ids, Collection::Muslim, referred.first, referred.second,
                               linker));
    QCOMPARE(ids, (QList<QList<qint64>>{{7668, 5841, 7302, 4561, 8633}}));
    QCOMPARE(parse.routes.first().mentions.size(), 5);
    // Hisham stands in this chain's own text, so he is not marked; the mark begins with the first
    // man taken over.
    QVERIFY(!parse.routes.first().mentions.at(2).borrowed);
    QVERIFY(parse.routes.first().mentions.at(3).borrowed);

    // A chain with no back-reference borrows nothing; nor does a man the riwaya before lacks.
    auto [plain, plainIds] = linked(QStringLiteral("حَدَّثَنَا يَحْيَى بْنُ يَحْيَى، أَخْبَرَنَا أَبُو مُعَاوِيَةَ"));
    QVERIFY(!borrowReferredTail(plain, plainIds, Collection::Muslim, referred.first,
                                referred.second, linker));
    // This one does refer back, but neither Musaddad (6598) nor Waki' (7414) occurs in the earlier
    // riwaya, so there is no point at which its tail could be attached.
    auto [other, otherIds] = linked(QStringLiteral("حَدَّثَنَا مُسَدَّدٌ، حَدَّثَنَا وَكِيعٌ، بِهَذَا الإِسْنَادِ"));
    QVERIFY(!borrowReferredTail(other, otherIds, Collection::Muslim, referred.first,
                                referred.second, linker));
    // A refused borrow leaves the parse as it was, with the two men named in the text.
    QCOMPARE(other.routes.first().mentions.size(), 2);
}

void TestChainContext::keepsOnlyToldCompanions_data()
{
    QTest::addColumn<QString>("matn");
    QTest::addColumn<QList<qint64>>("ids");

    // Urwa (4561) closes the sanad and lists A'isha among his teachers, and she is a companion in
    // the catalog, so she is kept as a fourth link.
    QTest::newRow("a companion heard by the man before")
        << QStringLiteral("قَالَتْ عَائِشَةُ خَسَفَتِ الشَّمْسُ") << QList<qint64>{7414, 7302, 4561, 8633};
    // Waki' is found in the matn and is in the catalog, but he is no companion, so the mention is
    // dropped again.
    QTest::newRow("not a companion")
        << QStringLiteral("قَالَ وَكِيعٌ كَذَا") << QList<qint64>{7414, 7302, 4561};
    QTest::newRow("no one told of")
        << QStringLiteral("خَسَفَتِ الشَّمْسُ") << QList<qint64>{7414, 7302, 4561};
}

void TestChainContext::keepsOnlyToldCompanions()
{
    QFETCH(QString, matn);
    QFETCH(QList<qint64>, ids);
    const NarratorLinker linker(m_catalog);
    IsnadParse parse = splitIsnad(QStringLiteral("حَدَّثَنَا وَكِيعُ بْنُ الْجَرَّاحِ، عَنْ هِشَامِ بْنِ عُرْوَةَ، عَنْ عُرْوَةَ"));
    // The mention is added before linking so that the linker gives it an id like the others;
    // settleLinks then decides, knowing who he is, whether he stays.
    if (const std::optional<IsnadMention> told = ::narrativeMention(matn))
        appendNarrative(parse, *told);
    QList<QList<qint64>> linked = linker.link(parse, Collection::Bukhari);
    settleLinks(parse, linked, linker);
    QCOMPARE(linked, QList<QList<qint64>>{ids});
    // A dropped man must leave the parse as well as the ids, otherwise the positions in the two
    // would no longer match.
    QCOMPARE(parse.routes.first().mentions.size(), ids.size());
}

void TestChainContext::dropsManToldOfAfterCompanion_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QList<qint64>>("ids");

    // The first three ids come from the fixed opening of the sanad in the test below, so each
    // row's list starts with them and the tail supplies the rest.
    const QList<qint64> toAisha{7414, 7302, 4561, 8633};
    // After A'isha, a companion, "that Hamza" with no verb of telling makes him the subject of the
    // report, so the chain ends with her.
    QTest::newRow("a companion the report is about")
        << QStringLiteral("عَنْ عَائِشَةَ، - رضى الله عنها - أَنَّ حَمْزَةَ بْنَ عَمْرٍو") << toAisha;
    // The same two people joined by "from" form a link, so Hamza stays.
    QTest::newRow("a companion heard from a companion")
        << QStringLiteral("عَنْ عَائِشَةَ، عَنْ حَمْزَةَ بْنِ عَمْرٍو")
        << QList<qint64>{7414, 7302, 4561, 8633, 1529};
    // Differs from the first row by the verb "informed him", which makes Hamza the one who told
    // it.
    QTest::newRow("a companion who told it") << QStringLiteral("عَنْ عَائِشَةَ، أَنَّ حَمْزَةَ بْنَ عَمْرٍو، أَخْبَرَهُ")
                                             << QList<qint64>{7414, 7302, 4561, 8633, 1529};
    // The words "that A'isha" follow a companion here too, but the biography given to 6512 says
    // that most of what he narrates is from companions, so she is kept.
    QTest::newRow("a companion a young companion heard")
        << QStringLiteral("عَنْ مَحْمُودِ بْنِ الرَّبِيعِ، أَنَّ عَائِشَةَ، - رضى الله عنها - قَالَتْ")
        << QList<qint64>{7414, 7302, 4561, 6512, 8633};
    // Safiyya (8640) has A'isha in her list of teachers, and that is enough to read her as a
    // source.
    QTest::newRow("a companion the teller's teachers list")
        << QStringLiteral("عَنْ صَفِيَّةَ بِنْتِ شَيْبَةَ، أَنَّ عَائِشَةَ، - رضى الله عنها - قَالَتْ")
        << QList<qint64>{7414, 7302, 4561, 8640, 8633};
    // Joined by "and" before the dual "they both said", the two told it together, so Hamza is not
    // taken for a man the report is about.
    QTest::newRow("companions side by side") << QStringLiteral("أَنَّ عَائِشَةَ، وَحَمْزَةَ بْنَ عَمْرٍو، قَالاَ")
                                             << QList<qint64>{7414, 7302, 4561, 8633, 1529};
    // Urwa is not a companion in this catalog, so the man named after him with "that" is his
    // source and stays.
    QTest::newRow("after a successor the man is a link")
        << QStringLiteral("أَنَّ عَائِشَةَ، - رضى الله عنها - قَالَتْ") << toAisha;
}

void TestChainContext::dropsManToldOfAfterCompanion()
{
    QFETCH(QString, tail);
    QFETCH(QList<qint64>, ids);
    const NarratorLinker linker(m_catalog);
    // The opening ends with a comma and a space, so the tail starts a new link after Urwa.
    IsnadParse parse =
        splitIsnad(QStringLiteral("حَدَّثَنَا وَكِيعُ بْنُ الْجَرَّاحِ، عَنْ هِشَامِ بْنِ عُرْوَةَ، عَنْ عُرْوَةَ، ") + tail);
    QList<QList<qint64>> linked = linker.link(parse, Collection::Muslim);
    settleLinks(parse, linked, linker);
    QCOMPARE(linked, QList<QList<qint64>>{ids});
}

QTEST_GUILESS_MAIN(TestChainContext)
#include "tst_chain_context.moc"
