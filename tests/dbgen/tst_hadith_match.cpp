// Matching the hadith sources: text similarity, pairing corpus rows with an edition's
// numbered entries, and cutting a text into isnad and matn.

#include "hadith/hadith_pairing.h"
#include "hadith/hadith_splitter.h"
#include "hadith/text_match.h"

#include <QTest>

// Checks the functions that match two sources of hadith texts and cut each text into chain and
// matn, on small inputs held in the code. The first four slots draw on the kTexts sentences: they
// compare texts by sketch and shingle set, align two lists in order, then pair rows with entries
// and assemble the result. The later slots take voweled texts from their _data slots and check
// where the chain ends, either found from the text alone or placed with the help of a given chain,
// and how a name cut in two is joined again. The slots share no state besides those constant
// sentences, so their order does not matter.
class TestHadithMatch : public QObject
{
    Q_OBJECT

private slots:
    void similarity();
    void alignment();
    void pairing();
    void rowsSplittingOneEntry();
    void split_data();
    void split();
    void cutAfterGivenIsnad_data();
    void cutAfterGivenIsnad();
    void mendCutName_data();
    void mendCutName();
    void tashkil();
};

namespace {

// Distinct sentences, long enough to be told apart.
const QStringList kTexts = {
    QStringLiteral(
        "حدثنا قتيبة حدثنا الليث عن نافع عن ابن عمر ان رسول الله نهى عن بيع الثمر حتى يبدو صلاحه"),
    QStringLiteral("حدثنا مسدد حدثنا يحيى عن شعبة عن قتادة عن انس قال قال النبي يسروا ولا تعسروا "
                   "وبشروا ولا تنفروا"),
    QStringLiteral("قال ابو عبد الله الفطرة الدين والخلق الخلاق"),
    QStringLiteral("حدثنا ابو اليمان اخبرنا شعيب عن الزهري قال اخبرني عروة ان عائشة قالت كان يصلي "
                   "من الليل احدى عشرة ركعة"),
    QStringLiteral("حدثنا موسى بن اسماعيل حدثنا همام عن قتادة عن عكرمة قال صليت خلف شيخ بمكة فكبر "
                   "ثنتين وعشرين تكبيرة"),
    QStringLiteral("حدثنا عبدان اخبرنا عبد الله اخبرنا يونس عن الزهري قال حدثني سالم ان اباه قال "
                   "سمعت عمر يحلف بابيه"),
    QStringLiteral("حدثنا سليمان بن حرب حدثنا حماد عن ايوب عن محمد قال كنا عند ابي هريرة وعليه "
                   "ثوبان ممشقان من كتان"),
};

} // namespace

// The levels build on each other: matchKey() evens out spelling, a sketch gives a quick symmetric
// comparison, and containment() tells whether one text lies inside another.
void TestHadithMatch::similarity()
{
    // The two spellings differ in vowel signs, hamza, punctuation and the space in عبد الله. All
    // of that must vanish in the key, so the sketches are equal and the similarity is exactly 1.0.
    const QString voweled = QStringLiteral("حَدَّثَنَا عَبْدُ اللَّهِ بْنُ يُوسُفَ، قَالَ: أَخْبَرَنَا مَالِكٌ، عَنْ نَافِعٍ");
    const QString bare = QStringLiteral("حدثنا عبدالله بن يوسف قال اخبرنا مالك عن نافع");
    QCOMPARE(matchKey(voweled), matchKey(bare));
    QCOMPARE(sketchSimilarity(makeSketch(voweled), makeSketch(bare)), 1.0);
    // 0.25 is also the threshold that alignment() passes to alignInOrder(), so unrelated sentences
    // have to stay below it or they would be paired.
    QVERIFY(sketchSimilarity(makeSketch(kTexts.at(0)), makeSketch(kTexts.at(1))) < 0.25);
    // Two empty texts score 0, not 1, so that blank rows do not count as a perfect match.
    QCOMPARE(sketchSimilarity(makeSketch(QString()), makeSketch(QString())), 0.0);
    // A sketch has a fixed upper size, however long the text; three joined sentences must still
    // fit in it.
    QVERIFY(makeSketch(kTexts.at(0) + kTexts.at(1) + kTexts.at(2)).hashes.size() <=
            TextSketch::kSize);

    // Containment is directional. Sentence 1 lies wholly inside the joined text, so part in whole
    // is near 1, while whole in part is much lower because sentence 0 is absent from it. An empty
    // part gives 0 rather than a division by zero.
    const QList<quint32> part = shingleSet(kTexts.at(1));
    const QList<quint32> whole = shingleSet(kTexts.at(0) + QStringLiteral(" ") + kTexts.at(1));
    QVERIFY(containment(part, whole) > 0.9);
    QVERIFY(containment(whole, part) < 0.7);
    QCOMPARE(containment({}, whole), 0.0);
}

