#include "lexicon/lexicon_split.h"
#include "lexicon/lexicon_text.h"

#include <QFile>
#include <QTest>

namespace {

QString readFixture(const QString &name)
{
    QFile f(QStringLiteral(TESSARIN_FIXTURES_DIR "/lexicon/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// One line per entry, so that a wrong split shows as a readable diff.
QStringList describe(const QList<LexiconEntry> &entries)
{
    QStringList out;
    for (const LexiconEntry &e : entries) {
        const QString root = e.root.isNull() ? u"(none)"_qs : e.root;
        const QString definition = QString(e.definition).replace(QLatin1Char('\n'), u" ¶ "_qs);
        out.append(QStringList({e.letter, e.headword, root, definition}).join(u" | "_qs));
    }
    return out;
}

} // namespace

class TestLexiconParse : public QObject
{
    Q_OBJECT
private slots:
    void pagesDropFooterFootnotesAndAnchors();
    void inlineMarkup_data();
    void inlineMarkup();
    void letters_data();
    void letters();
    void nihayaEntries();
    void mukhtarEntries();
};

void TestLexiconParse::pagesDropFooterFootnotesAndAnchors()
{
    const QList<ShamelaPage> pages = splitShamelaPages(readFixture(u"nihaya_excerpt.txt"_qs));
    QCOMPARE(pages.size(), 4);
    QCOMPARE(pages.at(1).volume, 1);
    QCOMPARE(pages.at(1).page, 13);
    // The second page's footnotes hold a title span of their own; it must go with them.
    QCOMPARE(pages.at(1).lines,
             QStringList({u"<span class=\"title\">حرف الهمزة</span>"_qs,
                          u"<span class=\"title\">بَابُ الْهَمْزَةِ مَعَ الْبَاءِ</span>"_qs,
                          u"<span class=\"title\">(أَبَدَ)</span>"_qs,
                          u"[هـ] فِيهِ «إِنَّ لِهَذِهِ الْبَهَائِمِ أَوَابِدَ»  الْأَوَابِدُ: النُّفَّرُ."_qs,
                          u"وَمِنْهُ حَدِيثُ أُمِّ زَرْع «وَمِنْ كُلِّ آبِدَةٍ اثْنَتَيْنِ» تُرِيدُ"_qs}));
    for (const ShamelaPage &p : pages) {
        for (const QString &line : p.lines) {
            QVERIFY2(!line.contains(u"##COM##"_qs) && !line.contains(u"<a id"_qs) &&
                         !line.contains(u"footnote"_qs) && !line.contains(u"الهروى"_qs),
                     qPrintable(line));
        }
    }
}

void TestLexiconParse::inlineMarkup_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("verse separator unwrapped")
        << u"بَيْنَ جُلَاجِلٍ <span class=\"red\">...</span> وَبَيْنَ النَّقَا"_qs
        << u"بَيْنَ جُلَاجِلٍ ... وَبَيْنَ النَّقَا"_qs;
    QTest::newRow("misplaced title fragment unwrapped")
        << u"تَصْغِيرَهَا<span class=\"title\"> (شُفَيْ</span>هَةٌ)"_qs << u"تَصْغِيرَهَا (شُفَيْهَةٌ)"_qs;
    QTest::newRow("print page marker deleted")
        << u" <span class=\"title\">[ص: 12]</span>  (إِبِلَانِ) وَغَنَمَانِ"_qs << u"(إِبِلَانِ) وَغَنَمَانِ"_qs;
    QTest::newRow("footnote marker deleted, quotation kept")
        << u"حَدِيثُ مَالِكِ «1» «مَثَلُ المؤمِنِ» «  12 » ."_qs << u"حَدِيثُ مَالِكِ «مَثَلُ المؤمِنِ» ."_qs;
    QTest::newRow("quoted number kept when not alone") << u"«سنة 5 هـ»"_qs << u"«سنة 5 هـ»"_qs;
    QTest::newRow("quran reference kept") << u"{بِرِجْلِكَ} [ص: 42] ."_qs << u"{بِرِجْلِكَ} [ص: 42] ."_qs;
}

void TestLexiconParse::inlineMarkup()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(cleanInlineMarkup(line), expected);
}

void TestLexiconParse::letters_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("letter");
    QTest::newRow("alef with madda") << u"آخِيَّةٌ"_qs << u"أ"_qs;
    QTest::newRow("alef with hamza below") << u"إِبْلِيسُ"_qs << u"أ"_qs;
    QTest::newRow("bare alef") << u"ابْنٌ"_qs << u"أ"_qs;
    QTest::newRow("bare hamza") << u"ءَ"_qs << u"أ"_qs;
    QTest::newRow("ha with tatweel") << u"هـ ن ا"_qs << u"ه"_qs;
    QTest::newRow("plain letter") << u"ظَنَّ"_qs << u"ظ"_qs;
    QTest::newRow("not arabic") << u"(1)"_qs << QString();
}

