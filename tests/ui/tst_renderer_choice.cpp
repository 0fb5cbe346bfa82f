/*
 * Checks the decision for or against software rendering with a table of environments. Each row
 * sets its variables, has Environment::current() read them, and then overwrites the two device
 * facts, so the result does not depend on the hardware of the machine. init() clears the five
 * variables before each row, which keeps rows independent of each other and of the shell the test
 * was started from.
 */
#include "ui/renderer_choice.h"

#include <QTest>

// When the program draws with Qt Quick's software renderer: without a GPU, and never
// against a renderer the user named.
class TestRendererChoice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Clears once more after the last row, which init() alone would not do.
    void cleanupTestCase() { init(); }
    void softwareOnlyWithoutGpuAndUnlessChosen_data();
    void softwareOnlyWithoutGpuAndUnlessChosen();
};

namespace {
// A variable used in a new row belongs here too, or its value would leak into the rows after it.
const char *const kVariables[] = {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND",
                                  "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER"};
}

void TestRendererChoice::init()
{
    for (const char *name : kVariables)
        qunsetenv(name);
}

void TestRendererChoice::softwareOnlyWithoutGpuAndUnlessChosen_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<bool>("devicesKnown");
    QTest::addColumn<bool>("gpu");
    QTest::addColumn<bool>("software");

    const QStringList none;
    QTest::newRow("a GPU") << none << true << true << false;
    QTest::newRow("no GPU") << none << true << false << true;
    QTest::newRow("devices not known (not Linux)") << none << false << false << false;
    QTest::newRow("no GPU, OpenGL named")
        << QStringList{u"QSG_RHI_BACKEND=opengl"_qs} << true << false << false;
    QTest::newRow("no GPU, the default renderer named")
        << QStringList{u"QT_QUICK_BACKEND=rhi"_qs} << true << false << false;
    QTest::newRow("no GPU, named by the older variable")
        << QStringList{u"QMLSCENE_DEVICE=rhi"_qs} << true << false << false;
    // A variable set to an empty string counts as not set, so the missing GPU decides.
    QTest::newRow("no GPU, an empty setting is no choice")
        << QStringList{u"QSG_RHI_BACKEND="_qs} << true << false << true;
    QTest::newRow("a GPU, Mesa told to rasterise")
        << QStringList{u"LIBGL_ALWAYS_SOFTWARE=1"_qs} << true << true << true;
    QTest::newRow("a GPU, Mesa told so in words")
        << QStringList{u"LIBGL_ALWAYS_SOFTWARE=True"_qs} << true << true << true;
    QTest::newRow("a GPU, Mesa told not to")
        << QStringList{u"LIBGL_ALWAYS_SOFTWARE=0"_qs} << true << true << false;
    QTest::newRow("no GPU, Mesa told not to")
        << QStringList{u"LIBGL_ALWAYS_SOFTWARE=false"_qs} << true << false << true;
    QTest::newRow("a GPU, llvmpipe named")
        << QStringList{u"GALLIUM_DRIVER=llvmpipe"_qs} << true << true << true;
    QTest::newRow("a GPU, its own driver named")
        << QStringList{u"GALLIUM_DRIVER=radeonsi"_qs} << true << true << false;
    // The renderer named by the user outweighs the Mesa setting, which alone would give true.
    QTest::newRow("Mesa told to rasterise, OpenGL named")
        << QStringList{u"LIBGL_ALWAYS_SOFTWARE=1"_qs, u"QSG_RHI_BACKEND=opengl"_qs} << true << true
        << false;
}

void TestRendererChoice::softwareOnlyWithoutGpuAndUnlessChosen()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, devicesKnown);
    QFETCH(bool, gpu);
    QFETCH(bool, software);
    for (const QString &setting : environment) {
        // Splits at the first equals sign: QSG_RHI_BACKEND= gives the name and an empty value.
        const auto eq = setting.indexOf(u'=');
        qputenv(setting.left(eq).toLatin1(), setting.mid(eq + 1).toUtf8());
    }
    renderer::Environment e = renderer::Environment::current();
    // Set after current(), which would otherwise leave the real machine's devices in place.
    e.devicesKnown = devicesKnown;
    e.hasGpuDevice = gpu;
    QCOMPARE(renderer::wantsSoftware(e), software);
}

// No window is opened, so the test also runs without a display.
QTEST_GUILESS_MAIN(TestRendererChoice)
#include "tst_renderer_choice.moc"
