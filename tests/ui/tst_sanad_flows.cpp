/*
 * Follows the isnad trees and narrator pages through the real window: from a search card to the
 * tree, to a narrator, to that narrator's teacher, and back again. One window over the fixture
 * database serves the tests, and init() pops it to the shell before each. The tree is checked both
 * by its items and by its C++ view state, which tells scale, pan and the highlighted node. Page
 * changes are animated, so steps wait for the depth and then for settled() before they read or
 * click further.
 */
#include "common/app_window.h"
#include "common/fixture_db.h"
#include "ui/ornath_app_state.h"
#include "ui/screens/sanad_screen_state.h"
#include "ui/widgets/isnad_tree_view_state.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The narrators and isnad trees in the real window over the fixture database.
class TestSanadFlows : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cardTreeToNarratorAndTeacher();
    void treeKeyboardAndZoomButtons();
    void clickOnTheTreeTakesTheKeys();
    void saveTreeAsPicture();
    void tableRowAndSearch();
    void explorerChipsAndHadithText();
    void hadithPageCompanionAndRiyadTree();

private:
    // Reads the title from the top page's header, not from the window. It is empty when there is
    // no page or no header, so a comparison fails instead of crashing.
    QString title() const;
    void openTree(qint64 hadithId);

    // Found once in initTestCase() and used by the later tests; it belongs to the window's scene
    // and is not deleted here.
    QQuickItem *m_shell = nullptr;
};

QString TestSanadFlows::title() const
{
    QQuickItem *top = page();
    QObject *bar = top ? top->property("header").value<QObject *>() : nullptr;
    return bar ? bar->property("title").toString() : QString();
}

void TestSanadFlows::initTestCase()
{
    QVERIFY(fixture::layAssets(QDir(m_home.path())));
    QVERIFY(start(m_home.filePath(u"assets"_qs)));
    QTRY_VERIFY(settled());
    m_shell = item(u"homeShell"_qs);
    QVERIFY(m_shell);
    m_window->resize(1280, 800);
}

void TestSanadFlows::init()
{
    // No events are handled inside this loop, so it relies on goBack lowering depth() at once. The
    // animation is waited for afterwards.
    while (depth() > 1)
        QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(settled());
}

// The record is dereferenced without a check, so the id must exist in the fixture. A failed wait
// returns from here only, and callers look at currentTestFailed() before they go on.
void TestSanadFlows::openTree(qint64 hadithId)
{
    QMetaObject::invokeMethod(
        m_shell, "openIsnad",
        Q_ARG(QVariant, QVariant::fromValue(*m_app->database()->getHadithById(hadithId))));
    QTRY_VERIFY(settled());
    // Searched within the top page, because the tree explorer of a section below can hold a tree
    // view of the same name.
    QTRY_VERIFY(item(u"isnadTreeView"_qs, page()));
}

void TestSanadFlows::cardTreeToNarratorAndTeacher()
{
    m_shell->setProperty("selectedSection", 0);
    QQuickItem *field = item(u"queryField"_qs);
    QVERIFY(field);
    field->setProperty("text", u"الأعمال"_qs);
    QMetaObject::invokeMethod(field, "accepted");
    // The search answers from its worker: the list shows once the results are in.
    QTRY_VERIFY(item(u"resultsList"_qs));
    // The list may appear before the count is final, so the count is waited for as well.
    QTRY_COMPARE(item(u"resultsList"_qs)->property("count").toInt(), 2);
    // The first result is al-Bukhari 1; the second, a Riyad hadith, borrows its tree.
    activate(item(u"isnadButton"_qs, item(u"resultsList"_qs)));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"شجرة السند — صحيح البخاري #1"_qs);
    QCOMPARE(item(u"treeHint"_qs)->property("text").toString(),
             u"اضغط على أي راوٍ لعرض ترجمته وأحاديثه • عدد الطرق: 2 • عدد الرواة والعقد: 9"_qs);

    // A card without a narrator id does nothing; Umar's opens his page.
    click(item(u"treeCard_p"_qs));
    // The click on the card before this must leave the tree page on top.
    QCOMPARE(depth(), 2);
    click(item(u"treeCard_n17"_qs)); // an id missing from the narrator table
    QCOMPARE(depth(), 2);
    click(item(u"treeCard_n1"_qs));
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"عمر بن الخطاب"_qs);
    QTRY_VERIFY(item(u"teacherChip0"_qs));
    QCOMPARE(item(u"teacherChip0"_qs)->property("text").toString(), u"راو ضعيف (1)"_qs);
    QCOMPARE(item(u"studentChip0"_qs)->property("text").toString(), u"سفيان بن عيينة (2)"_qs);
    QCOMPARE(item(u"narratorHadithList"_qs)->property("count").toInt(), 3);
    // The third filter narrows the list from three hadiths to one, a state that is looked for
    // again after the visit to the teacher.
    activate(item(u"hadithFilter2"_qs));
    QTRY_COMPARE(item(u"narratorHadithList"_qs)->property("count").toInt(), 1);

    activate(item(u"teacherChip0"_qs));
    QTRY_COMPARE(depth(), 4);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"راو ضعيف"_qs);
    // Limited to the top page: the first narrator's page is still beneath it and keeps its own
    // teacher chip.
    QVERIFY(!item(u"teacherChip0"_qs, page()));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"عمر بن الخطاب"_qs);
    QTRY_COMPARE(item(u"narratorHadithList"_qs)->property("count").toInt(), 1); // filter kept
    // The back button is also taken from the top page, since each page under it may have one.
    activate(item(u"backButton"_qs, page()));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    QVERIFY(item(u"isnadTreeView"_qs));
}

