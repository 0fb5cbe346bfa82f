/*
 * Runs the Riyad readers over small sources and compares the editions and entries they return.
 * readShamelaRiyad gets an edition file from the fixtures folder and an inline text with span
 * labels, so one reader has to cope with both layouts. readRiyadJson gets its input inline. The
 * slots share no state and may run in any order.
 */
#include "riyad/riyad_text.h"
#include "sources/riyad_source.h"

#include <QFile>
#include <QTest>

class TestRiyadSources : public QObject
{
    Q_OBJECT

private:
    // Rebuilds the text from its words, so the expected strings hold no footnote marks although
    // e.text itself does.
    static QString plain(const RiyadEntry &e)
    {
        const QList<RiyadWord> words = riyadWords(e.text);
        return joinWords(words, 0, words.size());
    }

private slots:
    void fahlEdition()
    {
        QFile f(QStringLiteral(TESSARIN_FIXTURES_DIR "/riyad/fahl_excerpt.txt"));
        // A failed QVERIFY leaves the slot, so the checks below never run on an unread file.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const RiyadEdition ed = readShamelaRiyad(QString::fromUtf8(f.readAll()));

        QCOMPARE(ed.books.size(), 2);
        // Book 0 holds what comes before the first numbered kitab. The place in the list is not
        // the number: place 1 is book 10.
        QCOMPARE(ed.books.at(0).number, 0);
        QCOMPARE(ed.books.at(1).number, 10);
        QCOMPARE(ed.books.at(1).title, QStringLiteral("كتَاب الحَجّ"));

        // QCOMPARE returns on a mismatch, which keeps the at() calls below within range.
        QCOMPARE(ed.entries.size(), 3);
        const RiyadEntry &first = ed.entries.at(0);
        QCOMPARE(first.number, 1);
        QCOMPARE(first.book, 0);
        // The bab's verse is not part of the hadith; the marks leave the read text.
        QCOMPARE(plain(first), QStringLiteral("وعن عمرَ بنِ الخطابِ بنِ كعب - رضي الله عنه - قالَ:"
                                              " «إنّمَا الأَعْمَالُ بالنِّيّاتِ». مُتَّفَقٌ عَلَيهِ."));
        QCOMPARE(first.footnotes.size(), 2);
        // Marks count from 1 and the list from 0, so mark 2 belongs to footnotes.at(1).
        QVERIFY(first.text.contains(footnoteMark(2)));
        QVERIFY(first.footnotes.at(1).text.startsWith(QStringLiteral("أخرجه: البخاري 1/ 2 (1)")));

        // An unnumbered record continues the hadith; its notes are renumbered after the
        // first record's and its page marker is dropped.
        const RiyadEntry &second = ed.entries.at(1);
        QCOMPARE(second.number, 2);
        QCOMPARE(plain(second), QStringLiteral("وعن ابنِ عمرَ - رضي الله عنهما - قَالَ: «انْطَلَقَ"
                                               " ثَلاَثَةُ نَفَرٍ حَتَّى\nآوَاهُمُ المَبيتُ إِلَى"
                                               " غَارٍ». رواه مسلم."));
        QCOMPARE(second.footnotes.size(), 3);
        // Marks run on across joined records; if they started again, two notes of one hadith would
        // share a mark.
        QCOMPARE(second.footnotes.at(2).mark, 3);
        QVERIFY(second.footnotes.at(2).text.contains(QStringLiteral("(2743)")));
        QVERIFY(second.text.contains(footnoteMark(3)));

        // The kitab heading sets the book; the closing verse and praise end the hadith.
        const RiyadEntry &third = ed.entries.at(2);
        QCOMPARE(third.number, 3);
        QCOMPARE(third.book, 10);
        QCOMPARE(plain(third), QStringLiteral("وعن أنس - رضي الله عنه - قَالَ: «لاَ يُؤمِنُ"
                                              " أحَدُكُمْ». مُتَّفَقٌ عَلَيهِ."));
    }

    void risalaLabels()
    {
        const QString text = QStringLiteral(
            "#### NEW PAGE ####\n"
            "<span class=\"red\">1- </span><span class=\"title\">باب الإخلاص</span>\n"
            "<span class=\"red\">2/2 - </span>وَعَنْ عَائشَةَ قالت: \"يَغْزُو\n"
            "\n*1*29*\n##COM## الجزء: 1 ¦ الصفحة: 29\n"
            "#### NEW PAGE ####\n"
            "جَيْشٌ الْكَعْبَةَ\" مُتَّفَقٌ عَلَيْهِ.\n"
            "<span class=\"red\">416-5/ </span>وعَنْ أَنَسٍ\n"
            "<span class=\"red\">346-</span>وعَنْ جَابِرٍ\n");
        const RiyadEdition ed = readShamelaRiyad(text);
        QCOMPARE(ed.entries.size(), 3);
        // The label "1- " before a title makes no entry, so the first entry is the one labelled
        // "2/2 - ".
        QCOMPARE(ed.entries.at(0).number, 2);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(ed.entries.at(0).printedNumbers, (QList<int>{2, 2}));
        QCOMPARE(ed.entries.at(0).text,
                 QStringLiteral("وَعَنْ عَائشَةَ قالت: \"يَغْزُو\nجَيْشٌ الْكَعْبَةَ\" مُتَّفَقٌ عَلَيْهِ."));
        // The first figure of a label gives the number: "416-5/ " is 416, not 5.
        QCOMPARE(ed.entries.at(1).number, 416);
        QCOMPARE(ed.entries.at(2).number, 346);
    }

    void sunnahJsonOrder()
    {
        // The opening kitab (chapterId 0) comes last in the file but first in the book.
        const QByteArray json = R"({"hadiths": [
            {"idInBook": 1, "chapterId": 1, "arabic": "b"},
            {"idInBook": 3, "chapterId": 0, "arabic": "a2"},
            {"idInBook": 2, "chapterId": 0, "arabic": "a1"}]})";
        // Sorted by chapterId, then idInBook: a1 is (0, 2), a2 is (0, 3) and b is (1, 1).
        const QList<RiyadEntry> entries = readRiyadJson(json);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).text, QStringLiteral("a1"));
        QCOMPARE(entries.at(1).text, QStringLiteral("a2"));
        QCOMPARE(entries.at(2).text, QStringLiteral("b"));
        // The number is the place after sorting, so b gets 3 although its idInBook is 1.
        QCOMPARE(entries.at(2).number, 3);
        // JSON of the wrong shape and text that is no JSON both throw, rather than passing for an
        // empty book.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readRiyadJson("{\"hadiths\": 3}"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readRiyadJson("not json"));
    }
};

QTEST_GUILESS_MAIN(TestRiyadSources)
#include "tst_riyad_sources.moc"
