// Placing standard numbers on a collection's rows from an edition's numbers and a
// corpus' own numbering that each go wrong in places.

#include "hadith/number_placement.h"

#include <QRegularExpression>
#include <QTest>

class TestNumberPlacement : public QObject
{
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void text();
};

namespace {

// "E:C" per row, E the edition's number and C the corpus' (0 for none, "a-b" for a
// range); "/k" after E counts the hadiths the edition's notes give its entry.
QList<NumberClaims> parseClaims(const QString &rows)
{
    // Groups 1 and 2 hold the edition's range, 3 its count of hadiths, 4 and 5 the corpus' range.
    // The anchors make a token with stray characters fail as a whole.
    static const QRegularExpression row(
        QStringLiteral("^(\\d+)(?:-(\\d+))?(?:/(\\d+))?:(\\d+)(?:-(\\d+))?$"));
    QList<NumberClaims> out;
    for (const QString &token : rows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = row.match(token);
        // A typing mistake in a row stops the program at once, as a claim quietly read as zeros
        // would test something else.
        if (!m.hasMatch())
            qFatal("bad claim %s", qPrintable(token));
        NumberClaims c;
        c.editionFirst = m.captured(1).toInt();
        // A single number becomes a range of one, so 0 gives 0 to 0. A missing "/k" is an empty
        // capture, which toInt() turns into 0. "1659/2:1653" thus gives edition 1659 to 1659,
        // notes 2 and corpus 1653 to 1653.
        c.editionLast = m.captured(2).isEmpty() ? c.editionFirst : m.captured(2).toInt();
        c.editionNotes = m.captured(3).toInt();
        c.corpusFirst = m.captured(4).toInt();
        c.corpusLast = m.captured(5).isEmpty() ? c.corpusFirst : m.captured(5).toInt();
        out.append(c);
    }
    return out;
}

} // namespace