// alignInOrder() returns, for each item of the first list, the index of its partner in the second,
// or -1 when nothing reaches the threshold.
void TestHadithMatch::alignment()
{
    QList<TextSketch> a, b;
    for (int i : {0, 1, 3, 4})
        a.append(makeSketch(kTexts.at(i)));
    for (int i : {0, 2, 3, 5, 4})
        b.append(makeSketch(kTexts.at(i)));
    // List a holds sentences 0, 1, 3, 4 and b holds 0, 2, 3, 5, 4. Sentence 1 is missing from b
    // and gets -1; sentence 3 sits at index 2 and sentence 4 at index 4.
    QCOMPARE(alignInOrder(a, b, 0.25), (QList<qsizetype>{0, -1, 2, 4}));
    QCOMPARE(alignInOrder(a, {}, 0.25), (QList<qsizetype>{-1, -1, -1, -1}));
    // Partners never cross, even when a later pair would be closer.
    QList<TextSketch> swapped{makeSketch(kTexts.at(4)), makeSketch(kTexts.at(3))};
    // b.mid(2) is sentences 3, 5, 4, while swapped is 4, 3. Pairing both would need partners 2 and
    // then 0, which cross, so at least one has to stay unpaired.
    const QList<qsizetype> p = alignInOrder(swapped, b.mid(2), 0.25);
    QVERIFY(p.at(0) < 0 || p.at(1) < 0);
}

void TestHadithMatch::pairing()
{
    // Kitab 1: row 1 prints entries 1 and 2 (a remark) as one text. Kitab 2: the corpus lacks entry
    // 4, and its last row is not in the edition at all.
    const QStringList entries = {kTexts.at(0), kTexts.at(1), kTexts.at(2),
                                 kTexts.at(3), kTexts.at(4), kTexts.at(5)};
    // The first row repeats entry 0 with its opening voweled: mid(12) drops the two words حدثنا
    // قتيبة and their spaces, 5 + 1 + 5 + 1 characters, which the voweled form replaces.
    const QStringList rows = {QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، ") + kTexts.at(0).mid(12),
                              kTexts.at(1) + QStringLiteral(" ") + kTexts.at(2), kTexts.at(3),
                              kTexts.at(5), kTexts.at(6)};
    // The first list gives the kitab of each row, so its length must equal that of rows. Entries
    // carry no kitab of their own here.
    const Pairing p = pairRows({1, 1, 1, 2, 2}, rows, entries);
    // The two maps are not mirror images. Row 1 names entry 1 as its own, yet entries 1 and 2 both
    // point to row 1, since entry 2 was found inside that row's text. Row 4 and entry 4 have no
    // partner and hold -1.
    QCOMPARE(p.rowEntry, (QList<qsizetype>{0, 1, 3, 5, -1}));
    QCOMPARE(p.entryRow, (QList<qsizetype>{0, 1, 1, 2, -1, 3}));
    // Four rows were paired by alignment, rows 0 to 3, and one more entry, number 2, was found by
    // containment.
    QCOMPARE(p.aligned, 4);
    QCOMPARE(p.contained, 1);

    // The callback decides whether an entry without a row gets an item of its own. Returning true
    // adds {-1, 4}, placed between entries 3 and 5 to keep the edition's order. Entry 2 adds
    // nothing because row 1 already holds its text.
    const QList<Item> items = assemble(p, [](qsizetype) { return true; });
    QList<QPair<qsizetype, qsizetype>> got;
    for (const Item &it : items)
        got.append({it.row, it.entry});
    const QList<QPair<qsizetype, qsizetype>> want = {{0, 0},  {1, 1}, {2, 3},
                                                     {-1, 4}, {3, 5}, {4, -1}};
    QCOMPARE(got, want);
    // With the callback refusing, entry 4 drops out and the 6 items become 5, one per row; the
    // unmatched row 4 is still kept.
    QCOMPARE(assemble(p, [](qsizetype) { return false; }).size(), rows.size());
}

