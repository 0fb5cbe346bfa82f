/*
 * Drives the real window through searching, copying, bookmarking, browsing a book, the Ctrl+K
 * shortcut, the width breakpoints and the settings buttons. Items are looked up by name, acted on
 * and then awaited with the QTRY macros, since the QML side may settle a few frames later. One
 * window and one app state serve the whole run, and Qt Test calls the slots in the order they are
 * declared. So a test starts from what the one before it left: the bookmark test needs the result
 * list of the search test, and the tests that open pages go back to depth 1.
 */
#include "common/app_window.h"
#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "ui/ornath_app_state.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The real window over the fixture database, driven as a reader would.
class TestUiFlows : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void searchOpenAndBack();
    void copyAndBookmarkFromACard();
    void loadMoreInABook();
    void controlKFocusesSearch();
    void breakpoints_data();
    void breakpoints();
    void fontAndThemeButtons();
};

void TestUiFlows::initTestCase()
{
    QVERIFY(fixture::layAssets(QDir(m_home.path())));
    QVERIFY(start(m_home.filePath(u"assets"_qs)));
}

void TestUiFlows::searchOpenAndBack()
{
    QQuickItem *field = item("queryField");
    QVERIFY(field);
    // Writing the property presses no key, so `accepted` is invoked by name in place of Return.
    field->setProperty("text", u"الأعمال"_qs);
    QMetaObject::invokeMethod(field, "accepted");
    QTRY_VERIFY(item("resultsList"));
    QTRY_COMPARE(item("resultsList")->property("count").toInt(), 2);
    QVERIFY(item("statusLine")->property("text").toString().startsWith(u"النتائج: 2 (في "_qs));

    QTRY_VERIFY(item("matnText", item("resultsList"))); // the list lays out on the next frame
    QQuickItem *matn = item("matnText", item("resultsList"));
    // The card is two parents above its text; one more wrapper in the delegate would send
    // openRequested to the wrong object.
    QQuickItem *card = matn->parentItem()->parentItem();
    QMetaObject::invokeMethod(card, "openRequested");
    QTRY_COMPARE(depth(), 2);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
}

void TestUiFlows::copyAndBookmarkFromACard()
{
    QQuickItem *list = item("resultsList");
    QVERIFY(list);
    // Emptied first, so that text found afterwards can only come from this press.
    QGuiApplication::clipboard()->clear();
    activate(item("copyButton", list));
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(u"«"_qs) && copied.endsWith(u")]"_qs), qPrintable(copied));
    // The first lookup finds a snackbar that is an item, the second one that is a plain QObject,
    // as Qt Quick popups are.
    QTRY_VERIFY(item("snackbar") ||
                m_window->findChild<QObject *>(u"snackbar"_qs)->property("visible").toBool());

    QVERIFY(!item("bookmarkBadge"));
    activate(item("bookmarkButton", list));
    // Compared at once: the count must change before activate() returns, while the badge may
    // follow later.
    QCOMPARE(m_app->settings()->bookmarkCount(), 1);
    QTRY_VERIFY(item("bookmarkBadge"));
    QCOMPARE(item("bookmarksButton")->property("tip").toString(), u"المحفوظات (1)"_qs);

    activate(item("bookmarksButton"));
    QTRY_COMPARE(depth(), 2);
    QTRY_COMPARE(item("bookmarksList")->property("count").toInt(), 1);
    activate(item("bookmarkButton", item("bookmarksList"))); // removing it empties the page
    QTRY_VERIFY(item("emptyText"));
    QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE(depth(), 1);
}

