/*
 * Checks that registering the packaged fonts reports their families, that a second call gives the
 * same list, and that bold Amiri resolves to Amiri itself.
 */
#include "ui/app_fonts.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestAppFonts : public QObject
{
    Q_OBJECT
private slots:
    void packagedFamilies();
};

void TestAppFonts::packagedFamilies()
{
    const QStringList families = registerAppFonts();
    QVERIFY2(families.contains(u"Amiri"_qs), qPrintable(families.join(u", "_qs)));
    QVERIFY2(families.contains(u"Material Icons"_qs), qPrintable(families.join(u", "_qs)));
    QVERIFY2(families.contains(u"Material Icons Outlined"_qs), qPrintable(families.join(u", "_qs)));
    QCOMPARE(registerAppFonts(), families);

    // QFont only holds the request; QFontInfo tells which font was matched.
    QFont bold(u"Amiri"_qs);
    bold.setBold(true);
    QCOMPARE(QFontInfo(bold).family(), u"Amiri"_qs);
    QVERIFY(QFontInfo(bold).bold());
}

QTEST_MAIN(TestAppFonts)
#include "tst_app_fonts.moc"