void TestSanadFlows::treeKeyboardAndZoomButtons()
{
    openTree(10001000);
    // openTree() can only end itself on failure; without this check the next line would use a view
    // that is not there.
    if (QTest::currentTestFailed())
        return;
    auto *view = item(u"isnadTreeView"_qs)->property("viewState").value<IsnadTreeViewState *>();
    QVERIFY(view);
    // Six steps of the 1.18 factor seen at the + key would take 1.0 to about 2.70. Ending at 2.5
    // shows the upper limit at work.
    for (int i = 0; i < 6; ++i)
        activate(item(u"zoomInButton"_qs));
    QCOMPARE(view->scale(), 2.5);
    activate(item(u"resetZoomButton"_qs));
    QCOMPARE(view->scale(), 1.0);
    activate(item(u"zoomOutButton"_qs));
    QCOMPARE(view->scale(), 0.85);

    // The keys: 0 resets, + zooms, the arrows pan; Tab reaches a narrator card, Enter opens it.
    item(u"isnadTreeView"_qs)->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_0);
    QCOMPARE(view->scale(), 1.0);
    QTest::keyClick(m_window, Qt::Key_Plus);
    QCOMPARE(view->scale(), 1.18);
    // Kept for comparison: Down has to lower the value, which moves the tree up and brings its
    // lower part into view.
    const qreal panY = view->panY();
    QTest::keyClick(m_window, Qt::Key_Down);
    QVERIFY(view->panY() < panY);

    QQuickItem *umar = item(u"treeCard_n1"_qs);
    // Only a card that can open a narrator is worth a Tab stop, so the one without a narrator id
    // is left out of the chain.
    QVERIFY(umar->property("activeFocusOnTab").toBool());
    QVERIFY(!item(u"treeCard_p"_qs)->property("activeFocusOnTab").toBool());
    // The number of stops before this card is not fixed here. Up to 12 presses are made, and the
    // check after the loop reports if they were not enough.
    for (int i = 0; i < 12 && !umar->hasActiveFocus(); ++i)
        QTest::keyClick(m_window, Qt::Key_Tab);
    QVERIFY(umar->hasActiveFocus());
    QCOMPARE(view->highlightedNode(), u"n1"_qs); // its routes are drawn stronger
    QVERIFY(view->linkOnRoute(0));
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"عمر بن الخطاب"_qs);
}

