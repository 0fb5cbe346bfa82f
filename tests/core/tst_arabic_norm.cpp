/*
 * Pins down the text folding that search relies on and the functions built around it.
 * normalizeArabic reduces text to bare folded letters, digits and single spaces; buildSafeFtsQuery
 * turns typed input into a full-text query of such words; buildHighlightedRuns splits the original
 * text into runs and marks those whose folded form matches the query. stripTashkil is the gentler
 * variant, which removes marks and tatweel but keeps letters and punctuation as written.
 * Highlighting must return the original text unchanged, since folding serves the comparison and
 * not the display.
 */
#include "core/arabic_norm.h"

#include <QTest>

class TestArabicNorm : public QObject
{
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void stripTashkil_data();
    void stripTashkil();
    void ftsQuery_data();
    void ftsQuery();
    void highlight_data();
    void highlight();
    void highlightKeepsText();
    void typedStyles();
};

void TestArabicNorm::normalize_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vocalised") << u"إِنَّمَا الأَعْمَالُ بِالنِّيَّاتِ"_qs << u"انما الاعمال بالنيات"_qs;
    QTest::newRow("punctuation and folding")
        << u"قَالَ: «الصَّلاةُ عَلَى وَقْتِهَا»"_qs << u"قال الصلاه علي وقتها"_qs;
    // Tatweel and hamza carriers are folded (ؤ to و, ٱ to ا), and final ى becomes ي, but a hamza
    // standing alone as in شيء stays.
    QTest::newRow("hamza, wasla, tatweel")
        << u"مسؤول شيء ٱلله عـــلى"_qs << u"مسوول شيء الله علي"_qs;
    // Arabic-Indic digits become ASCII digits. The Persian digits two rows below are separate code
    // points and are dropped, which leaves an empty string.
    QTest::newRow("latin dropped, indic digits") << u"حديث abc ١٢٣"_qs << u"حديث 123"_qs;
    QTest::newRow("only latin") << u"hello world"_qs << QString();
    QTest::newRow("only persian digits") << u"۱۲۳"_qs << QString();
    QTest::newRow("only punctuation") << u"«»،؟!"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("marks only") << u"\u064E\u0650\u0651"_qs << QString();
    // No-break, ideographic and zero-width no-break spaces count as white space too. The pair in
    // the middle becomes one plain space, and the ones at the ends are trimmed.
    QTest::newRow("ecma white space collapses")
        << u"\u2003قال\u00A0\u3000رسول\uFEFF"_qs << u"قال رسول"_qs;
    // Signs inside or after a word vanish without a gap; a space in their place would cut the word
    // in two.
    QTest::newRow("quranic sign inside a word") << u"الصّلوٰة\u06D6"_qs << u"الصلوه"_qs;
    // The emoji takes two UTF-16 units in a QString, yet it must leave exactly one space between
    // the words.
    QTest::newRow("astral character splits") << u"قال\U0001F600رسول"_qs << u"قال رسول"_qs;
    QTest::newRow("bare hamza stays") << u"ءامن"_qs << u"ءامن"_qs;
}

void TestArabicNorm::normalize()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(normalizeArabic(input), expected);
}

void TestArabicNorm::stripTashkil_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("marks and tatweel") << u"عَـــلَى"_qs << u"على"_qs;
    QTest::newRow("letters unfolded") << u"إِلَى «الصَّلاةِ»"_qs << u"إلى «الصلاة»"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TestArabicNorm::stripTashkil()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The leading :: is needed because inside the class the plain name finds the test slot.
    QCOMPARE(::stripTashkil(input), expected);
}

void TestArabicNorm::ftsQuery_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("prefix") << u"الأعمال بالنيات"_qs << true << u"الاعمال بالنيات*"_qs;
    QTest::newRow("whole words") << u"الأعمال بالنيات"_qs << false << u"الاعمال بالنيات"_qs;
    QTest::newRow("vocalised same query")
        << u"الأَعْمَالُ بِالنِّيَّاتِ"_qs << true << u"الاعمال بالنيات*"_qs;
    // A star needs at least two letters before it, so a single ب is searched as a whole word even
    // when prefix is true.
    QTest::newRow("one letter no star") << u"ب"_qs << true << u"ب"_qs;
    QTest::newRow("two letters star") << u"بس"_qs << true << u"بس*"_qs;
    // Nothing is left of Latin input after folding, so FTS keywords such as NEAR cannot reach the
    // query. The result is an empty string.
    QTest::newRow("fts syntax") << u"NEAR(a b)"_qs << true << QString();
    QTest::newRow("lone quote") << u"\""_qs << true << QString();
    // The star goes on the last word that survives: وسلم gets it, not the dropped OR or the
    // bracket.
    QTest::newRow("operators dropped")
        << u"صلى الله عليه وسلم ( OR )"_qs << true << u"صلي الله عليه وسلم*"_qs;
    // The typed quote only separates words, and the typed star is dropped before the function adds
    // its own.
    QTest::newRow("quote inside arabic") << u"قال\"رسول*"_qs << true << u"قال رسول*"_qs;
}