void TestHadithMatch::rowsSplittingOneEntry()
{
    // The corpus prints entry 1 as two rows (a remark after the hadith as a row of its own);
    // row 3 is in no entry. Whichever piece the alignment pairs, the other stands for the
    // same entry, not for the one before it.
    const QStringList entries = {kTexts.at(0), kTexts.at(3) + QStringLiteral(" ") + kTexts.at(4),
                                 kTexts.at(5)};
    const QStringList rows = {kTexts.at(0), kTexts.at(3), kTexts.at(4), kTexts.at(6), kTexts.at(5)};
    const Pairing p = pairRows({1, 1, 1, 1, 1}, rows, entries);
    // Rows 1 and 2 both name entry 1, row 3 has no entry, and row 4 still finds entry 2 after that
    // gap.
    QCOMPARE(p.rowEntry, (QList<qsizetype>{0, 1, 1, -1, 2}));
    // An entry can point to just one row, and either piece is acceptable, so the test does not fix
    // which.
    QCOMPARE(p.entryRow.at(1) == 1 || p.entryRow.at(1) == 2, true);
    // A piece never reaches into another kitab.
    const Pairing apart = pairRows({1, 1, 2, 2, 2}, rows, entries);
    // Now row 1 is in kitab 1 and row 2 in kitab 2, so they must not share an entry. The >= 0 test
    // lets both be -1, which is equal but not shared.
    QCOMPARE(apart.rowEntry.at(2) == apart.rowEntry.at(1) && apart.rowEntry.at(1) >= 0, false);
}

