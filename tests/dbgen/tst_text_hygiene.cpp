// The clean-up of hadith texts: layout marks and punctuation go, every letter and vowel
// mark of the words stays. The cases are written as the LK corpus and the editions
// write them.

#include "hadith/text_hygiene.h"

#include <QTest>

// The slots with a data table each test one cleaning step, or the two space steps together, on
// short phrases. wholeRow() then runs them combined on a sanad and a matn and checks the tally.
// Rows whose expected text equals the input matter as much as the others: they mark where a step
// has to stop.
class TestTextHygiene : public QObject
{
    Q_OBJECT

private slots:
    void leading_data();
    void leading();
    void trailingCommas_data();
    void trailingCommas();
    void doubledCommas_data();
    void doubledCommas();
    void emptyQuotePairs_data();
    void emptyQuotePairs();
    void gluedWords_data();
    void gluedWords();
    void spaces_data();
    void spaces();
    void wholeRow();
};

namespace {

// The texts with "|" for the right-to-left mark the corpus writes around punctuation.
QString marked(const QString &text)
{
    // The mark is invisible in an editor, so the cases write "|" for it. No case can therefore
    // hold a real vertical bar.
    QString out = text;
    out.replace(u'|', QChar(0x200F));
    return out;
}

// The letters and vowel marks of a text, in order: what no fix may change.
QString lettersAndMarks(const QString &text)
{
    QString out;
    for (QChar c : text) {
        // Covers the Arabic letters, the vowel marks and the small alif above. The Arabic comma
        // (U+060C), spaces, Latin punctuation and direction marks fall outside, so two texts that
        // differ only in those compare equal.
        if (c.unicode() >= 0x0621 && c.unicode() <= 0x0670)
            out += c;
    }
    return out;
}

} // namespace

void TestTextHygiene::leading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Mark, stop, mark and the space after them go as one run; taking off a single sign would
    // leave the rest.
    QTest::newRow("marked full stop") << marked(u"|.| قَالَتْ عَائِشَةُ"_qs) << u"قَالَتْ عَائِشَةُ"_qs;
    QTest::newRow("direction mark") << marked(u"|لاَ تَقُومُ السَّاعَةُ"_qs) << u"لاَ تَقُومُ السَّاعَةُ"_qs;
    QTest::newRow("dash") << u"- أَنَّ رَسُولَ اللَّهِ"_qs << u"أَنَّ رَسُولَ اللَّهِ"_qs;
    QTest::newRow("en dash and mark") << marked(u"– |قَالَ"_qs) << u"قَالَ"_qs;
    // An opening quotation mark or brace is part of the text, so stripping stops at it.
    QTest::newRow("quotation kept") << u"«إِنَّمَا الأَعْمَالُ بِالنِّيَّاتِ»"_qs << u"«إِنَّمَا الأَعْمَالُ بِالنِّيَّاتِ»"_qs;
    QTest::newRow("verse kept") << u"{وَأَنْذِرْ عَشِيرَتَكَ}"_qs << u"{وَأَنْذِرْ عَشِيرَتَكَ}"_qs;
    QTest::newRow("clean") << u"حَدَّثَنَا"_qs << u"حَدَّثَنَا"_qs;
    // The run may reach the end of the text, and the result is then empty.
    QTest::newRow("nothing but marks") << marked(u"|.|"_qs) << QString();
}

void TestTextHygiene::leading()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(stripLeadingMarks(text), expected);
}

void TestTextHygiene::trailingCommas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Arabic comma") << u"عَنْ أَبِي هُرَيْرَةَ،"_qs << u"عَنْ أَبِي هُرَيْرَةَ"_qs;
    // The space before the commas goes with them, or the sanad would end in a blank.
    QTest::newRow("two and a space") << u"عَنْ عَائِشَةَ ،،"_qs << u"عَنْ عَائِشَةَ"_qs;
    // The comma is not the last character: a space and a direction mark follow, and they have to
    // be looked through to find it.
    QTest::newRow("comma before a mark") << marked(u"عَنْ أَنَسٍ، |"_qs) << u"عَنْ أَنَسٍ"_qs;
    QTest::newRow("inner commas kept")
        << u"حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا اللَّيْثُ"_qs << u"حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا اللَّيْثُ"_qs;
    // With a full stop at the end nothing is stripped, not even the space before it.
    QTest::newRow("full stop kept") << u"عَنْ أَنَسٍ ."_qs << u"عَنْ أَنَسٍ ."_qs;
}

