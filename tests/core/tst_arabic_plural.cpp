/*
 * Checks the wording of a counted Arabic noun, where the number decides both the form of the noun
 * and whether the digits are written at all.
 */
#include "core/arabic_plural.h"

#include <QTest>

class TestArabicPlural : public QObject
{
    Q_OBJECT

private slots:
    void countAr_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0 حديث");
        QTest::newRow("1") << qint64(1) << QStringLiteral("حديث واحد");
        QTest::newRow("2") << qint64(2) << QStringLiteral("حديثان");
        QTest::newRow("3") << qint64(3) << QStringLiteral("3 أحاديث");
        QTest::newRow("10") << qint64(10) << QStringLiteral("10 أحاديث");
        QTest::newRow("11") << qint64(11) << QStringLiteral("11 حديثاً");
        QTest::newRow("99") << qint64(99) << QStringLiteral("99 حديثاً");
        QTest::newRow("100") << qint64(100) << QStringLiteral("100 حديث");
        // Only exactly 1 and 2 are spelled without digits; 101 and 102 keep the number and take
        // the singular.
        QTest::newRow("101") << qint64(101) << QStringLiteral("101 حديث");
        QTest::newRow("102") << qint64(102) << QStringLiteral("102 حديث");
        // Above 100 the last two digits choose the form: 103 counts as 3 and takes the plural,
        // 2562 counts as 62 and takes the form used for 11 to 99.
        QTest::newRow("103") << qint64(103) << QStringLiteral("103 أحاديث");
        QTest::newRow("111") << qint64(111) << QStringLiteral("111 حديثاً");
        QTest::newRow("2562") << qint64(2562) << QStringLiteral("2562 حديثاً");
        QTest::newRow("7000") << qint64(7000) << QStringLiteral("7000 حديث");
    }
    void countAr()
    {
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        // The :: reaches the free function, which the slot of the same name hides.
        QCOMPARE(::countAr(n, ArabicNouns::hadith()), expected);
    }
};

QTEST_APPLESS_MAIN(TestArabicPlural)
#include "tst_arabic_plural.moc"