// The columns are the full text, the exact chain expected, and the words the matn must begin with.
// The comma that closes the chain stays with the chain, and the space after it belongs to neither
// part.
void TestHadithMatch::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QString>("matnStart");

    QTest::newRow("ends before the Prophet")
        << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا اللَّيْثُ، عَنْ نَافِعٍ، عَنِ ابْنِ عُمَرَ، عَنِ النَّبِيِّ صَلَّى اللهُ عَلَيْهِ "
                          "وَسَلَّمَ قَالَ: «لَا يَبِعْ»")
        << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا اللَّيْثُ، عَنْ نَافِعٍ، عَنِ ابْنِ عُمَرَ،")
        << QStringLiteral("عَنِ النَّبِيِّ");
    // The last قال is followed by the report itself rather than by another transmitter, so it
    // opens the matn.
    QTest::newRow("ends at the companion's words")
        << QStringLiteral("وَحَدَّثَنَا يَحْيَى بْنُ يَحْيَى، أَخْبَرَنَا هُشَيْمٌ، عَنْ أَبِي عُثْمَانَ، قَالَ: كَانَ عُمَرُ يَقُولُ")
        << QStringLiteral("وَحَدَّثَنَا يَحْيَى بْنُ يَحْيَى، أَخْبَرَنَا هُشَيْمٌ، عَنْ أَبِي عُثْمَانَ،")
        << QStringLiteral("قَالَ: كَانَ");
    // A say-word does not end the chain by itself. Both قال زهير: حدثنا and قال: سمعت lead on to
    // another link, so the cut falls later, at يقول.
    QTest::newRow("say-words inside the chain")
        << QStringLiteral("حَدَّثَنَا أَبُو بَكْرٍ، وَزُهَيْرٌ، قَالَ زُهَيْرٌ: حَدَّثَنَا وَكِيعٌ، عَنْ سُفْيَانَ، قَالَ: سَمِعْتُ حُذَيْفَةَ "
                          "يَقُولُ: نَامَ الرَّجُلُ")
        << QStringLiteral("حَدَّثَنَا أَبُو بَكْرٍ، وَزُهَيْرٌ، قَالَ زُهَيْرٌ: حَدَّثَنَا وَكِيعٌ، عَنْ سُفْيَانَ، قَالَ: سَمِعْتُ حُذَيْفَةَ")
        << QStringLiteral("يَقُولُ: نَامَ");
    QTest::newRow("names joined by wa")
        << QStringLiteral("حَدَّثَنَا أَبُو بَكْرِ بْنُ أَبِي شَيْبَةَ، وَهَارُونُ بْنُ عَبْدِ اللهِ، وَعَبْدُ بْنُ حُمَيْدٍ، قَالُوا: "
                          "حَدَّثَنَا أَبُو أُسَامَةَ، عَنْ هِشَامٍ، عَنْ أَبِيهِ، قَالَ: قَالَتْ لِي عَائِشَةُ")
        << QStringLiteral("حَدَّثَنَا أَبُو بَكْرِ بْنُ أَبِي شَيْبَةَ، وَهَارُونُ بْنُ عَبْدِ اللهِ، وَعَبْدُ بْنُ حُمَيْدٍ، قَالُوا: "
                          "حَدَّثَنَا أَبُو أُسَامَةَ، عَنْ هِشَامٍ، عَنْ أَبِيهِ،")
        << QStringLiteral("قَالَ: قَالَتْ");
    // This row and the next share a chain and differ in how much text follows it. The cut must
    // come out the same, so it may not depend on the length of the tail.
    QTest::newRow("no say-word: the name ends at its comma")
        << QStringLiteral("حَدَّثَنَا عَبْدُ اللهِ، عَنْ عَائِشَةَ، فِي قَوْلِهِ تَعَالَى وَمَا يُتْلَى عَلَيْكُمْ فِي الْكِتَابِ فِي "
                          "يَتَامَى النِّسَاءِ اللَّاتِي لَا تُؤْتُونَهُنَّ مَا كُتِبَ لَهُنَّ")
        << QStringLiteral("حَدَّثَنَا عَبْدُ اللهِ، عَنْ عَائِشَةَ،") << QStringLiteral("فِي قَوْلِهِ");
    QTest::newRow("short text after the last name")
        << QStringLiteral("حَدَّثَنَا عَبْدُ اللهِ، عَنْ عَائِشَةَ، فِي قَوْلِهِ تَعَالَى وَمَا يُتْلَى عَلَيْكُمْ")
        << QStringLiteral("حَدَّثَنَا عَبْدُ اللهِ، عَنْ عَائِشَةَ،") << QStringLiteral("فِي قَوْلِهِ");
    // The phrase بهذا الإسناد refers back to an earlier chain and so stays in the sanad; the note
    // after it becomes the matn.
    QTest::newRow("back-reference, then a note on the wording")
        << QStringLiteral(
               "وَحَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنِ الزُّهْرِيِّ، بِهَذَا الْإِسْنَادِ، وَلَيْسَ فِي حَدِيثِهِمَا أُعْرَى مِنْهَا")
        << QStringLiteral("وَحَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنِ الزُّهْرِيِّ، بِهَذَا الْإِسْنَادِ،")
        << QStringLiteral("وَلَيْسَ فِي");
    QTest::newRow("chain only")
        << QStringLiteral("وَحَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، بِهَذَا الْإِسْنَادِ مِثْلَهُ")
        << QStringLiteral("وَحَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، بِهَذَا الْإِسْنَادِ مِثْلَهُ") << QString();
    // The text opens with a say-word but names no transmission, so all of it is matn and the sanad
    // is empty.
    QTest::newRow("no chain") << QStringLiteral("قَالَ أَبُو عَبْدِ اللَّهِ: هَذَا أَصَحُّ") << QString()
                              << QStringLiteral("قَالَ أَبُو");
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestHadithMatch::split()
{
    QFETCH(QString, text);
    QFETCH(QString, sanad);
    QFETCH(QString, matnStart);
    const IsnadSplit s = splitIsnadMatn(text);
    QCOMPARE(s.sanad, sanad);
    QVERIFY2(s.matn.startsWith(matnStart), qPrintable(s.matn));
    // Every text starts with an empty prefix, so the check above proves nothing when matnStart is
    // empty. This one then requires the matn to be empty too, as in the "chain only" row.
    QCOMPARE(s.matn.isEmpty(), matnStart.isEmpty());
}