void TestTextHygiene::trailingCommas()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(stripTrailingCommas(text), expected);
}

void TestTextHygiene::doubledCommas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("written twice")
        << u"سَهْلَ بْنَ سَعْدٍ السَّاعِدِيَّ،، وَسَأَلَهُ"_qs << u"سَهْلَ بْنَ سَعْدٍ السَّاعِدِيَّ، وَسَأَلَهُ"_qs;
    // The pair may have a space in it; one comma and one space remain.
    QTest::newRow("a space between") << u"عَنِ الْمُرْجِئَةِ، ، فَقَالَ"_qs << u"عَنِ الْمُرْجِئَةِ، فَقَالَ"_qs;
    // A single comma is drawn back to its word too, so this step changes more than doubled commas.
    QTest::newRow("a space before it") << u"عَنْ عَائِشَةَ ، أَنَّ"_qs << u"عَنْ عَائِشَةَ، أَنَّ"_qs;
    QTest::newRow("one kept") << u"حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا"_qs << u"حَدَّثَنَا قُتَيْبَةُ، حَدَّثَنَا"_qs;
    // Commas with a word between them are no pair, however close they stand.
    QTest::newRow("two sentences kept") << u"قَالَ، فَقَالَ، قَالَ"_qs << u"قَالَ، فَقَالَ، قَالَ"_qs;
}

void TestTextHygiene::doubledCommas()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(collapseDoubledCommas(text), expected);
}

void TestTextHygiene::emptyQuotePairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Two marks with nothing but a space between them go, and the spaces around them shrink to
    // one.
    QTest::newRow("lost quotes") << marked(u"قَالَ | | لاَ تَقُومُ"_qs) << u"قَالَ لاَ تَقُومُ"_qs;
    QTest::newRow("at the end") << marked(u"الْجَنَّةَ | |"_qs) << u"الْجَنَّةَ"_qs;
    // The marks enclose a stop here, so the pair is not empty and both marks stay.
    QTest::newRow("marked full stop kept")
        << marked(u"حَسَنٌ |.| قَالَ"_qs) << marked(u"حَسَنٌ |.| قَالَ"_qs);
    QTest::newRow("marked quotes kept")
        << marked(u"|\"| مِنْ كُلِّ شَهْرٍ |\"|"_qs) << marked(u"|\"| مِنْ كُلِّ شَهْرٍ |\"|"_qs);
}

void TestTextHygiene::emptyQuotePairs()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(dropEmptyQuotePairs(text), expected);
}

