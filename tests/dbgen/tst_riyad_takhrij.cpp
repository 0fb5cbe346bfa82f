/*
 * Follows a hadith's takhrij from the footnote to the linked Sahih row. Notes are parsed into
 * collection numbers, pointers to other hadiths may lend theirs, the citation is cut out of the
 * text and the collectors it names are read, and SahihIndex then picks a row by number and
 * wording. The stages are tested apart, mostly with data tables, so a failure shows which of them
 * changed. The link slot is one long sequence whose later checks need the rows added earlier.
 */
#include "riyad/riyad_link.h"
#include "riyad/riyad_takhrij.h"
#include "riyad/riyad_text.h"

#include <QRegularExpression>
#include <QTest>

// "#n" in a test text stands for the mark of footnote n.
static QString withMarks(QString text)
{
    // Takes all the digits after the sign, so "#12" is footnote 12 and not footnote 1 followed by
    // a 2.
    static const QRegularExpression hash(QStringLiteral("#(\\d+)"));
    QRegularExpressionMatch m;
    // Searches from the start again after each replacement, because a mark may differ in length
    // from its "#n" and old offsets would be off. The loop ends only as long as footnoteMark()
    // itself yields no "#" followed by a digit.
    while ((m = hash.match(text)).hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), footnoteMark(m.captured(1).toInt()));
    return text;
}

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row. A new row therefore needs a value for every column, in the order of the addColumn calls.
class TestRiyadTakhrij : public QObject
{
    Q_OBJECT

private slots:
    void noteNumbers_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QList<int>>("bukhari");
        QTest::addColumn<QList<int>>("muslim");
        QTest::addColumn<QList<int>>("riyad");
        const QList<int> none;
        QTest::newRow("both") << QStringLiteral("أخرجه: البخاري 1/ 2 (1)، ومسلم 6/ 48 (1907).")
                              << QList<int>{1} << QList<int>{1907} << none;
        // A second bracket straight after the first adds nothing: (2699) (38) gives 2699 alone. In
        // the next row a new volume and page stand between the brackets, so 2118 and 3000 both
        // count.
        QTest::newRow("number within the kitab skipped")
            << QStringLiteral("أخرجه: مسلم 8/ 71 (2699) (38).") << none << QList<int>{2699} << none;
        QTest::newRow("two places")
            << QStringLiteral("أخرجه: البخاري 3/ 86 (2118) و 4/ 5 (3000)، ومسلم 8/ 168 (2884).")
            << QList<int>{2118, 3000} << QList<int>{2884} << none;
        // Neither the page range 5 - 6 nor the word before the bracket may hide the number 1234.
        QTest::newRow("page range, after") << QStringLiteral("أخرجه: مسلم 2/ 5 - 6 عقيب (1234).")
                                           << none << QList<int>{1234} << none;
        // The name carries vowel marks here and must still be recognised.
        QTest::newRow("vocalised") << QStringLiteral("رواه البُخَارِيّ 8/ 24 (6072) معلّقًا.")
                                   << QList<int>{6072} << none << none;
        // The title between the name and (123) shows that the number is not one of the Sahih;
        // (4567) belongs to a collector who is not tracked.
        QTest::newRow("other book of al-Bukhari")
            << QStringLiteral("أخرجه: البخاري في «الأدب المفرد» (123)، وأبو داود (4567).") << none
            << none << none;
        // A volume, page and number do follow the name, but it is part of a commentary's title.
        QTest::newRow("commentary")
            << QStringLiteral("قال النووي في شرح مسلم 3/ 45 (12).") << none << none << none;
        // The last part has the shape of a reference, 1/ 2 (3), but the name is only the beginning
        // of a longer word there, so 3 is not taken.
        QTest::newRow("other collections")
            << QStringLiteral("أخرجه: أبو داود (4084)، والترمذي (2722)، وفيه: والمسلمين 1/ 2 (3).")
            << none << none << none;
        // A pointer fills the riyad list and leaves both Sahih lists empty; takhrijOf() decides
        // later whether to follow it.
        QTest::newRow("see another hadith")
            << QStringLiteral("انظر الحديث (16).") << none << none << QList<int>{16};
    }

    void noteNumbers()
    {
        QFETCH(QString, note);
        // All three lists are compared for each row, so a number filed under the wrong collection
        // fails twice: once where it is missing and once where it turns up.
        const TakhrijRefs refs = parseTakhrijNote(note);
        QTEST(refs.bukhari, "bukhari");
        QTEST(refs.muslim, "muslim");
        QTEST(refs.riyad, "riyad");
    }

    // A note pointing to another hadith lends its takhrij only to a hadith with none of its
    // own; the notes as al-Fahl prints them under 743, 16 and a hadith of his own sources.
    void borrowedTakhrij_data()
    {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QList<int>>("muslim");
        // The count of pointers that were found but refused because the hadith has sources of its
        // own.
        QTest::addColumn<int>("notBorrowed");
        // The second note names collectors, though neither Sahih. That is enough to refuse the
        // 2022 of hadith 299, so the Muslim list stays empty and one refusal is reported.
        QTest::newRow("own sources naming neither Sahih")
            << QStringList{QStringLiteral("انظر الحديث (299)."),
                           QStringLiteral("أخرجه: أبو داود (3772)، وابن ماجه (3277)، والترمذي "
                                          "(1805).")}
            << QList<int>() << 1;
        // The second note gives no number, and the table of earlier hadiths has nothing under 742,
        // so 2022 can come only from the pointer to 299. A pointer without a number does not count
        // as a source of its own.
        QTest::newRow("pointers only, one to the hadith before")
            << QStringList{QStringLiteral("انظر الحديث (299)."),
                           QStringLiteral("انظر الحديث قبله.")}
            << QList<int>{2022} << 0;
        QTest::newRow("nothing but the pointer")
            << QStringList{QStringLiteral("انظر الحديث (299).")} << QList<int>{2022} << 0;
        // The hadith's own 2699 wins over the 2022 of hadith 299. The pointer is passed over
        // without being reported, hence 0 and not 1.
        QTest::newRow("own Sahih kept")
            << QStringList{QStringLiteral("انظر الحديث (299)."),
                           QStringLiteral("أخرجه: مسلم 8/ 71 (2699) (38).")}
            << QList<int>{2699} << 0;
    }

    void borrowedTakhrij()
    {
        QFETCH(QStringList, notes);
        RiyadEntry e;
        e.number = 743;
        for (const QString &n : std::as_const(notes))
            e.footnotes.append({int(e.footnotes.size()) + 1, n});
        QHash<int, TakhrijRefs> earlier;
        // Keyed by the hadith's number in the Riyad: whoever points to 299 may borrow Muslim 2022.
        earlier[299].muslim = {2022};
        QList<int> marks;
        QStringList notBorrowed;
        const TakhrijRefs refs = takhrijOf(e, earlier, &marks, &notBorrowed);
        QTEST(refs.muslim, "muslim");
        QTEST(int(notBorrowed.size()), "notBorrowed");
        // Each note here is a takhrij note and gives its mark, even a pointer that lent nothing;
        // findCitation() takes such marks to locate the citation.
        QCOMPARE(marks.size(), notes.size());
    }

    void takhrijNotes()
    {
        QVERIFY(isTakhrijNote(QStringLiteral("أخرجه: مسلم 1/ 2 (3).")));
        QVERIFY(isTakhrijNote(QStringLiteral("انظر الحديث (183).")));
        // A volume and page do not make a takhrij note: this gloss cites a dictionary as 6/ 437
        // but names no collector and points to no hadith.
        QVERIFY(!isTakhrijNote(QStringLiteral("السوقة من الناس: الرعية. اللسان 6/ 437.")));
    }

    void citation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("citation");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Also the expected text before the citation in the rows that start with it, so the
        // quotation keeps its own full stop.
        const QString quote = QStringLiteral("قال: «إنما الأعمال بالنيات».");
        // The citation comes back without its closing stop and without the mark.
        QTest::newRow("at the takhrij mark")
            << quote + QStringLiteral(" متفق عليه. #2") << QList<int>{2}
            << QStringLiteral("متفق عليه") << quote << QString();
        // The span must not end at the first stop, since the sentence after it still belongs to
        // the citation and the mark comes only after that.
        QTest::newRow("long, opened by a shorter one")
            << quote + QStringLiteral(" متفق على صحته. رواه إماما المحدثين: البخاري ومسلم"
                                      " في صحيحيهما. #1")
            << QList<int>{1}
            << QStringLiteral("متفق على صحته. رواه إماما المحدثين: البخاري ومسلم في صحيحيهما")
            << quote << QString();
        // The mark falls in the middle of the citation. The span goes on past it to the grade, and
        // the mark leaves no trace in the text.
        QTest::newRow("grade after the mark")
            << quote + QStringLiteral(" رواه الترمذي، #1 وقال: «حديث حسن صحيح».") << QList<int>{1}
            << QStringLiteral("رواه الترمذي، وقال: «حديث حسن صحيح»") << quote << QString();
        // What follows the mark on the same line belongs to the citation; the gloss on the next
        // line does not.
        QTest::newRow("wording note, then a gloss")
            << quote + QStringLiteral(" متفق عليه. #2 هذا لفظ البخاري.\nومعناه: كذا.")
            << QList<int>{2} << QStringLiteral("متفق عليه. هذا لفظ البخاري") << quote
            << QStringLiteral("ومعناه: كذا.");
        // Unlike the wording note above, these words bring more of the hadith, so they stay in the
        // text after the citation.
        QTest::newRow("another riwaya stays")
            << quote + QStringLiteral(" رواه مسلم. #1 وفي رواية لمسلم: «بالنية».") << QList<int>{1}
            << QStringLiteral("رواه مسلم") << quote << QStringLiteral("وفي رواية لمسلم: «بالنية».");
        // With no mark to go by, the verb inside the quotation must be passed over, or the hadith
        // would be cut in the middle of its own words.
        QTest::newRow("no mark: first citation outside the quotation")
            << QStringLiteral("قال: «من رواه عني فليصدق» رواه البخاري.\nوفي رواية: «فليبلغ».")
            << QList<int>() << QStringLiteral("رواه البخاري")
            << QStringLiteral("قال: «من رواه عني فليصدق»")
            << QStringLiteral("وفي رواية: «فليبلغ».");
        // The quotation never closes, so being outside the quotation cannot be required here; the
        // mark shows where the citation is.
        QTest::newRow("open quotation, no stop before the citation")
            << QStringLiteral(
                   "قال: «أمرني أن أقرأ عليك: {لم يكن} قال: وسماني؟ فبكى ثلاثا متفق عليه. #1")
            << QList<int>{1} << QStringLiteral("متفق عليه")
            << QStringLiteral("قال: «أمرني أن أقرأ عليك: {لم يكن} قال: وسماني؟ فبكى ثلاثا")
            << QString();
        // The span reaches back over the grade, so "before" ends with the quotation and no stray
        // grade is left there.
        QTest::newRow("grade before the collector")
            << QStringLiteral("قال: «من حسن إسلام المرء تركه ما لا يعنيه» حديث حسن رواه الترمذي"
                              " وغيره.\nومعنى كذا.")
            << QList<int>() << QStringLiteral("حديث حسن رواه الترمذي وغيره")
            << QStringLiteral("قال: «من حسن إسلام المرء تركه ما لا يعنيه»")
            << QStringLiteral("ومعنى كذا.");
        // Mark 5 is handed in as a takhrij mark, yet it stands inside the quotation and the text
        // names no collector, so no citation may be found.
        QTest::newRow("mark inside the quotation")
            << QStringLiteral("قال: «ما رآك الشيطان سالكا فجا #5».\nوالأحاديث في الإباحة كثيرة.")
            << QList<int>{5} << QString() << QString() << QString();
        QTest::newRow("none") << QStringLiteral("قال: «الدين النصيحة»") << QList<int>() << QString()
                              << QString() << QString();
    }

    void citation()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, marks);
        // The marks go in before the text is split, because the span counts places in this word
        // list.
        const QList<RiyadWord> words = riyadWords(withMarks(text));
        const CitationSpan span = findCitation(words, marks);
        // Called for an invalid span as well, where it must give an empty text.
        QTEST(citationText(words, span), "citation");
        // The span is half open: begin is its first word and end the first word after it. The
        // before and after columns mean nothing when no citation is found.
        if (span.isValid()) {
            QTEST(joinWords(words, 0, span.begin), "before");
            QTEST(joinWords(words, span.end, words.size()), "after");
        }
    }

    void nawawiAttribution_data()
    {
        QTest::addColumn<QString>("citation");
        // The enum travels as an int in the table and in the comparison.
        QTest::addColumn<int>("names");
        QTest::newRow("agreed") << QStringLiteral("متفق عليه") << int(NawawiNames::Both);
        QTest::newRow("Muslim") << QStringLiteral("رواه مسلم") << int(NawawiNames::Muslim);
        // A further collector changes nothing; only the two Sahihs count.
        QTest::newRow("Muslim and others")
            << QStringLiteral("رواه مسلم والترمذي") << int(NawawiNames::Muslim);
        QTest::newRow("al-Bukhari vocalised")
            << QStringLiteral("رَوَاهُ البُخَارِيُّ") << int(NawawiNames::Bukhari);
        QTest::newRow("both named")
            << QStringLiteral("رواه البخاري ومسلم") << int(NawawiNames::Both);
        QTest::newRow("neither") << QStringLiteral("رواه الترمذي، وقال: «حديث حسن»")
                                 << int(NawawiNames::Neither);
        // The last word begins with the letters of Muslim's name, so a plain substring search
        // would answer Muslim here.
        QTest::newRow("a name inside a word")
            << QStringLiteral("رواه أبو داود بإسناد مسلمين") << int(NawawiNames::Neither);
    }

    void nawawiAttribution()
    {
        QFETCH(QString, citation);
        QTEST(int(nawawiNames(citation)), "names");
    }

    void sahihLink()
    {
        // Starts empty on purpose: the first check needs an index without rows, and the adds below
        // must stay after it.
        SahihIndex index;
        // link() takes normalised words while add() takes the text as written, vowel marks
        // included. The narrator's opening words are missing from the Sahih rows and must not
        // prevent a match.
        const QStringList riyad = normWords(QStringLiteral(
            "وعن عمر رضي الله عنه قال: سمعت رسول الله يقول: «إنما الأعمال بالنيات، وإنما لكل"
            " امرئ ما نوى، فمن كانت هجرته لدنيا يصيبها، فهجرته إلى ما هاجر إليه»"));
        // Nothing in the database yet: nothing is linked, and the reason says so.
        TakhrijRefs both;
        both.bukhari = {1};
        both.muslim = {1907};
        SahihIndex::Link l = index.link(riyad, both, 0.3);
        QCOMPARE(l.id, 0);
        QCOMPARE(l.problem, SahihIndex::Link::Problem::NotInDatabase);

        // The arguments are collection, printed number, id and text. The ids in this test are
        // collection * 10000000 + number * 1000 plus a count within the number: Muslim 1907 gives
        // 21907000 and then 21907001. A range takes its first number.
        index.add(1, QStringLiteral("1"), 10001000,
                  QStringLiteral("إِنَّمَا الأَعْمَالُ بِالنِّيَّاتِ، وَإِنَّمَا لِكُلِّ امْرِئٍ مَا نَوَى،"
                                 " فَمَنْ كَانَتْ هِجْرَتُهُ إِلَى دُنْيَا يُصِيبُهَا فَهِجْرَتُهُ إِلَى"
                                 " مَا هَاجَرَ إِلَيْهِ"));
        // Shares its number with the next row but holds only a reference to another wording, so
        // choosing the first row of a number would link the wrong one.
        index.add(2, QStringLiteral("1907"), 21907000, QStringLiteral("بِهَذَا الإِسْنَادِ مِثْلَهُ"));
        index.add(2, QStringLiteral("1907"), 21907001,
                  QStringLiteral("إنما الأعمال بالنية وإنما لكل امرئ ما نوى فمن كانت هجرته لدنيا"
                                 " يصيبها فهجرته إلى ما هاجر إليه"));
        index.add(1, QStringLiteral("2666-2667"), 12666000, QStringLiteral("لا تغضب فردد مرارا"));
        // Counts rows, not the numbers they cover: "1" and "2666-2667" make two.
        QCOMPARE(index.rowCount(1), 2);

        // Al-Bukhari first when both are named.
        QCOMPARE(index.link(riyad, both, 0.3).id, 10001000);
        // The riwaya whose text is that of the Riyad, not the first of its number.
        TakhrijRefs muslim;
        muslim.muslim = {1907};
        QCOMPARE(index.link(riyad, muslim, 0.3).id, 21907001);
        // A number the footnote names but whose text is another hadith.
        TakhrijRefs wrong;
        // 2667 is only the end of the stored range, so the range has to be resolved before the
        // wordings can be compared at all.
        wrong.bukhari = {2667};
        l = index.link(riyad, wrong, 0.3);
        QCOMPARE(l.id, 0);
        QCOMPARE(l.problem, SahihIndex::Link::Problem::TextsDiffer);
        // The range row answers for the number it covers.
        QCOMPARE(index.link(normWords(QStringLiteral("قال: لا تغضب، فردد مرارا")), wrong, 0.3).id,
                 12666000);
        // So does every number inside a longer range, as stored with its en dash.
        const QString prayer = QStringLiteral("لا تدعوا على أنفسكم ولا تدعوا على أولادكم");
        // The escape takes exactly four hex digits, so the 3014 after it stays text: en dash, then
        // 3014.
        index.add(2, QString::fromUtf8("3006\u20133014"), 23006000, prayer);
        TakhrijRefs inside;
        inside.muslim = {3009};
        QCOMPARE(index.link(normWords(prayer), inside, 0.3).id, 23006000);
        // No numbers at all is reported apart from numbers that no row has.
        QCOMPARE(index.link(riyad, TakhrijRefs(), 0.3).problem,
                 SahihIndex::Link::Problem::NoNumbers);

        // A chain-only entry ("بهذا") stands for the entry before it, and a note may
        // put a Muslim number under al-Bukhari's name.
        SahihIndex stubs;
        // Added just before 1428, so it is the preceding entry both by number and by order of
        // adding.
        stubs.add(1, QStringLiteral("1427"), 11427000,
                  QStringLiteral("إنما الأعمال بالنيات وإنما لكل امرئ ما نوى فمن كانت هجرته"
                                 " لدنيا يصيبها"));
        stubs.add(1, QStringLiteral("1428"), 11428000, QStringLiteral("بِهَذَا"));
        stubs.add(2, QStringLiteral("3000"), 23000000,
                  QStringLiteral("إنما الأعمال بالنيات وإنما لكل امرئ ما نوى"));
        TakhrijRefs stubRef;
        stubRef.bukhari = {1428};
        QCOMPARE(stubs.link(riyad, stubRef, 0.3).id, 11427000);
        // 3000 exists here only in collection 2, so the search has to cross over from al-Bukhari
        // to Muslim.
        TakhrijRefs misnamed;
        misnamed.bukhari = {3000};
        QCOMPARE(stubs.link(riyad, misnamed, 0.3).id, 23000000);

        // Nawawi's "رواه مسلم" links the Muslim hadith though the note names al-Bukhari too.
        QCOMPARE(index.link(riyad, both, 0.3, NawawiNames::Muslim).id, 21907001);
        // Both witnesses name a hadith whose wording here is told otherwise: linked, marked.
        l = index.link(riyad, wrong, 0.3, NawawiNames::Bukhari);
        QCOMPARE(l.id, 12666000);
        QVERIFY(l.onAttribution);
        // Nawawi names the other collection: no link on his word.
        QCOMPARE(index.link(riyad, wrong, 0.3, NawawiNames::Muslim).id, 0);
    }
};

QTEST_GUILESS_MAIN(TestRiyadTakhrij)
#include "tst_riyad_takhrij.moc"