// Each claim yields one entry in numbers and one letter in how, in the same order. A winning
// source need not be taken literally: in the drift row the corpus' 2964 plus its steady lag of 10
// gives 2974, marked c.
void TestNumberPlacement::place_data()
{
    QTest::addColumn<QString>("claims");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("how");

    // A = agreed, E/C = only that source, e/c = that source won a disagreement,
    // P = by position, S = shares the number before.
    QTest::newRow("sources agree") << "1:1 2:2 3:3"
                                   << "1 2 3"
                                   << "AAA";
    // 3528 would jump past the 3521 that follows, while the corpus' 3518 fits between 3517 and
    // 3519.
    QTest::newRow("misprinted edition number, corpus neighbours agree")
        << "3516:3516 0:3517 3528:3518 0:3519 0:3520 3521:3521"
        << "3516 3517 3518 3519 3520 3521"
        << "ACcCCA";
    // The corpus' 15 would come before a 13, so the edition's 12 stands. That leaves 11 to nobody,
    // and the row before it takes it as 10-11.
    QTest::newRow("edition wins when the corpus number breaks the order") << "10:10 12:15 13:13"
                                                                          << "10-11 12 13"
                                                                          << "AeA";
    QTest::newRow("entry without its number placed between its neighbours") << "10:10 0:0 12:12"
                                                                            << "10 11 12"
                                                                            << "APA";
    // Two rows lie between 10 and 13 and exactly two numbers are free, so they get 11 and 12. The
    // corpus' 15 and 16 would overshoot the 13.
    QTest::newRow("position beats a drifted corpus number when the gap is exact")
        << "10:10 0:15 0:16 13:13"
        << "10 11 12 13"
        << "APPA";
    QTest::newRow("a further riwaya shares the number before it") << "10:10 0:10 11:11"
                                                                  << "10 10 11"
                                                                  << "ASA";
    QTest::newRow("corpus range") << "20:20-21 22:22"
                                  << "20-21 22"
                                  << "AA";
    QTest::newRow("edition range") << "4582-4583:4582 4584:4584"
                                   << "4582-4583 4584"
                                   << "AA";
    // The range is 30 + 3 - 1 = 32, which ends just before the next row's 33.
    QTest::newRow("entry counting three hadiths in its notes") << "30/3:30 33:33"
                                                               << "30-32 33"
                                                               << "AA";
    // The second row holds 31, so the first stays at 30 despite its notes. The free 32 then goes
    // to the row before the gap, giving 31-32.
    QTest::newRow("notes do not take a number another row holds") << "30/3:30 0:31 33:33"
                                                                  << "30 31-32 33"
                                                                  << "ACA";
    // 0 in the result means no number. The letter is S although no number comes before it.
    QTest::newRow("rows before the first number") << "0:0 5:5"
                                                  << "0 5"
                                                  << "SA";
    // The entry counts two hadiths, 1659 and 1660, and the row before it has no usable number.
    // That row takes 1659 and the entry moves on to 1660, still counted as the edition's win.
    QTest::newRow("row before an entry printing two hadiths under one number")
        << "1658:1658 0:1652 1659/2:1653 1661:1661"
        << "1658 1659 1660 1661"
        << "APeA";
    QTest::newRow("numbers skipped between two rows are held by the row before")
        << "2201:2201 2203:2203 2205:2205"
        << "2201-2202 2203-2204 2205"
        << "AAA";
    // Here 11 to 14 are missing and stay unassigned, unlike the single skipped numbers in the row
    // above, which the earlier row absorbs.
    QTest::newRow("a longer gap is text neither source has") << "10:10 15:15"
                                                             << "10 15"
                                                             << "AA";
    // S falls on the second row although 402 first appears there: the third row, where both
    // sources say 402, is the one that owns the number.
    QTest::newRow("first piece of the entry the next row holds")
        << "401:401 402:401 402:402 403:403"
        << "401 402 402 403"
        << "ASAA";
    QTest::newRow("first chain the edition lacks, numbered by the corpus as the next row")
        << "220:220 0:221 221:220 222:222"
        << "220 221 221 222"
        << "ASeA";
    // The edition puts 2974-2975 on the entry of 2972 and 2976 on the text of 2974; the
    // corpus, ten behind over the whole stretch, has each as a row of its own.
    QTest::newRow("corpus drift over its neighbours beats an edition out of step")
        << "2967:2957 2968:2958 2969:2959 2970:2960 2971:2961 2972-2975:2962 0:2963 2976:2964"
           " 2976:2965 2976:2966 2977:2967 2978:2968 2979:2969 2980:2970"
        << "2967 2968 2969 2970 2971 2972 2973 2974 2975 2976 2977 2978 2979 2980"
        << "eeeeeeCcceeeee";
    // The entry gives up the second of its two numbers to the row after it, which would otherwise
    // have none between 3529 and 3531. The corpus' 3520 is no help, as it lies below 3528.
    QTest::newRow("row after an entry printing two numbers")
        << "3528:3528 3529-3530:3529 0:3520 3531:3531"
        << "3528 3529 3530 3531"
        << "AAPA";
}

void TestNumberPlacement::place()
{
    QFETCH(QString, claims);
    QFETCH(QString, numbers);
    QFETCH(QString, how);
    const QList<PlacedNumber> placed = placeNumbers(parseClaims(claims));
    QStringList got;
    QString gotHow;
    for (const PlacedNumber &p : placed) {
        got.append(p.isRange() ? QStringLiteral("%1-%2").arg(p.first).arg(p.last)
                               : QString::number(p.first));
        // Without a default branch, a How value not listed here adds no letter, and the comparison
        // below then fails on a shorter string.
        switch (p.how) {
        case PlacedNumber::How::Agreed: gotHow += u'A'; break;
        case PlacedNumber::How::Edition: gotHow += u'E'; break;
        case PlacedNumber::How::Corpus: gotHow += u'C'; break;
        case PlacedNumber::How::EditionWon: gotHow += u'e'; break;
        case PlacedNumber::How::CorpusWon: gotHow += u'c'; break;
        case PlacedNumber::How::ByPosition: gotHow += u'P'; break;
        case PlacedNumber::How::Shared: gotHow += u'S'; break;
        }
    }
    // The joined strings show the whole placement in a failure message, not just the first row
    // that differs.
    QCOMPARE(got.join(u' '), numbers);
    QCOMPARE(gotHow, how);
}

void TestNumberPlacement::text()
{
    QCOMPARE(numberText(3759, 3759), QStringLiteral("3759"));
    QCOMPARE(numberText(3759, 3760), QString::fromUtf8("3759\u20133760"));
}

QTEST_APPLESS_MAIN(TestNumberPlacement)
#include "tst_number_placement.moc"