void TestTextHygiene::gluedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("qala rasul") << u"ثُمَّ قَالَرَسُولُ اللَّهِ"_qs << u"ثُمَّ قَالَ رَسُولُ اللَّهِ"_qs;
    QTest::newRow("anna rasul") << u"أَنَّرَسُولَ اللَّهِ"_qs << u"أَنَّ رَسُولَ اللَّهِ"_qs;
    QTest::newRow("bare name") << u"حَدَّثَنَا عبدالله بْنُ يُوسُفَ"_qs << u"حَدَّثَنَا عبد الله بْنُ يُوسُفَ"_qs;
    // The name has to be recognised with a comma attached, and the comma stays on it.
    QTest::newRow("punctuation after it") << u"عَنْ عُبَيْدِاللَّهِ،"_qs << u"عَنْ عُبَيْدِ اللَّهِ،"_qs;
    QTest::newRow("a real word kept") << u"فَيَخْرُجُ مِنْ بَيْنِكُمَا"_qs << u"فَيَخْرُجُ مِنْ بَيْنِكُمَا"_qs;
    QTest::newRow("vocative") << u"ياأبا هُرَيْرَةَ"_qs << u"يا أبا هُرَيْرَةَ"_qs;
    // A word ending in tanwin with the next written against it, as in the Riyad printings.
    QTest::newRow("tanwin before its alif") << u"نُزُلاًكُلَّمَا"_qs << u"نُزُلاً كُلَّمَا"_qs;
    QTest::newRow("tanwin, short word after") << u"لَبَناًفي ضَرْعِهَا"_qs << u"لَبَناً في ضَرْعِهَا"_qs;
    // The waw carries the tanwin itself, so the word is over. In عَمْرٍو the tanwin stands before
    // the waw, which still belongs to the word, and nothing is split.
    QTest::newRow("tanwin after the waw of Amr") << u"عَمروٍجَرير"_qs << u"عَمروٍ جَرير"_qs;
    // One token holds two joins, so the search has to go on after the first split: one token
    // becomes three words.
    QTest::newRow("two in one token") << u"عَبَّاسٍمَعْرُوشَاتٍمَا"_qs << u"عَبَّاسٍ مَعْرُوشَاتٍ مَا"_qs;
    QTest::newRow("tanwin ending a word kept") << u"عَمْرٍو بِمِنًى شَيْئًا"_qs << u"عَمْرٍو بِمِنًى شَيْئًا"_qs;
    // Tanwin normally ends a word, but here it sits inside one, and a split would tear that word
    // apart.
    QTest::newRow("tanwin slipped onto a short vowel kept")
        << u"قُبًضَ عِلْمٍنَا الجَاهٍلُ"_qs << u"قُبًضَ عِلْمٍنَا الجَاهٍلُ"_qs;
    // With no alif beside it, a fathatan inside a word is no sign of an ending.
    QTest::newRow("fathatan with no alif kept") << u"مِيتةً جَاهِلًيَّةً"_qs << u"مِيتةً جَاهِلًيَّةً"_qs;
    QTest::newRow("tanwin beside a vowel kept") << u"آخِرِ الزًَّمَان"_qs << u"آخِرِ الزًَّمَان"_qs;
    // The fathatan comes before the alif, so the split has to wait for the alif; right after the
    // mark it would carry the alif over to the next word.
    QTest::newRow("fathatan before its alif") << u"فَغَدًالِلْيَهُودِ"_qs << u"فَغَدًا لِلْيَهُودِ"_qs;
}

void TestTextHygiene::gluedWords()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Collects the joined forms that were split, with a count for each.
    QMap<QString, int> forms;
    const QString got = splitGluedWords(text, &forms);
    QCOMPARE(got, expected);
    // Splitting may add spaces and nothing else.
    QCOMPARE(lettersAndMarks(got), lettersAndMarks(text));
    // The forms are empty exactly when the text is unchanged, so no split goes unreported and no
    // report comes without a split.
    QCOMPARE(forms.isEmpty(), got == text);
}

