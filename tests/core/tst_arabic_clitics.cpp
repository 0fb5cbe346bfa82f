/*
 * Checks how an Arabic word with attached particles is expanded into the forms it can be searched
 * by, and how those forms light up words in vocalised text. cliticForms is tried word by word,
 * cliticIndexText has to join the same forms into one string, and buildParticleHighlightedRuns has
 * to accept a query that matches one of them. The first two get words already folded (ه for ة),
 * while the highlighter gets raw text and a raw query.
 */
#include "core/arabic_clitics.h"

#include <QTest>

// Words with attached particles: the forms the second search stream indexes, and the
// highlight of a hit found through them.
class TestArabicClitics : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void indexText();
    void highlight_data();
    void highlight();
};

void TestArabicClitics::forms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("forms");
    QTest::newRow("و with the article")
        << u"والكلمه"_qs << QStringList{u"والكلمه"_qs, u"كلمه"_qs, u"الكلمه"_qs};
    QTest::newRow("ف with the article")
        << u"فالحياء"_qs << QStringList{u"فالحياء"_qs, u"حياء"_qs, u"الحياء"_qs};
    QTest::newRow("ب with the article")
        << u"بالنيات"_qs << QStringList{u"بالنيات"_qs, u"نيات"_qs, u"النيات"_qs};
    // After ل the article is written without its alif, so للناس has more readings than the other
    // rows: الناس needs the alif put back, while لناس is just the word with its first letter cut
    // off.
    QTest::newRow("ل with the article")
        << u"للناس"_qs << QStringList{u"للناس"_qs, u"ناس"_qs, u"الناس"_qs, u"لناس"_qs};
    QTest::newRow("conjunction then preposition")
        << u"وبالوالدين"_qs
        << QStringList{u"وبالوالدين"_qs, u"بالوالدين"_qs, u"والدين"_qs, u"الوالدين"_qs};
    QTest::newRow("ك") << u"كالبنيان"_qs << QStringList{u"كالبنيان"_qs, u"بنيان"_qs, u"البنيان"_qs};
    QTest::newRow("no particle") << u"صدقه"_qs << QStringList{u"صدقه"_qs};
    // Cutting ل off لا would leave a single ا, so the word itself is the one form. The next row
    // shows the limit: ومن leaves من, and two letters are enough.
    QTest::newRow("one letter left is no form") << u"لا"_qs << QStringList{u"لا"_qs};
    QTest::newRow("two letters left") << u"ومن"_qs << QStringList{u"ومن"_qs, u"من"_qs};
    QTest::newRow("ف then و") << u"فوالذي"_qs
                              << QStringList{u"فوالذي"_qs, u"والذي"_qs, u"ذي"_qs, u"الذي"_qs};
    QTest::newRow("only one conjunction") << u"ووجه"_qs << QStringList{u"ووجه"_qs, u"وجه"_qs};
}

void TestArabicClitics::forms()
{
    QFETCH(QString, word);
    QFETCH(QStringList, forms);
    QStringList got = cliticForms(word);
    // The word itself has to come first. The order of the other forms is left open, which is why
    // both lists are sorted before they are compared.
    QCOMPARE(got.first(), word);
    got.sort();
    forms.sort();
    QCOMPARE(got, forms);
}

void TestArabicClitics::indexText()
{
    // A word is replaced in place by its forms. الطيبه carries the article but no particle before
    // it, so it adds nothing.
    QCOMPARE(cliticIndexText(u"والكلمه الطيبه صدقه"_qs), u"والكلمه كلمه الكلمه الطيبه صدقه"_qs);
    QCOMPARE(cliticIndexText(QString()), QString());
}

void TestArabicClitics::highlight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<bool>>("words"); // highlighted, word by word
    const QString goodWord = u"وَالكَلِمَةُ الطَّيِّبَةُ صَدَقَةٌ"_qs;
    QTest::newRow("the word as it appears")
        << goodWord << u"الكلمة الطيبة صدقة"_qs << QList<bool>{true, true, true};
    QTest::newRow("bare word") << goodWord << u"كلمة"_qs << QList<bool>{true, false, false};
    QTest::newRow("beginning of the last word")
        << goodWord << u"الكلمة صد"_qs << QList<bool>{true, false, true};
    // The two-letter word ما is found inside وما through its stripped form, while لكم stays plain.
    QTest::newRow("short word after و") << u"وَمَا لَكُمْ"_qs << u"ما"_qs << QList<bool>{true, false};
    QTest::newRow("other words stay plain")
        << u"فَقَالَ رَسُولُ اللَّهِ"_qs << u"الله"_qs << QList<bool>{false, false, true};
}

void TestArabicClitics::highlight()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QList<bool>, words);
    const QList<HighlightRun> runs = buildParticleHighlightedRuns(text, query);
    QString joined;
    QList<bool> got;
    for (const HighlightRun &r : runs) {
        joined += r.text;
        // White-space runs are left out so that got lines up with the words. joined still takes
        // them, to prove that no character is lost.
        if (!r.text.trimmed().isEmpty())
            got.append(r.highlighted);
    }
    QCOMPARE(joined, text);
    QCOMPARE(got, words);
}

QTEST_GUILESS_MAIN(TestArabicClitics)
#include "tst_arabic_clitics.moc"
