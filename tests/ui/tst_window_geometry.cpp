/*
 * Checks that WindowGeometryStore writes a window's place and size to a file and hands back only
 * what can be used. A table feeds load() good and bad contents; the other tests save and reload,
 * provoke two failing saves, and attach the store to a live window that is resized and closed. The
 * slots share one temporary folder but use different file names in it, so none reads what another
 * wrote.
 */
#include "platform/window_geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// The window's size and place between runs: what comes back, what is refused.
class TestWindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void saveAndLoad();
    void failedSaveKeepsTheFile();
    void windowGetsAndKeepsItsGeometry();

private:
    QTemporaryDir m_dir;
    // A fixed screen, so that the table's verdicts do not depend on the machine.
    const QList<QRect> m_screens{QRect(0, 0, 1920, 1080)};
};

void TestWindowGeometry::load_data()
{
    // In a refused row the last two columns are fillers: load() compares them only when something
    // was found.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("maximized");

    QTest::newRow("normal") << QByteArray(R"({"x":10,"y":20,"width":900,"height":700})") << true
                            << QRect(10, 20, 900, 700) << false;
    QTest::newRow("maximised") << QByteArray(
                                      R"({"x":0,"y":0,"width":1000,"height":800,"maximized":true})")
                               << true << QRect(0, 0, 1000, 800) << true;
    // Empty content makes load() write no file at all.
    QTest::newRow("missing file") << QByteArray() << false << QRect() << false;
    // The length is given because the text starts with a NUL; without it the array would be empty
    // and the row would test a missing file.
    QTest::newRow("not json") << QByteArray("\x00\xff garbage", 10) << false << QRect() << false;
    QTest::newRow("a list") << QByteArray("[1,2,3,4]") << false << QRect() << false;
    QTest::newRow("a key missing")
        << QByteArray(R"({"x":10,"y":20,"width":900})") << false << QRect() << false;
    QTest::newRow("text for a number")
        << QByteArray(R"({"x":"10","y":20,"width":900,"height":700})") << false << QRect() << false;
    QTest::newRow("fraction") << QByteArray(R"({"x":10.5,"y":20,"width":900,"height":700})")
                              << false << QRect() << false;
    QTest::newRow("maximised not a bool")
        << QByteArray(R"({"x":0,"y":0,"width":900,"height":700,"maximized":1})") << false << QRect()
        << false;
    QTest::newRow("too small") << QByteArray(R"({"x":0,"y":0,"width":50,"height":40})") << false
                               << QRect() << false;
    // x = 3000 lies right of the one screen, whose last column is 1919.
    QTest::newRow("on a screen that is gone")
        << QByteArray(R"({"x":3000,"y":0,"width":900,"height":700})") << false << QRect() << false;
    // 1e12 is valid JSON and a whole number, but it does not fit a 32-bit int.
    QTest::newRow("huge") << QByteArray(R"({"x":0,"y":0,"width":1e12,"height":700})") << false
                          << QRect() << false;
}

void TestWindowGeometry::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, found);
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".json"_qs);
    if (!content.isEmpty()) {
        // Closing at the end of this block flushes the bytes before load() reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto geometry = WindowGeometryStore(path).load(m_screens);
    QCOMPARE(geometry.has_value(), found);
    if (found) {
        QTEST(geometry->normal, "rect");
        QTEST(geometry->maximized, "maximized");
    }
}

void TestWindowGeometry::saveAndLoad()
{
    // Neither folder exists yet: save() must create both.
    const WindowGeometryStore store(m_dir.filePath(u"state/deeper/window.json"_qs));
    const WindowGeometry geometry{QRect(100, 50, 1280, 800), true};
    QVERIFY(store.save(geometry));
    QCOMPARE(store.load(m_screens), geometry);
    QVERIFY(store.save({QRect(0, 0, 800, 600), false})); // replaces
    QCOMPARE(store.load(m_screens)->normal, QRect(0, 0, 800, 600));
}

void TestWindowGeometry::failedSaveKeepsTheFile()
{
    // A folder where the file should be: the write cannot happen, and says so.
    const QString path = m_dir.filePath(u"occupied"_qs);
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!WindowGeometryStore(path).save({QRect(0, 0, 800, 600), false}));
    QVERIFY(QFileInfo(path).isDir());

    // A file where the folder should be.
    QFile blocker(m_dir.filePath(u"blocker"_qs));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();
    QVERIFY(!WindowGeometryStore(blocker.fileName() + u"/window.json"_qs)
                 .save({QRect(0, 0, 800, 600), false}));
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    QCOMPARE(blocker.readAll(), QByteArray("x"));
}

void TestWindowGeometry::windowGetsAndKeepsItsGeometry()
{
    const QString path = m_dir.filePath(u"window.json"_qs);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Kept near the corner of the primary screen, as a place off the screens would be refused.
    const QRect stored(screen.x() + 40, screen.y() + 30, 700, 500);
    QVERIFY(WindowGeometryStore(path).save({stored, false}));

    QWindow window;
    // Unlike the stored 700 by 500, so the size check below proves that attach() applied the file.
    window.resize(1120, 760);
    WindowGeometryStore(path).attach(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Only the size is compared: where a window lands is up to the platform.
    QCOMPARE(window.geometry().size(), stored.size());

    QSignalSpy resized(&window, &QWindow::heightChanged);
    window.resize(760, 540);
    QTRY_VERIFY(!resized.isEmpty()); // the platform has told the window
    window.close();
    // Read straight after close(), so the new size must be in the file by the time that returns.
    const auto saved = WindowGeometryStore(path).load({screen});
    QVERIFY(saved);
    QCOMPARE(saved->normal.size(), QSize(760, 540));
    QVERIFY(!saved->maximized);
}

QTEST_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