// A click on the tree where no card opens a page hands it the keys: + / − / 0 and the
// arrows act at once, whatever had the focus before. The pointer over a card strengthens
// the routes through it.
void TestSanadFlows::clickOnTheTreeTakesTheKeys()
{
    openTree(10001000);
    if (QTest::currentTestFailed())
        return;
    auto *view = item(u"isnadTreeView"_qs)->property("viewState").value<IsnadTreeViewState *>();
    QQuickItem *canvas = item(u"isnadCanvas"_qs);
    QVERIFY(view && canvas);
    const auto clickAt = [&](QPointF canvasPoint) {
        QTest::mouseClick(m_window, Qt::LeftButton, {}, canvas->mapToScene(canvasPoint).toPoint());
        // Some clicks must have no visible effect, which leaves nothing to poll for. The pause
        // gives an unwanted page time to open before the depth is checked.
        QTest::qWait(50);
    };
    // Only the card's corner is mapped; the size of 178 by 74 is written out here. The centre used
    // below lies 89 right and 37 down from the corner, so it depends on that size.
    const QRectF umar(canvas->mapFromItem(item(u"treeCard_n1"_qs), QPointF()), QSizeF(178, 74));
    const QRectF prophet(canvas->mapFromItem(item(u"treeCard_p"_qs), QPointF()), QSizeF(178, 74));

    for (const QPointF &spot : {QPointF(6, 6), prophet.center()}) { // bare canvas; a plain card
        // The focus is first put on a button outside the canvas, so that the keys after the click
        // show the click itself moved it.
        item(u"zoomInButton"_qs)->forceActiveFocus();
        QTest::keyClick(m_window, Qt::Key_0);
        QCOMPARE(view->scale(), 1.0);
        clickAt(spot);
        QCOMPARE(depth(), 2);
        QTest::keyClick(m_window, Qt::Key_Plus);
        QCOMPARE(view->scale(), 1.18);
        QTest::keyClick(m_window, Qt::Key_Minus);
        // The two steps do not cancel out: 1.18 × 0.85 = 1.003, which is why 0 is pressed to get
        // back to exactly 1.0.
        QCOMPARE(view->scale(), 1.18 * 0.85);
        QTest::keyClick(m_window, Qt::Key_0);
        QCOMPARE(view->scale(), 1.0);
        const qreal panY = view->panY();
        QTest::keyClick(m_window, Qt::Key_Down);
        QVERIFY(view->panY() < panY);
        QTest::keyClick(m_window, Qt::Key_0);
    }

    // Hovering a card highlights its routes and leaves them when the pointer does.
    QTest::mouseMove(m_window, canvas->mapToScene(umar.center()).toPoint());
    QTRY_COMPARE(view->highlightedNode(), u"n1"_qs);
    // The corner is bare canvas, as in the clicks above, so no card lies under the pointer and the
    // highlight has to go.
    QTest::mouseMove(m_window, canvas->mapToScene(QPointF(6, 6)).toPoint());
    QTRY_COMPARE(view->highlightedNode(), QString());
}

void TestSanadFlows::saveTreeAsPicture()
{
    openTree(10001000);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *view = item(u"isnadTreeView"_qs);
    // The button opens the file dialog; the dialog's choice saves the whole canvas.
    activate(item(u"saveTreeButton"_qs));
    // The dialog is no visual item, so it is found as a child object of the view instead of
    // through item().
    QObject *dialog = view->findChild<QObject *>(u"saveTreeDialog"_qs);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    const QString path = m_home.filePath(u"tree.png"_qs);
    // The dialog is only shown and dismissed. The save is then called directly with a path, which
    // keeps the test from having to operate a file chooser.
    QMetaObject::invokeMethod(dialog, "reject");
    QMetaObject::invokeMethod(view, "saveImage", Q_ARG(QVariant, QUrl::fromLocalFile(path)));
    QTRY_VERIFY(QFile::exists(path));
    // At 924 pixels the picture is taller than the 800 pixel window, so a grab of the visible part
    // could not have this size.
    QCOMPARE(QImage(path).size(), QSize(680, 924)); // the canvas, not the viewport
}

void TestSanadFlows::tableRowAndSearch()
{
    m_shell->setProperty("selectedSection", 2);
    // Picked explicitly, because the section may still be in the tree mode another test chose.
    activate(item(u"tableMode"_qs));
    QTRY_VERIFY(item(u"narratorList"_qs));
    QCOMPARE(item(u"narratorList"_qs)->property("count").toInt(), 50);
    QCOMPARE(item(u"narratorHint"_qs)->property("text").toString(),
             u"اضغط على أي صف لعرض بيانات الراوي الكاملة وأحاديثه (50)"_qs);

    activate(item(u"tierChip_weak"_qs));
    // One weak narrator is left. Going back to all tiers must restore the full 50, which shows the
    // filter does not stay behind.
    QTRY_COMPARE(item(u"narratorList"_qs)->property("count").toInt(), 1);
    activate(item(u"tierChip_all"_qs));
    QTRY_COMPARE(item(u"narratorList"_qs)->property("count").toInt(), 50);

    QQuickItem *field = item(u"narratorField"_qs);
    // typeText() sends its letters to whatever has the focus, so the field needs it first.
    field->forceActiveFocus();
    typeText(u"سفيان"_qs);
    QTRY_COMPARE(item(u"narratorList"_qs)->property("count").toInt(), 2);
    activate(item(u"narratorClearButton"_qs));
    QTRY_COMPARE(item(u"narratorList"_qs)->property("count").toInt(), 50);
    QCOMPARE(field->property("text").toString(), QString());

    // The list has just been refilled, so its first row may not exist yet.
    QTRY_VERIFY(item(u"narratorRow0"_qs));
    click(item(u"narratorRow0"_qs));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"سفيان بن عيينة"_qs);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(settled());
}