void TestArabicNorm::ftsQuery()
{
    QFETCH(QString, input);
    QFETCH(bool, prefix);
    QFETCH(QString, expected);
    QCOMPARE(buildSafeFtsQuery(input, prefix), expected);
}

using Runs = QList<HighlightRun>;
Q_DECLARE_METATYPE(HighlightRun)

void TestArabicNorm::highlight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Runs>("expected");
    const QString s = QStringLiteral(" ");
    QTest::newRow("whole word") << u"قال رسول الله"_qs << u"رسول"_qs
                                << Runs{{u"قال"_qs, false},
                                        {s, false},
                                        {u"رسول"_qs, true},
                                        {s, false},
                                        {u"الله"_qs, false}};
    QTest::newRow("beginning of last word")
        << u"قال رسول الله"_qs << u"رس"_qs
        << Runs{
               {u"قال"_qs, false}, {s, false}, {u"رسول"_qs, true}, {s, false}, {u"الله"_qs, false}};
    // The two-letter minimum for prefixes holds here as well: ر begins رسول but does not light it.
    // The text is still split into words and spaces.
    QTest::newRow("one letter highlights nothing") << u"قال رسول الله"_qs << u"ر"_qs
                                                   << Runs{{u"قال"_qs, false},
                                                           {s, false},
                                                           {u"رسول"_qs, false},
                                                           {s, false},
                                                           {u"الله"_qs, false}};
    // A match starts at the beginning of a word, so النيات does not light بالنيات. The comma
    // belongs to the run of the word it touches and is highlighted with it.
    QTest::newRow("marks, punctuation, equality") << u"إِنَّمَا بالنيات النِّيَّاتِ،"_qs << u"انما النيات"_qs
                                                  << Runs{{u"إِنَّمَا"_qs, true},
                                                          {s, false},
                                                          {u"بالنيات"_qs, false},
                                                          {s, false},
                                                          {u"النِّيَّاتِ،"_qs, true}};
    // صلا is not the last query word and must equal a whole word, so صلاتكم stays plain although
    // it begins with it. الصلاة matches because it folds to الصلاه.
    QTest::newRow("only the last query word is a prefix")
        << u"الصلاة صلاتكم"_qs << u"صلا الصلاه"_qs
        << Runs{{u"الصلاة"_qs, true}, {s, false}, {u"صلاتكم"_qs, false}};
    QTest::newRow("mixed white space is one run")
        << u"قال  \nرسول"_qs << u"قال"_qs
        << Runs{{u"قال"_qs, true}, {u"  \n"_qs, false}, {u"رسول"_qs, false}};
    QTest::newRow("punctuation word stays base")
        << u"قال : رسول"_qs << u"رسول"_qs
        << Runs{{u"قال"_qs, false}, {s, false}, {u":"_qs, false}, {s, false}, {u"رسول"_qs, true}};
    // The bracket splits the folded form into صلي and الله. One matching part is enough to light
    // the whole run, brackets included.
    QTest::newRow("bracketed pair splits into parts")
        << u"(صلى)الله"_qs << u"الله"_qs << Runs{{u"(صلى)الله"_qs, true}};
    // With no usable query word the text comes back as a single plain run, not cut at spaces.
    // Empty text gives no runs at all.
    QTest::newRow("empty query") << u"قال رسول"_qs << QString() << Runs{{u"قال رسول"_qs, false}};
    QTest::newRow("punctuation query")
        << u"قال رسول"_qs << u"،؟"_qs << Runs{{u"قال رسول"_qs, false}};
    QTest::newRow("empty text") << QString() << u"قال"_qs << Runs{};
    QTest::newRow("leading white space")
        << u" قال"_qs << u"قال"_qs << Runs{{s, false}, {u"قال"_qs, true}};
}

void TestArabicNorm::highlight()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(Runs, expected);
    QCOMPARE(buildHighlightedRuns(text, query), expected);
}

void TestArabicNorm::highlightKeepsText()
{
    const QString text = u"حَدَّثَنَا الْحُمَيْدِيُّ عَبْدُ اللَّهِ بْنُ الزُّبَيْرِ، قَالَ:\tحَدَّثَنَا سُفْيَانُ"_qs;
    QString joined;
    for (const HighlightRun &r : buildHighlightedRuns(text, u"حدثنا سفي"_qs))
        joined += r.text;
    QCOMPARE(joined, text);
}

void TestArabicNorm::typedStyles()
{
    // The last two arguments are the styles for plain and matching runs. The runs are قال, the
    // space and رسول, so index 2 is the match.
    const auto runs = buildHighlightedSpans(u"قال رسول"_qs, u"رسول"_qs, 1, 2);
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).style, 1);
    QCOMPARE(runs.at(2).style, 2);
}

QTEST_APPLESS_MAIN(TestArabicNorm)
#include "tst_arabic_norm.moc"