// A chain and matn from elsewhere serve as a guide to where to cut the full text. The expected
// parts are always taken from the full text, with its own punctuation and invisible direction
// marks, not from the guide.
void TestHadithMatch::cutAfterGivenIsnad_data()
{
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("isnad");
    QTest::addColumn<QString>("matn");
    QTest::addColumn<QString>("sanad"); // expected; a null text when the chain is not placed
    QTest::addColumn<QString>("expectedMatn");

    const QString full = QStringLiteral(
        "حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، أَنَّ ابْنَ عُمَرَ، قَالَ ‏ ‏ كَانَ يُصَلِّي مِنَ "
        "اللَّيْلِ‏.‏");
    QTest::newRow("prefix")
        << full << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، أَنَّ ابْنَ عُمَرَ، قَالَ")
        << QStringLiteral("كَانَ يُصَلِّي مِنَ اللَّيْلِ")
        << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، أَنَّ ابْنَ عُمَرَ، قَالَ")
        << QStringLiteral("‏ ‏ كَانَ يُصَلِّي مِنَ اللَّيْلِ‏.‏");
    // The guide's chain has no commas and stops before قال. The cut still lands after the comma
    // the full text has there, and قال goes to the matn, unlike in the row above.
    QTest::newRow("punctuation lost")
        << full << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ حَدَّثَنَا لَيْثٌ عَنْ نَافِعٍ أَنَّ ابْنَ عُمَرَ")
        << QStringLiteral("قَالَ كَانَ يُصَلِّي مِنَ اللَّيْلِ")
        << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، أَنَّ ابْنَ عُمَرَ،")
        << QStringLiteral(
               "قَالَ ‏ ‏ كَانَ يُصَلِّي مِنَ اللَّيْلِ‏.‏");
    // The guide has an extra قال before أن that the full text lacks. Placing the chain must
    // tolerate it, and the word must not appear in the result.
    QTest::newRow("a word added to the chain")
        << full << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، قَالَ أَنَّ ابْنَ عُمَرَ، قَالَ")
        << QStringLiteral("كَانَ يُصَلِّي مِنَ اللَّيْلِ‏.‏")
        << QStringLiteral("حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا لَيْثٌ، عَنْ نَافِعٍ، أَنَّ ابْنَ عُمَرَ، قَالَ")
        << QStringLiteral("‏ ‏ كَانَ يُصَلِّي مِنَ اللَّيْلِ‏.‏");
    QTest::newRow("no chain given") << full << QString() << QString() << QString("") << full;
    QTest::newRow("chain not in the text")
        << full << QStringLiteral("أَخْبَرَنَا مَالِكٌ عَنِ الزُّهْرِيِّ") << QString() << QString() << QString();
}

void TestHadithMatch::cutAfterGivenIsnad()
{
    QFETCH(QString, full);
    QFETCH(QString, isnad);
    QFETCH(QString, matn);
    QFETCH(QString, sanad);
    QFETCH(QString, expectedMatn);
    const qsizetype pos = isnadEnd(full, isnad, matn);
    // isNull() rather than isEmpty(), because an empty sanad is a valid result: with no chain
    // given, the whole text becomes matn. A null one marks a chain that could not be placed, which
    // isnadEnd() reports as -1 and which must not reach splitAt().
    if (sanad.isNull()) {
        QCOMPARE(pos, -1);
        return;
    }
    const IsnadSplit s = splitAt(full, pos);
    QCOMPARE(s.sanad, sanad);
    QCOMPARE(s.matn, expectedMatn);
}