void TestSanadFlows::explorerChipsAndHadithText()
{
    m_shell->setProperty("selectedSection", 2);
    activate(item(u"treeMode"_qs));
    QTRY_VERIFY(item(u"treeExplorer"_qs));
    QTRY_VERIFY(item(u"isnadTreeView"_qs, item(u"treeExplorer"_qs))); // al-Bukhari 1 at once
    QCOMPARE(item(u"treeBand"_qs)->property("text").toString(),
             u"صحيح البخاري #1 — كتاب بدء الوحي"_qs);

    activate(item(u"quickMuslim"_qs)); // Muslim 1 is not in the fixture
    // The quick button fills in the collection and the number even when there is no tree to show
    // for them.
    QCOMPARE(item(u"collectionBox"_qs)->property("currentIndex").toInt(), 1);
    QCOMPARE(item(u"numberField"_qs)->property("text").toString(), u"1"_qs);
    QTRY_VERIFY(item(u"noTreeMessage"_qs));
    // With no hadith found there is no text to open, so its button goes away too.
    QVERIFY(!item(u"hadithTextButton"_qs));

    // Muslim 8 by its number and Enter.
    QQuickItem *number = item(u"numberField"_qs);
    number->forceActiveFocus();
    // Selects the 1 left by the quick button, so that typing 8 replaces it. Otherwise the two
    // digits would stand together as another number.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_8);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(item(u"isnadTreeView"_qs, item(u"treeExplorer"_qs)));
    QCOMPARE(item(u"treeBand"_qs)->property("text").toString(), u"صحيح مسلم #8 — كتاب الإيمان"_qs);

    activate(item(u"quickBukhari"_qs));
    QCOMPARE(item(u"collectionBox"_qs)->property("currentIndex").toInt(), 0);
    activate(item(u"showTreeButton"_qs));
    // Waits for a card inside the explorer, which shows that the tree was drawn and not only the
    // band above it changed.
    QTRY_VERIFY(item(u"treeCard_n1"_qs, item(u"treeExplorer"_qs)));
    click(item(u"treeCard_n1"_qs, item(u"treeExplorer"_qs)));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"عمر بن الخطاب"_qs);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(settled());

    // The explorer is still on the same hadith after the visit to the narrator, so the button
    // opens that hadith's text.
    activate(item(u"hadithTextButton"_qs));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"صحيح البخاري • 1"_qs);
}

void TestSanadFlows::hadithPageCompanionAndRiyadTree()
{
    QMetaObject::invokeMethod(
        m_shell, "openHadith",
        Q_ARG(QVariant, QVariant::fromValue(*m_app->database()->getHadithById(30001000))));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    activate(item(u"companionButton"_qs));
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(settled());
    QCOMPARE(title(), u"عمر بن الخطاب"_qs);
    // Back on the hadith page, not the shell: its second button is needed next.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    activate(item(u"treeButton"_qs));
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(settled());
    // The page was opened for a Riyad hadith, yet the title names the al-Bukhari one whose tree it
    // borrows.
    QCOMPARE(title(), u"شجرة السند — صحيح البخاري #1"_qs);

    // A hadith without a stored tree says so on its page.
    init();
    QMetaObject::invokeMethod(
        m_shell, "openIsnad",
        Q_ARG(QVariant, QVariant::fromValue(*m_app->database()->getHadithById(20009000))));
    QTRY_VERIFY(settled());
    // The message must be on the page just opened. The wait covers the time the page needs to find
    // that no tree is stored.
    QTRY_VERIFY(item(u"noTreeText"_qs, page()));
    QVERIFY(!item(u"isnadTreeView"_qs, page()));
}

QTEST_MAIN(TestSanadFlows)
#include "tst_sanad_flows.moc"