void TestTextHygiene::spaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The space goes after the closing mark, not straight after the stop, so the stop stays
    // enclosed by its marks.
    QTest::newRow("marked full stop")
        << marked(u"يُسْقَوْنَ|.|قَالَ أَبُو قِلاَبَةَ"_qs) << marked(u"يُسْقَوْنَ|.| قَالَ أَبُو قِلاَبَةَ"_qs);
    QTest::newRow("bare full stop") << u"إِيَّاهُ.وَقَالَ"_qs << u"إِيَّاهُ. وَقَالَ"_qs;
    QTest::newRow("comma in a chain")
        << u"عَنِ الأَعْمَشِ،عَنْ أَبِي صَالِحٍ"_qs << u"عَنِ الأَعْمَشِ، عَنْ أَبِي صَالِحٍ"_qs;
    // Brace, stop and marks form one run and get a single space at its end.
    QTest::newRow("after a closing brace")
        << marked(u"أَلِيمٌ|}||.|ثُمَّ"_qs) << marked(u"أَلِيمٌ|}||.| ثُمَّ"_qs);
    QTest::newRow("closing a verse")
        << marked(u"بِعَهْدِ اللَّهِ |}|قَالَ سُلَيْمَانُ"_qs) << marked(u"بِعَهْدِ اللَّهِ |}| قَالَ سُلَيْمَانُ"_qs);
    // An opening brace gets no space, as it belongs with the word after it.
    QTest::newRow("opening bracket kept") << u"وَ{يَا أَهْلَ الْكِتَابِ}"_qs << u"وَ{يَا أَهْلَ الْكِتَابِ}"_qs;
    QTest::newRow("colon") << marked(u"وَقَالَ |:|غَدْوَةٌ"_qs) << marked(u"وَقَالَ |:| غَدْوَةٌ"_qs);
    // A stop or an Arabic comma between digits is part of the figure.
    QTest::newRow("figures kept") << u"قَالَ 3.5 وَ 2،5"_qs << u"قَالَ 3.5 وَ 2،5"_qs;
    QTest::newRow("verse reference kept")
        << u"{يَا أَيُّهَا} [البقرة: 104]"_qs << u"{يَا أَيُّهَا} [البقرة: 104]"_qs;
    // The mark is all that separates two words here, so it becomes a space; simply dropping it
    // would join them.
    QTest::newRow("mark for a space")
        << QString(u"إِلاَّ"_qs + QChar(0x200E) + u"عَيْشُ"_qs) << u"إِلاَّ عَيْشُ"_qs;
    QTest::newRow("quote marks kept") << marked(u"قَالَ |لاَ تَقُومُ|"_qs) << marked(u"قَالَ |لاَ تَقُومُ|"_qs);
}

void TestTextHygiene::spaces()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Stops first, then marks; the expected texts are the result of both steps in this order.
    const QString got = spaceForDirectionMarks(spaceAfterStops(text));
    QCOMPARE(got, expected);
    QCOMPARE(lettersAndMarks(got), lettersAndMarks(text));
}

void TestTextHygiene::wholeRow()
{
    QString sanad = marked(u"| حَدَّثَنَا قُتَيْبَةُ، عَنْ عبدالله بْنِ عُمَرَ،"_qs);
    QString matn = marked(u"|.| قَالَرَسُولُ اللَّهِ | | لاَ تَقُومُ السَّاعَةُ"_qs);
    // Taken before the call, since cleanHadithText() changes both strings in place.
    const QString letters = lettersAndMarks(sanad + matn);
    HygieneTally tally;
    cleanHadithText(sanad, matn, tally);
    QCOMPARE(sanad, u"حَدَّثَنَا قُتَيْبَةُ، عَنْ عبد الله بْنِ عُمَرَ"_qs);
    QCOMPARE(matn, u"قَالَ رَسُولُ اللَّهِ لاَ تَقُومُ السَّاعَةُ"_qs);
    QCOMPARE(lettersAndMarks(sanad + matn), letters);
    QCOMPARE(tally.rows, 1);
    // The tally counts rows, not fixes: the sanad and the matn both begin with a mark, yet this is
    // 1. In the same way two words were split, but gluedWords is 1, while gluedForms lists both
    // forms.
    QCOMPARE(tally.leadingMarks, 1);
    QCOMPARE(tally.trailingCommas, 1);
    QCOMPARE(tally.emptyQuotePairs, 1);
    QCOMPARE(tally.gluedWords, 1);
    QCOMPARE(tally.gluedForms.size(), 2);

    // A clean row is left as it is and not counted.
    HygieneTally none;
    QString s = u"حَدَّثَنَا مُسَدَّدٌ"_qs, m = u"«يَسِّرُوا وَلاَ تُعَسِّرُوا»"_qs;
    cleanHadithText(s, m, none);
    QCOMPARE(none.rows, 0);
}

// No application object is created; the steps work on strings alone.
QTEST_APPLESS_MAIN(TestTextHygiene)
#include "tst_text_hygiene.moc"
