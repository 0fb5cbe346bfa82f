/*
 * Checks the two steps from a written word to its lexicon root. stripArabicClitics removes
 * attached particles and pronouns from a folded word, and likelyArabicRoots returns a ranked list
 * of three-letter guesses. Both expect text that has been through normalizeArabic, so expected
 * stems and roots are in folded spelling. A root often cannot be settled from spelling alone, so
 * the tests ask for a good rank, not for one answer.
 */
#include "core/arabic_norm.h"
#include "core/arabic_roots.h"

#include <QTest>

// Reading a word of a hadith back to the form a lexicon files it under.
class TestArabicRoots : public QObject
{
    Q_OBJECT
private slots:
    void clitics_data();
    void clitics();
    void roots_data();
    void roots();
    void notAWord();
};

void TestArabicRoots::clitics_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("stem");
    QTest::newRow("preposition and article") << u"بالنيات"_qs << u"نيات"_qs;
    QTest::newRow("conjunction, preposition, article") << u"وبالسكينة"_qs << u"سكينه"_qs;
    QTest::newRow("lam of the article") << u"للناس"_qs << u"ناس"_qs;
    QTest::newRow("pronoun") << u"هجرته"_qs << u"هجرت"_qs;
    QTest::newRow("two-letter pronoun, longest first") << u"يصيبها"_qs << u"يصيب"_qs;
    // Without و three letters remain, and taking ه as well would leave two, so it stays. ولد below
    // keeps its و for the same reason.
    QTest::newRow("conjunction, then too short to lose ه") << u"ويده"_qs << u"يده"_qs;
    QTest::newRow("preposition before a long word") << u"بنواصيها"_qs << u"نواصي"_qs;
    // The first letter could be read as the preposition ل, but here it belongs to the word; only
    // the pronoun ه is removed.
    QTest::newRow("a root's own lam stays") << u"لسانه"_qs << u"لسان"_qs;
    QTest::newRow("too short to lose a letter") << u"ولد"_qs << u"ولد"_qs;
    // A noun with the article takes no attached pronoun, so the final ه is part of the word, as it
    // is when it comes from a folded ة.
    QTest::newRow("no article pronoun") << u"الكتابه"_qs << u"كتابه"_qs;
}

void TestArabicRoots::clitics()
{
    QFETCH(QString, word);
    QFETCH(QString, stem);
    QCOMPARE(stripArabicClitics(normalizeArabic(word)), stem);
}

void TestArabicRoots::roots_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("within"); // the root is among this many first guesses
    QTest::newRow("sound root, pronoun") << u"هجرته"_qs << u"هجر"_qs << 1;
    QTest::newRow("mim of the pattern") << u"مطهرة"_qs << u"طهر"_qs << 1;
    QTest::newRow("long vowel inside") << u"الطهور"_qs << u"طهر"_qs << 1;
    QTest::newRow("two long vowels") << u"بالنواجذ"_qs << u"نجذ"_qs << 3;
    // Two changes are needed here: the ending ات goes and a و missing from the spelling is put
    // back. That leaves many candidates, hence the wide limit of 8.
    QTest::newRow("feminine plural, weak root") << u"بالنيات"_qs << u"نوي"_qs << 8;
    QTest::newRow("hollow verb") << u"يصيبها"_qs << u"صوب"_qs << 3;
    // The doubled letter is written once in the word, so the guess has to repeat it.
    QTest::newRow("doubled root") << u"غشنا"_qs << u"غشش"_qs << 3;
    // Folding turns أ into a bare alif, so the expected root ends in ا.
    QTest::newRow("hamzated root") << u"الكمأة"_qs << u"كما"_qs << 1;
    QTest::newRow("verb of the tafaaul pattern") << u"يتطاولون"_qs << u"طول"_qs << 1;
    QTest::newRow("defective root") << u"يستنجي"_qs << u"نجو"_qs << 3;
    QTest::newRow("faaal pattern") << u"لسانه"_qs << u"لسن"_qs << 1;
    QTest::newRow("iftiaal") << u"اجتمعوا"_qs << u"جمع"_qs << 1;
    QTest::newRow("weak middle, ta marbuta") << u"ويده"_qs << u"يدي"_qs << 6;
}

void TestArabicRoots::roots()
{
    QFETCH(QString, word);
    QFETCH(QString, root);
    QFETCH(int, within);
    const QStringList guesses = likelyArabicRoots(normalizeArabic(word));
    const qsizetype at = guesses.indexOf(root);
    // indexOf gives -1 when the root is missing, so both bounds are checked. On failure the whole
    // guess list is printed.
    QVERIFY2(at >= 0 && at < within, qPrintable(guesses.join(u' ')));
    for (const QString &g : guesses)
        QCOMPARE(g.size(), 3);
}

void TestArabicRoots::notAWord()
{
    QVERIFY(likelyArabicRoots(QString()).isEmpty());
    QVERIFY(likelyArabicRoots(u"2001"_qs).isEmpty());
    // A word of three letters is its own first guess, even if it begins with a possible particle.
    QCOMPARE(likelyArabicRoots(u"ولد"_qs).first(), u"ولد"_qs);
    // The second argument caps the list; this word yields enough guesses to fill it.
    QCOMPARE(likelyArabicRoots(normalizeArabic(u"الكتابة"_qs), 10).size(), 10);
}

QTEST_APPLESS_MAIN(TestArabicRoots)
#include "tst_arabic_roots.moc"