void TestUiFlows::loadMoreInABook()
{
    QObject *shell = item("homeShell");
    QVERIFY(shell);
    shell->setProperty("selectedSection", 1);
    QObject *books = item("booksScreen");
    QVERIFY(books);
    QTRY_COMPARE(item("collectionsList")->property("count").toInt(), 3);
    // A QML function takes its untyped arguments as QVariant, so the collection is wrapped as a
    // value and passed under that type.
    QMetaObject::invokeMethod(
        books, "openCollection",
        Q_ARG(QVariant, QVariant::fromValue(m_app->database()->getCollections().first())));
    QTRY_COMPARE(depth(), 2);
    const auto allBooks = m_app->database()->getBooks(1);
    QVERIFY(item("bookIndexScreen"));
    QMetaObject::invokeMethod(item("bookIndexScreen"), "openBook",
                              Q_ARG(QVariant, QVariant::fromValue(allBooks.at(2))));
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(item("hadithList"));
    QTRY_VERIFY(item("loadMoreButton"));
    // At 60/60 the button is still offered. Pressing it takes it away, and the list then holds 60
    // rows, so the press must not add past the total.
    QCOMPARE(item("loadMoreButton")->property("text").toString(), u"تحميل المزيد (60/60)"_qs);
    activate(item("loadMoreButton"));
    QTRY_VERIFY(!item("loadMoreButton"));
    QCOMPARE(item("hadithList")->property("count").toInt(), 60);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
}

void TestUiFlows::controlKFocusesSearch()
{
    QObject *shell = item("homeShell");
    QVERIFY(shell);
    shell->setProperty("selectedSection", 0);
    QTRY_VERIFY(item("queryField"));
    // Set before leaving section 0, so that the last check can tell a kept field from a fresh one.
    item("queryField")->setProperty("text", u"الأعمال"_qs);
    shell->setProperty("selectedSection", 1);
    // Active focus needs an active window, and activation is asynchronous.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE(shell->property("selectedSection").toInt(), 0);
    QTRY_VERIFY(item("queryField")->hasActiveFocus());
    QCOMPARE(item("queryField")->property("text").toString(), u"الأعمال"_qs); // kept
}

void TestUiFlows::breakpoints_data()
{
    // Two rows for each edge: 899 and 900 for the bar giving way to the rail, 1119 and 1120 for
    // the rail growing wide.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("bottomBar");
    QTest::addColumn<bool>("extendedRail");
    QTest::newRow("899") << 899 << true << false;
    QTest::newRow("900") << 900 << false << false;
    QTest::newRow("1119") << 1119 << false << false;
    QTest::newRow("1120") << 1120 << false << true;
}

void TestUiFlows::breakpoints()
{
    QFETCH(int, width);
    QFETCH(bool, bottomBar);
    QFETCH(bool, extendedRail);
    m_window->setWidth(width);
    QTRY_COMPARE(bool(item("barDestination0")), bottomBar);
    QTRY_COMPARE(bool(item("railDestination0")), !bottomBar);
    // Over 100 wide counts as extended. At 899 there is no rail to measure.
    if (!bottomBar)
        QTRY_COMPARE(item("railDestination0")->width() > 100, extendedRail);
}

void TestUiFlows::fontAndThemeButtons()
{
    AppSettings *settings = m_app->settings();
    QQuickItem *decrease = item("decreaseFont");
    QQuickItem *increase = item("increaseFont");
    QVERIFY(decrease && increase);
    // 16 and 34 are the ends, where one of the buttons goes dead; a press at 16 gives 18.
    settings->setFontSize(16);
    QTRY_VERIFY(!decrease->isEnabled());
    QCOMPARE(item("fontSizeLabel")->property("text").toString(), u"16"_qs);
    activate(increase);
    QCOMPARE(settings->fontSize(), 18.0);
    settings->setFontSize(34);
    QTRY_VERIFY(!increase->isEnabled());
    settings->setFontSize(22.5);
    QTRY_COMPARE(item("fontSizeLabel")->property("text").toString(), u"23"_qs); // halves round up

    QQuickItem *theme = item("themeButton");
    settings->setThemeMode(AppThemeMode::warmPaper);
    QCOMPARE(theme->property("tip").toString(), u"المظهر: ورقي"_qs);
    activate(theme);
    QCOMPARE(settings->themeMode(), AppThemeMode::light);
    QCOMPARE(theme->property("tip").toString(), u"المظهر: فاتح"_qs);
    QCOMPARE(theme->property("iconName").toString(), u"light_mode_outlined"_qs);
    settings->setThemeMode(AppThemeMode::warmPaper);
}

QTEST_MAIN(TestUiFlows)
#include "tst_ui_flows.moc"
