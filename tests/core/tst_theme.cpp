/*
 * Checks the colour themes of the application and how they are looked up. AppThemes.forMode turns
 * a stored position or an AppThemeMode into an AppTheme value, and _build makes such a value from
 * a handful of base colours. The tests pin key colours, require that themes share everything
 * except colour and brightness, read a theme through QML, and measure contrast between the colour
 * pairs that are drawn together.
 */
#include "core/theme.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

class TestTheme : public QObject
{
    Q_OBJECT
private slots:
    void forMode_data();
    void forMode();
    void themesDifferOnlyInColours_data();
    void themesDifferOnlyInColours();
    void buildTakesColoursInOrder();
    void reachableFromQml();
    void readableContrast_data();
    void readableContrast();
};

void TestTheme::forMode_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRgb>("pageBackground");
    QTest::addColumn<QRgb>("primary");
    QTest::addColumn<QRgb>("onPrimary");
    QTest::addColumn<QRgb>("error");
    QTest::addColumn<bool>("dark");

    QTest::newRow("warm paper") << 0 << 0xFFFAF6EEu << 0xFF1B5E4Au << 0xFFFFFFFFu << 0xFFB91C1Cu
                                << false;
    QTest::newRow("light") << 1 << 0xFFF7F8FAu << 0xFF1B5E4Au << 0xFFFFFFFFu << 0xFFB91C1Cu
                           << false;
    QTest::newRow("dark") << 2 << 0xFF121417u << 0xFF4DB696u << 0xFF0A241Cu << 0xFFF87171u << true;
    // Out-of-range positions go to the nearest end: 7 gives the same theme as 2, and -1 the same
    // as 0.
    QTest::newRow("above the range is dark")
        << 7 << 0xFF121417u << 0xFF4DB696u << 0xFF0A241Cu << 0xFFF87171u << true;
    QTest::newRow("below the range is warm paper")
        << -1 << 0xFFFAF6EEu << 0xFF1B5E4Au << 0xFFFFFFFFu << 0xFFB91C1Cu << false;
}

void TestTheme::forMode()
{
    QFETCH(int, position);
    const AppTheme theme = AppThemes().forMode(position);

    // QTEST compares with the data column named in its second argument, so no QFETCH is needed for
    // these.
    QTEST(theme.pageBackground.rgba(), "pageBackground");
    QTEST(theme.primaryColor.rgba(), "primary");
    QTEST(theme.onPrimaryColor.rgba(), "onPrimary");
    QTEST(theme.errorColor.rgba(), "error");
    QTEST(theme.isDark(), "dark");
    QCOMPARE(theme.onSecondaryColor.rgba(), 0xFF1F1A14u);
    QCOMPARE(theme.onErrorColor, QColor(Qt::white));
    // The enum overload must agree with the integer one, but only positions 0 to 2 have an enum
    // value to cast to.
    if (position >= 0 && position <= 2)
        QCOMPARE(AppThemes::forMode(AppThemeMode(position)), theme);
}

void TestTheme::themesDifferOnlyInColours_data()
{
    QTest::addColumn<AppThemeMode>("other");
    QTest::newRow("light") << AppThemeMode::light;
    QTest::newRow("dark") << AppThemeMode::dark;
}

// Switching themes must never move a layout: sizes, shapes and fonts are shared.
void TestTheme::themesDifferOnlyInColours()
{
    QFETCH(AppThemeMode, other);
    const AppTheme warm = AppThemes::forMode(AppThemeMode::warmPaper);
    const AppTheme changed = AppThemes::forMode(other);

    const QMetaObject &meta = AppTheme::staticMetaObject;
    int differingColours = 0;
    // Walks the properties AppTheme itself declares, so a property added later is compared without
    // touching this test. Colours may differ and are counted; brightness and dark are expected to
    // differ; anything else must be equal.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QVariant a = property.readOnGadget(&warm);
        const QVariant b = property.readOnGadget(&changed);
        const QByteArray name = property.name();
        if (property.metaType() == QMetaType::fromType<QColor>())
            differingColours += a != b;
        else if (name != "brightness" && name != "dark")
            QVERIFY2(a == b, name.constData());
    }
    // Guards against a loop that proves nothing, for example if both modes returned the same
    // theme.
    QVERIFY(differingColours > 0);
    QCOMPARE(changed.fontFamily, u"Amiri"_qs);
    QCOMPARE(changed.textFieldFocusedBorderWidth, 1.8);
}

void TestTheme::buildTakesColoursInOrder()
{
    // The parameters share one type, so two swapped arguments would still compile. Giving each
    // colour its own red value, 1 to 7, makes a swap show up in the comparison below.
    const QList<QColor> colours{QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0), QColor(4, 0, 0),
                                QColor(5, 0, 0), QColor(6, 0, 0), QColor(7, 0, 0)};
    const AppTheme theme =
        AppThemes::_build(AppTheme::Brightness::light, colours[0], colours[1], colours[2],
                          colours[3], colours[4], colours[5], colours[6]);
    const QList<QColor> roles{theme.textColor,      theme.borderColor,    theme.primaryColor,
                              theme.pageBackground, theme.secondaryColor, theme.surfaceColor,
                              theme.containerColor};
    QCOMPARE(roles, colours);
}

void TestTheme::reachableFromQml()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The QML calls forMode with plain integers and reads properties of the returned value, so
    // this fails if the App module, the method or a property is not exposed.
    component.setData("import QtQuick\nimport App\nQtObject {\n"
                      "    readonly property color primary: AppThemes.forMode(2).primaryColor\n"
                      "    readonly property real radius: AppThemes.forMode(0).cardRadius\n"
                      "}\n",
                      QUrl());
    // Declared after the engine, so the object is destroyed first.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // The same primary colour as in the dark row of forMode_data.
    QCOMPARE(object->property("primary").value<QColor>().rgba(), 0xFF4DB696u);
    QCOMPARE(object->property("radius").toReal(), 14.0);
}

void TestTheme::readableContrast_data()
{
    QTest::addColumn<AppThemeMode>("mode");
    QTest::newRow("warm paper") << AppThemeMode::warmPaper;
    QTest::newRow("light") << AppThemeMode::light;
    QTest::newRow("dark") << AppThemeMode::dark;
}

// Text at AA (4.5:1), the focus ring as a graphical object (3:1) on every background.
void TestTheme::readableContrast()
{
    QFETCH(AppThemeMode, mode);
    const AppTheme t = AppThemes::forMode(mode);
    // contrastRatio compares two colours by luminance. The literal names the failing pair in the
    // test output.
    QVERIFY2(contrastRatio(t.tooltipTextColor, t.tooltipColor) >= 4.5, "tooltip");
    QVERIFY2(contrastRatio(t.selectedTextColor, t.selectionColor) >= 4.5, "selected text");
    QVERIFY2(contrastRatio(t.onPrimaryColor, t.primaryColor) >= 4.5, "text on primary");
    QVERIFY2(contrastRatio(t.onSecondaryColor, t.secondaryColor) >= 4.5,
             "text on the gold (bookmark count)");
    // The ring can appear on any of these backgrounds, so the weakest pairing decides.
    for (const QColor &background : {t.pageBackground, t.surfaceColor, t.containerColor})
        QVERIFY2(contrastRatio(t.focusRingColor, background) >= 3, "focus ring");
    // The selection must show on the surface it is drawn over.
    QVERIFY(t.selectionColor != t.surfaceColor);
}

// The QML engine needs an application object, which this macro creates before the tests run.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