// The first two rows move the rest of a name from the matn to the chain, up to and including its
// comma. The others must come back unchanged.
void TestHadithMatch::mendCutName_data()
{
    QTest::addColumn<QString>("sanad");
    QTest::addColumn<QString>("matn");
    QTest::addColumn<QString>("mendedSanad");
    QTest::addColumn<QString>("mendedMatn");

    QTest::newRow("kunya cut after عن") << u"عَنْ أَبِي"_qs << u"هُرَيْرَةَ، قَالَ قَالَ رَسُولُ اللَّهِ"_qs
                                        << u"عَنْ أَبِي هُرَيْرَةَ،"_qs << u"قَالَ قَالَ رَسُولُ اللَّهِ"_qs;
    // The moved part does not stop at الله: the name runs on through بن to عمر and its comma, and
    // the matn then starts at أن.
    QTest::newRow("a name goes on past its بن") << u"عَنْ عَبْدِ"_qs << u"اللَّهِ بْنِ عُمَرَ، أَنَّ النَّبِيَّ"_qs
                                                << u"عَنْ عَبْدِ اللَّهِ بْنِ عُمَرَ،"_qs << u"أَنَّ النَّبِيَّ"_qs;
    QTest::newRow("my father is a whole name")
        << u"حَدَّثَنَا هِشَامٌ، قَالَ أَخْبَرَنِي أَبِي"_qs << u"أَنَّ حَكِيمَ بْنَ حِزَامٍ"_qs
        << u"حَدَّثَنَا هِشَامٌ، قَالَ أَخْبَرَنِي أَبِي"_qs << u"أَنَّ حَكِيمَ بْنَ حِزَامٍ"_qs;
    // The chain ends in أبي as in the first row, but قال cannot continue a name, so nothing moves.
    QTest::newRow("a word that opens the matn stays")
        << u"عَنْ أَبِي"_qs << u"قَالَ كُنَّا"_qs << u"عَنْ أَبِي"_qs << u"قَالَ كُنَّا"_qs;
    QTest::newRow("the Prophet's kunya opens the matn")
        << u"قَالَ أَبُو"_qs << u"الْقَاسِمِ صلى الله عليه وسلم"_qs << u"قَالَ أَبُو"_qs
        << u"الْقَاسِمِ صلى الله عليه وسلم"_qs;
    // The comma shows that the name is already complete, so nothing is moved even though the matn
    // starts with بن.
    QTest::newRow("a whole name is left alone")
        << u"عَنْ أَبِي هُرَيْرَةَ،"_qs << u"بْنِ أَنَّ"_qs << u"عَنْ أَبِي هُرَيْرَةَ،"_qs << u"بْنِ أَنَّ"_qs;
}

void TestHadithMatch::mendCutName()
{
    QFETCH(QString, sanad);
    QFETCH(QString, matn);
    QFETCH(QString, mendedSanad);
    QFETCH(QString, mendedMatn);
    IsnadSplit s{sanad, matn};
    // The :: is needed because the slot of the same name hides the free function. It edits s in
    // place and returns whether it changed anything, so the expected result is true exactly when
    // the two sanad columns differ.
    QCOMPARE(::mendCutName(s), sanad != mendedSanad);
    QCOMPARE(s.sanad, mendedSanad);
    QCOMPARE(s.matn, mendedMatn);
}

void TestHadithMatch::tashkil()
{
    QVERIFY(hasTashkil(QStringLiteral("قَالَ")));
    // A tatweel is no vowel sign, so bare text that contains one must still count as unvoweled.
    QVERIFY(!hasTashkil(QStringLiteral("قال صلى الله عليه وسلم ـ")));
}

QTEST_GUILESS_MAIN(TestHadithMatch)
#include "tst_hadith_match.moc"