void TestLexiconParse::letters()
{
    QFETCH(QString, word);
    QFETCH(QString, letter);
    QCOMPARE(lexiconLetterOf(word), letter);
}

void TestLexiconParse::nihayaEntries()
{
    const QList<LexiconEntry> entries =
        splitNihaya(splitShamelaPages(readFixture(u"nihaya_excerpt.txt"_qs)));
    // A sentence broken by a page is joined again, a finished one is not; the footnote's
    // "(أَبَرَ)" is no entry; the bare "(أَتَمَ)" is; the end-of-volume note is dropped.
    QCOMPARE(describe(entries),
             QStringList({u"أ | أَبَدَ | أبد | [هـ] فِيهِ «إِنَّ لِهَذِهِ الْبَهَائِمِ أَوَابِدَ» "
                          u"الْأَوَابِدُ: النُّفَّرُ. ¶ وَمِنْهُ حَدِيثُ أُمِّ زَرْع «وَمِنْ كُلِّ "
                          u"آبِدَةٍ اثْنَتَيْنِ» تُرِيدُ أَنْوَاعًا مِنَ الْوَحْشِ."_qs,
                          u"أ | أَتَى | أتى | (س) فِيهِ «خَيْرُ النِّسَاءِ» ... أَيْ أَفْضَلُهُنَّ."_qs,
                          u"أ | أَتَمَ | أتم | - فِيهِ ذِكْرُ «الْمَأْتَمِ» . ¶ وَفِي حَدِيثِ عُمَرَ "
                          u"«مَأْتَمٌ» ."_qs,
                          u"ب | بَأَرَ | بأر | (هـ) فِيهِ «أَنَّ رَجُلًا قَالَ» ."_qs}));
}

void TestLexiconParse::mukhtarEntries()
{
    const QList<LexiconEntry> entries =
        splitMukhtar(splitShamelaPages(readFixture(u"mukhtar_excerpt.txt"_qs)));
    // The preface and the talk on alef before the first root are left out; a word broken
    // before its vowel mark is joined; a root without its span and the cross-references
    // start entries; "أوهـ." merges with the entry after it; a verse holding "فِي" and a
    // "قُلْتُ:" line stay text; the letters come from the sections, so "الْبَخْتَرِيَّةُ"
    // files under ب; a cross-reference broken before its root is joined again.
    QCOMPARE(describe(entries), QStringList({u"أ | الْأَبَدُ | أبد | (الْأَبَدُ) الدَّهْرُ. ¶ وَ (الْأَبِيدُ) مِثْلُهُ. "
                                             u"وَ (الْأَوَابِدُ) الْوُحُوشُ. ¶ قُلْتُ: وَ (أَبَدَ) بِالْمَكَانِ أَقَامَ."_qs,
                                             u"أ | الْأَجِيجُ | أجج | (الْأَجِيجُ) تَلَهُّبُ النَّارِ."_qs,
                                             u"أ | إِبْلِيسُ | (none) | إِبْلِيسُ فِي ب ل س."_qs,
                                             u"أ | أوهـ | أوه | قَوْلُهُمْ (أَوْهِ) مِنْ كَذَا. ¶ فَتًى فَارِسِيٌّ فِي "
                                             u"سَرَاوِيلَ رَامِحُ"_qs,
                                             u"أ | أَهَّةٌ | (none) | أَهَّةٌ فِي أوهـ."_qs,
                                             u"ب | الْبَخْتَرِيَّةُ | (none) | الْبَخْتَرِيَّةُ فِي ب خ ت ر."_qs,
                                             u"ب | بَرَزَ | برز | (بَرَزَ) خَرَجَ."_qs,
                                             u"و | وِكَافٌ | (none) | وِكَافٌ فِي أك ف وَفِي وك ف."_qs}));
}

QTEST_GUILESS_MAIN(TestLexiconParse)
#include "tst_lexicon_parse.moc"
