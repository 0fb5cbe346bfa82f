/*
 * Drives the search, hadith, book and bookmark pages through one real window with synthetic keys
 * and clicks, then reads the outcome back from QML properties, the settings object and the
 * accessibility interfaces. The window is started once and shared by the tests. Before each test,
 * init() returns to the root page and resets theme, sanad setting, font size and bookmarks. Window
 * size, selected section and field texts carry over, so tests that resize the window put 1000 by
 * 760 back. Helpers such as search(), openHadith() and openLongList() bring a page up and wait for
 * it; the openers count on starting at depth 1, because they wait for an exact depth.
 */
#include "common/app_window.h"
#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "core/collections.h"
#include "ui/ornath_app_state.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The reading slice driven by keyboard and mouse in the real window: what a new user
// tripped over, focus and keys, and what screen readers are told.
class TestReadingPolish : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void sanadChipChangesTheSetting();
    void badgesSurviveBackAndThemes();
    void fieldsStartAtTheRight();
    void clearKeepsTheCursorInTheField();
    void cardOpensByKeyAndBySanadClick_data();
    void cardOpensByKeyAndBySanadClick();
    void backAfterClickInText_data();
    void backAfterClickInText();
    void contextMenuOnText();
    void lineHeightsAreMultiplesOfTheFontSize();
    void windowTitleAndAppBarsPerPage();
    void bookCountsInArabicPlural_data();
    void bookCountsInArabicPlural();
    void tabReachesChipsAndCardsWithARing();
    void everyFocusableItemHasAName();
    void tabWalksALongListInReadingOrder_data();
    void tabWalksALongListInReadingOrder();
    void focusedChipIsInView_data();
    void focusedChipIsInView();
    void scrollKeysReachTheListOfAPage_data();
    void tipShowsOnFocusInPushedPages_data();
    void tipShowsOnFocusInPushedPages();
    void scrollKeysReachTheListOfAPage();

private:
    void search(const QString &text);
    QQuickItem *cardOf(qint64 hadithId) const;
    void openHadith(qint64 hadithId);
    void backToShell();
    void waitIdle() const;
    QStringList namelessFocusables() const;
    QQuickItem *openLongList(const QString &page);
    int rowOf(QQuickItem *list, QQuickItem *focused) const;
};

// Until the page transition has ended, items are still sliding.
void TestReadingPolish::waitIdle() const
{
    // On a timeout the macro records the failure and returns from this function only, so the
    // calling test runs on to its next check.
    QTRY_VERIFY(settled());
}

// Puts the query in as a property and fires the field's accepted signal, as Enter would. No key
// events are involved, so it works whatever holds the focus.
void TestReadingPolish::search(const QString &text)
{
    waitIdle();
    shell()->setProperty("selectedSection", 0);
    QQuickItem *field = item("queryField");
    QVERIFY(field);
    field->setProperty("text", text);
    QMetaObject::invokeMethod(field, "accepted");
    QTRY_VERIFY(item("resultsList"));
}

// The result card of a hadith, scrolling the list to find it.
QQuickItem *TestReadingPolish::cardOf(qint64 hadithId) const
{
    // Looks in three passes: as the list stands, then from its beginning, then from its end. A
    // list view creates rows only around its visible part, so a card outside it has no item to
    // find. A row deep in the middle of a long list is therefore not found, and a call may leave
    // the list scrolled.
    QQuickItem *list = item("resultsList");
    for (const char *scroll : {"", "positionViewAtBeginning", "positionViewAtEnd"}) {
        if (list && *scroll) {
            QMetaObject::invokeMethod(list, scroll);
            // Gives the view time to create the rows for the new position before the badges are
            // collected.
            QTest::qWait(20);
        }
        for (QQuickItem *badge : items("collectionBadge")) {
            // Starts from a badge inside the card and climbs until an ancestor carries the wanted
            // record in its hadith property. Ancestors without that property give an invalid
            // variant and are passed over.
            for (QQuickItem *p = badge; p; p = p->parentItem()) {
                const QVariant hadith = p->property("hadith");
                if (hadith.isValid() && hadith.value<HadithRecord>().id == hadithId)
                    return p;
            }
        }
    }
    // Null instead of a failed check lets callers poll with QTRY_VERIFY while results are still
    // arriving.
    return nullptr;
}

// Opens the page through the shell's own function instead of a card, so no search is needed first.
// It must start at the shell: from a deeper page the depth would not settle at 2.
void TestReadingPolish::openHadith(qint64 hadithId)
{
    const auto hadith = m_app->database()->getHadithById(hadithId);
    QVERIFY(hadith);
    QMetaObject::invokeMethod(shell(), "openHadith", Q_ARG(QVariant, QVariant::fromValue(*hadith)));
    QTRY_COMPARE(depth(), 2);
    waitIdle();
    QTRY_VERIFY(item("matnText"));
}

// Two steps back reach the shell from depth 3, the deepest stack openLongList() builds. From depth
// 2 the second call comes at the shell and has to leave the depth at 1.
void TestReadingPolish::backToShell()
{
    QMetaObject::invokeMethod(m_window, "goBack");
    QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
    waitIdle();
}

void TestReadingPolish::initTestCase()
{
    // The fixture files must be in place before start(), which is given their folder.
    QVERIFY(fixture::layAssets(QDir(m_home.path())));
    QVERIFY(start(m_home.filePath(u"assets"_qs)));
    // This is the size the other tests take for granted and restore after a narrower one.
    m_window->resize(1000, 760);
    m_window->requestActivate();
    // Key clicks and active focus checks need the window to be the active one, so nothing runs
    // until it is.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestReadingPolish::init()
{
    // A menu left open by a test that stopped halfway could take the next test's clicks, so menus
    // are closed before the pages are popped.
    for (QObject *menu : m_window->findChildren<QObject *>(u"textMenu"_qs))
        QMetaObject::invokeMethod(menu, "close");
    if (depth() > 1)
        backToShell();
    m_app->settings()->setThemeMode(AppThemeMode::warmPaper);
    m_app->settings()->setShowSanadInResults(false);
    m_app->settings()->setFontSize(22);
    // Toggling works as removal here because the ids come from the bookmark list itself. The
    // bookmarks test counts on this: it expects exactly 60 rows.
    for (const qint64 id : m_app->settings()->bookmarkedHadithIds())
        m_app->settings()->toggleBookmark(id);
}

void TestReadingPolish::sanadChipChangesTheSetting()
{
    search(u"الأعمال"_qs);
    QQuickItem *chip = item("sanadChip");
    QVERIFY(chip);
    // init() switched the setting off, so no card may show a sanad yet. The lookup is limited to
    // the results list to leave other pages out of it.
    QVERIFY(!item("sanadText", item("resultsList")));
    click(chip);
    // The setting is checked at once because the click handler changes it directly. The cards
    // follow through bindings, so they are polled.
    QVERIFY(m_app->settings()->showSanadInResults());
    QTRY_VERIFY(item("sanadText", item("resultsList")));
    QVERIFY(chip->property("checked").toBool());
    // The second click on the same chip proves that it toggles, and that the cards drop the sanad
    // again without a new search.
    click(chip);
    QVERIFY(!m_app->settings()->showSanadInResults());
    QTRY_VERIFY(!item("sanadText", item("resultsList")));
}

// The Riyad al-Salihin hadith has a companion and a citation: both badges stay
// through a visit to its page and every theme.
void TestReadingPolish::badgesSurviveBackAndThemes()
{
    search(u"الأعمال"_qs);
    QTRY_VERIFY(cardOf(30001000));
    // Finds the card afresh on each call. Going back or changing the theme may rebuild rows, so a
    // pointer kept from before could be stale.
    const auto badgesShown = [this] {
        QQuickItem *card = cardOf(30001000);
        return card && item("companionBadge", card) && item("citationBadge", card);
    };
    QVERIFY(badgesShown());
    QMetaObject::invokeMethod(cardOf(30001000), "openRequested");
    QTRY_COMPARE(depth(), 2);
    QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
    // Polled, because the list may need a moment to rebuild its rows once the hadith page is gone.
    QTRY_VERIFY(badgesShown());
    for (const AppThemeMode mode :
         {AppThemeMode::light, AppThemeMode::dark, AppThemeMode::warmPaper}) {
        m_app->settings()->setThemeMode(mode);
        QTRY_VERIFY(badgesShown());
    }
    // A hadith with neither has no badge row at all.
    QQuickItem *bukhari = cardOf(10001000);
    // The two badges are decided separately: this card has to carry the first without the second,
    // while the card above carried both.
    QVERIFY(bukhari);
    QVERIFY(item("companionBadge", bukhari)); // it has a companion
    QVERIFY(!item("citationBadge", bukhari));
}

void TestReadingPolish::fieldsStartAtTheRight()
{
    shell()->setProperty("selectedSection", 0);
    QQuickItem *field = item("queryField");
    QVERIFY(field);
    field->setProperty("text", u"صلاة"_qs);
    // The word has four letters, so position 4 is the end of the text.
    field->setProperty("cursorPosition", 4);
    // The typed text ends at the right edge, beside the icon.
    const QRectF cursor = field->property("cursorRectangle").toRectF();
    // Text may reach as far as the field's width less its right padding, which is the edge the
    // checks below measure from.
    const qreal rightEdge = field->width() - field->property("rightPadding").toReal();
    // The effective alignment is read, not the one set, because mirroring for right-to-left
    // layouts can swap the two.
    QCOMPARE(field->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    QVERIFY2(field->property("contentWidth").toReal() <= rightEdge, "text fits");
    // In right-to-left text the cursor after the last letter stands at the left end of the word.
    // Four letters starting at the right edge must therefore put it more than 20 pixels left of
    // that edge.
    QVERIFY2(cursor.x() < rightEdge - 20,
             qPrintable(QString::number(cursor.x()))); // after 4 letters
    // Emptied again, since init() does not reset the field.
    field->setProperty("text", QString());

    shell()->setProperty("selectedSection", 1);
    QMetaObject::invokeMethod(
        item("booksScreen"), "openCollection",
        Q_ARG(QVariant, QVariant::fromValue(m_app->database()->getCollections().first())));
    QTRY_VERIFY(item("bookFilter"));
    QQuickItem *filter = item("bookFilter");
    QCOMPARE(filter->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    filter->setProperty("text", u"الإيمان"_qs);
    // The filter acts on the text alone, without Enter. Of the first collection's books one title
    // matches, and the wait ends when the list has shrunk to it.
    QTRY_COMPARE(item("booksList")->property("count").toInt(), 1);
    QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
}

void TestReadingPolish::clearKeepsTheCursorInTheField()
{
    search(u"الأعمال"_qs);
    QQuickItem *field = item("queryField");
    // The field has to hold the focus before the click, or the check after it would say nothing
    // about keeping it.
    field->forceActiveFocus();
    QTRY_VERIFY(item("clearButton"));
    click(item("clearButton"));
    QCOMPARE(field->property("text").toString(), QString());
    // Pressing a button can move the focus to it, so this shows that the user can type the next
    // query without clicking the field again.
    QVERIFY(field->hasActiveFocus());
    // Clearing the field also takes the old results away, with no further search.
    QTRY_VERIFY(!item("resultsList"));
}

void TestReadingPolish::cardOpensByKeyAndBySanadClick_data()
{
    // One column serves keys and mouse: a nonzero value is sent as a key, and 0 selects the click
    // branch.
    QTest::addColumn<int>("key"); // 0: a click on the sanad box
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("click on the sanad") << 0;
}

void TestReadingPolish::cardOpensByKeyAndBySanadClick()
{
    QFETCH(int, key);
    // Needed for the click row, since init() hides the sanad and the box would not exist. The key
    // rows run with it on as well.
    m_app->settings()->setShowSanadInResults(true);
    search(u"الأعمال"_qs);
    QTRY_VERIFY(cardOf(10001000));
    QQuickItem *card = cardOf(10001000);
    if (key) {
        // The focus is given with the Tab reason, so the card is in the state a keyboard user
        // would find it in.
        card->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key(key));
    } else {
        QTRY_VERIFY(item("sanadText", card));
        click(item("sanadText", card));
    }
    QTRY_COMPARE(depth(), 2);
    // The depth alone would pass for any hadith. The title shows that the card's own hadith was
    // opened.
    QCOMPARE(page()->property("title").toString(), u"صحيح البخاري 1"_qs);
}

void TestReadingPolish::backAfterClickInText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Both keys can mean something inside a text item, Left above all as a cursor movement, which
    // is why they are tried with the text focused.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
}

// Clicking or selecting inside the sanad or the matn must not swallow the way back.
void TestReadingPolish::backAfterClickInText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // Each round opens the page again, because the key at its end has taken the window back to
    // depth 1, where openHadith() must start.
    for (const char *text : {"matnText", "sanadText"}) {
        openHadith(10001000);
        QQuickItem *target = item(text);
        QVERIFY(target);
        click(target);
        // The double click lands in the middle of the width and 10 pixels down, on the first line,
        // to select a word there as a reader might.
        QTest::mouseDClick(m_window, Qt::LeftButton, {},
                           target->mapToScene(QPointF(target->width() / 2, 10)).toPoint());
        // If the text had not taken the focus, the key would go elsewhere and the test would pass
        // without trying the case it is for.
        QVERIFY2(target->hasActiveFocus(), text);
        QTest::keyClick(m_window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(depth(), 1);
    }
}

void TestReadingPolish::contextMenuOnText()
{
    openHadith(10001000);
    QQuickItem *matn = item("matnText");
    // The whole path goes through the menu: a right click, Select all, a second right click, then
    // Copy.
    click(matn, Qt::RightButton);
    QTRY_VERIFY(item("selectAllItem"));
    click(item("selectAllItem"));
    // The selection is the visible result of the first menu, and waiting for it makes sure that
    // command has run before the menu is opened again.
    QTRY_VERIFY(!matn->property("selectedText").toString().isEmpty());
    click(matn, Qt::RightButton);
    QTRY_VERIFY(item("copyTextItem"));
    // Emptied first so that the word found below can only come from this copy, not from what the
    // clipboard held before.
    QGuiApplication::clipboard()->clear();
    click(item("copyTextItem"));
    // The expected word carries its vowel marks, so a copy of a bare, normalised form of the text
    // would not pass.
    QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(u"بِالنِّيَّاتِ"_qs));
}

void TestReadingPolish::lineHeightsAreMultiplesOfTheFontSize()
{
    // A narrow window at a large size wraps the matn onto several lines.
    m_app->settings()->setFontSize(30);
    // The width forces the wrapping. With a single line the average below would say nothing about
    // the distance between lines.
    m_window->resize(420, 760);
    openHadith(10001000);
    QQuickItem *matn = item("matnText");
    QVERIFY(matn);
    // Wrapping follows the resize and the font change with a delay, so the line count is polled
    // before anything is measured.
    QTRY_VERIFY(matn->property("lineCount").toInt() >= 2);
    const int lines = matn->property("lineCount").toInt();
    const qreal perLine = matn->property("contentHeight").toReal() / lines;
    // Size and font are put back before the check, because a failed check returns at once and
    // would leave the narrow window to the next test.
    m_window->resize(1000, 760);
    m_app->settings()->setFontSize(22);
    QVERIFY2(perLine >= 30 * 1.95 - 1 && perLine <= 30 * 1.95 * 1.1,
             qPrintable(QStringLiteral("%1 px per line over %2 lines").arg(perLine).arg(lines)));
}

void TestReadingPolish::windowTitleAndAppBarsPerPage()
{
    shell()->setProperty("selectedSection", 1);
    QTRY_COMPARE(m_window->title(), u"الكتب والفهارس — Tessarin"_qs);
    // The bar is the title's grandparent item. Its height on a section page is the measure for the
    // pushed pages, so a change in that nesting would break these comparisons.
    const qreal barHeight = item("appBarTitle")->parentItem()->parentItem()->height();

    QMetaObject::invokeMethod(shell(), "openBookmarks");
    QTRY_COMPARE(m_window->title(), u"الأحاديث المحفوظة — Tessarin"_qs);
    // The last match is taken for the page on top, since the pages beneath it can still hold title
    // items of their own.
    QCOMPARE(items("appBarTitle").last()->parentItem()->parentItem()->height(), barHeight);
    QMetaObject::invokeMethod(m_window, "goBack");

    QMetaObject::invokeMethod(
        item("booksScreen"), "openCollection",
        Q_ARG(QVariant, QVariant::fromValue(m_app->database()->getCollections().first())));
    // Waiting for the new title also covers the change of page, so no separate wait for the depth
    // is needed.
    QTRY_COMPARE(m_window->title(), u"فهرس صحيح البخاري — Tessarin"_qs);
    QCOMPARE(items("appBarTitle").last()->parentItem()->parentItem()->height(), barHeight);
    QMetaObject::invokeMethod(m_window, "goBack");
    // Chosen before the hadith page opens, because the last title check expects the search section
    // to be showing after the way back.
    shell()->setProperty("selectedSection", 0);

    openHadith(20008000);
    QTRY_COMPARE(m_window->title(), u"صحيح مسلم 8 — Tessarin"_qs);
    QCOMPARE(items("appBarTitle").last()->parentItem()->parentItem()->height(), barHeight);
    QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(m_window->title(), u"البحث السريع في السنة — Tessarin"_qs);
}

void TestReadingPolish::bookCountsInArabicPlural_data()
{
    // Counted from 1; the test subtracts one to index the list of collections.
    QTest::addColumn<int>("collection");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("count");
    // Arabic has words of its own for one and two hadiths, so no digit appears in the count
    // itself. A single hadith still shows its range, with the same number at both ends.
    QTest::newRow("one") << 1 << u"كتاب الإيمان"_qs << u"حديث واحد (9 – 9)"_qs;
    QTest::newRow("two") << 1 << u"كتاب بدء الوحي"_qs << u"حديثان (1 – 2)"_qs;
    // From 11 to 99 the noun stands in the singular accusative after the numeral, so 60 and 30
    // share one ending. These two books show no range.
    QTest::newRow("sixty, no range") << 1 << u"كتاب الستين"_qs << u"60 حديثاً"_qs;
    QTest::newRow("thirty") << 3 << u"باب الثلاثين"_qs << u"30 حديثاً"_qs;
}

void TestReadingPolish::bookCountsInArabicPlural()
{
    QFETCH(int, collection);
    QFETCH(QString, book);
    QFETCH(QString, count);
    waitIdle();
    shell()->setProperty("selectedSection", 1);
    const auto collections = m_app->database()->getCollections();
    QMetaObject::invokeMethod(item("booksScreen"), "openCollection",
                              Q_ARG(QVariant, QVariant::fromValue(collections.at(collection - 1))));
    // The page has to be on the stack before booksList is looked up, and its rows must exist
    // before they are read.
    QTRY_COMPARE(depth(), 2);
    waitIdle();
    QTRY_VERIFY(item("booksList"));
    QTRY_VERIFY(item("booksList")->property("count").toInt() > 0);
    // Stays empty if no row matches, so a missing book fails the comparison below instead of
    // passing unseen.
    QString name;
    // The list's first child is its content item, which holds the row items. Other children there,
    // without valid model data, are skipped.
    for (QQuickItem *row : item("booksList")->childItems().first()->childItems()) {
        const QVariant info = row->property("modelData");
        if (info.isValid() && info.value<BookInfo>().titleAr == book)
            name = row->property("countText").toString();
    }
    QCOMPARE(name, count);
    QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
    waitIdle();
}

// From the search field, Tab walks the chips and then the result cards, each showing
// its focus ring.
void TestReadingPolish::tabReachesChipsAndCardsWithARing()
{
    search(u"الأعمال"_qs);
    item("queryField")->forceActiveFocus();
    QStringList reached;
    // Eight presses cover four collection chips, the sanad chip, and the three stops of the first
    // card: the card, its isnad button and its copy button.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QQuickItem *focused = m_window->activeFocusItem();
        QVERIFY(focused);
        // An item without an object name is recorded by its class, so a failure still tells where
        // the focus went.
        reached.append(focused->objectName().isEmpty()
                           ? QString::fromLatin1(focused->metaObject()->className())
                           : focused->objectName());
        // A ring is recognised by its shown property. It must be true on a visible child, either
        // of the focused item or of its background.
        bool ring = false;
        for (QQuickItem *child : focused->childItems())
            ring = ring || (child->isVisible() && child->property("shown").toBool());
        // Controls keep their ring inside the background item, while plain items such as cards may
        // have it as a direct child.
        if (QQuickItem *bg = focused->property("background").value<QQuickItem *>())
            for (QQuickItem *child : bg->childItems())
                ring = ring || (child->isVisible() && child->property("shown").toBool());
        QVERIFY2(ring, qPrintable(reached.last()));
    }
    QCOMPARE(reached.mid(0, 5),
             (QStringList{u"collectionChip0"_qs, u"collectionChip1"_qs, u"collectionChip2"_qs,
                          u"collectionChip3"_qs, u"sanadChip"_qs}));
    QCOMPARE(reached.mid(5, 3),
             (QStringList{u"hadithCard"_qs, u"isnadButton"_qs, u"copyButton"_qs}));
}

// Walks the top page's visible items breadth first and returns object name and class for each
// enabled Tab stop whose accessible name is missing or blank.
QStringList TestReadingPolish::namelessFocusables() const
{
    QStringList nameless;
    QList<QQuickItem *> pending{page()};
    while (!pending.isEmpty()) {
        QQuickItem *i = pending.takeFirst();
        // Skips the whole subtree, since children of an invisible item are not visible either.
        if (!i->isVisible())
            continue;
        // Children are queued before the focus test, so that focusable items inside plain
        // containers are reached too.
        pending.append(i->childItems());
        if (!i->activeFocusOnTab() || !i->isEnabled())
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(i);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            nameless.append(i->objectName() + u"/"_qs +
                            QString::fromLatin1(i->metaObject()->className()));
    }
    return nameless;
}

void TestReadingPolish::everyFocusableItemHasAName()
{
    search(u"الأعمال"_qs);
    // Waits until the second source's card is there, so that the walk sees the finished list.
    QTRY_VERIFY(cardOf(30001000));
    QStringList nameless = namelessFocusables();
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u", "_qs)));
    QAccessibleInterface *card = QAccessible::queryAccessibleInterface(cardOf(10001000));
    QVERIFY(card);
    // Screen readers announce the card as a list entry. Its name has to begin with the source and
    // number, followed by the text of the matn.
    QCOMPARE(card->role(), QAccessible::ListItem);
    QVERIFY2(card->text(QAccessible::Name).startsWith(u"صحيح البخاري 1: إِنَّمَا"_qs),
             qPrintable(card->text(QAccessible::Name)));

    openHadith(30001000);
    nameless = namelessFocusables();
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u", "_qs)));
}

// The 60 generated hadiths of the fixture ("تجريبي"), in a long list of each kind.
QQuickItem *TestReadingPolish::openLongList(const QString &page)
{
    if (page == u"hadith"_qs) {
        // The longest matn of the fixture, in a window too short for it.
        m_window->resize(420, 480);
        m_app->settings()->setFontSize(AppSettings::maxFontSize);
        openHadith(10001000);
        QQuickItem *hadithPage = item("hadithPage");
        // The waiting macros leave by a bare return, which does not compile in a function
        // returning a pointer. Inside a lambda it does, but a timeout then ends only the lambda,
        // and this function goes on.
        [&] {
            QTRY_VERIFY(hadithPage->property("contentHeight").toReal() > hadithPage->height() + 60);
        }();
        return hadithPage;
    }
    if (page == u"search results"_qs) {
        search(u"تجريبي"_qs);
        return item("resultsList");
    }
    if (page == u"bookmarks"_qs) {
        // Numbers 101 to 160 make 60 bookmarks. An id already bookmarked is left alone, because
        // toggling would remove it.
        for (int i = 101; i <= 160; ++i)
            if (const qint64 id = Collections::hadithId(Collection::Bukhari, i);
                !m_app->settings()->isBookmarked(id))
                m_app->settings()->toggleBookmark(id);
        QMetaObject::invokeMethod(shell(), "openBookmarks");
        [&] { QTRY_COMPARE(depth(), 2); }();
        waitIdle();
        return item("bookmarksList");
    }
    // Any other name ends up here and opens the book's hadiths, two pages deep: first the
    // collection's index, then the book.
    shell()->setProperty("selectedSection", 1);
    QMetaObject::invokeMethod(
        item("booksScreen"), "openCollection",
        Q_ARG(QVariant, QVariant::fromValue(m_app->database()->getCollections().first())));
    [&] { QTRY_COMPARE(depth(), 2); }();
    waitIdle();
    // Taken after the wait, so that the top page is the index whose openBook function is called
    // next.
    QQuickItem *index = AppWindow::page(); // `page` alone names the parameter
    for (const BookInfo &book : m_app->database()->getBooks(1))
        if (book.titleAr == u"كتاب الستين"_qs)
            QMetaObject::invokeMethod(index, "openBook",
                                      Q_ARG(QVariant, QVariant::fromValue(book)));
    [&] { QTRY_COMPARE(depth(), 3); }();
    waitIdle();
    return item("hadithList");
}

// The index of the list's row that holds `focused`; -1 outside the list.
int TestReadingPolish::rowOf(QQuickItem *list, QQuickItem *focused) const
{
    // Climbs from the focused item to the direct child of the list's content item, which is the
    // row. Running out of parents means the item lies outside the list, and a null item counts as
    // outside too.
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    QQuickItem *entry = focused;
    while (entry && entry->parentItem() != content)
        entry = entry->parentItem();
    if (!entry)
        return -1;
    int index = -1;
    // The row's centre is used because its position is already in content coordinates, as indexAt
    // expects, and a point on an edge could fall into the spacing or a neighbour.
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, entry->x() + entry->width() / 2),
                              Q_ARG(qreal, entry->y() + entry->height() / 2));
    return index;
}

void TestReadingPolish::tabWalksALongListInReadingOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("search results") << u"search results"_qs;
    QTest::newRow("a book's hadiths") << u"book hadiths"_qs;
    QTest::newRow("bookmarks") << u"bookmarks"_qs;
}

// After scrolling down and back up the view holds rows made out of order; Tab and
// Shift+Tab still go row by row, each focused row in view, and leave at the ends.
void TestReadingPolish::tabWalksALongListInReadingOrder()
{
    QFETCH(QString, page);
    QQuickItem *list = openLongList(page);
    QVERIFY(list);
    QTRY_COMPARE(list->property("count").toInt(), 60);
    // Mode 1 is ListView.Center: row 20 goes to the middle, so the view drops the first rows and
    // has to create them again on the way up.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 20), Q_ARG(int, 1));
    QTest::qWait(20);
    // Goes up 50 pixels at a time, with events handled in between, so rows are added above the
    // existing ones bit by bit. The top is read anew each time because a list view may move its
    // origin while it creates rows.
    while (list->property("contentY").toReal() >
           list->property("originY").toReal() - list->property("topMargin").toReal()) {
        list->setProperty("contentY", list->property("contentY").toReal() - 50);
        QCoreApplication::processEvents();
    }
    list->forceActiveFocus();

    // Sends one Tab or Shift+Tab and returns the row that then holds the focus: -1 for outside the
    // list, -2 for a stop not fully in view. Both are negative, so either ends the loops below.
    const auto press = [this, list](bool forward) {
        QTest::keyClick(m_window, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QTest::qWait(5); // a frame between presses, as a hand gives
        QQuickItem *focused = m_window->activeFocusItem();
        const int row = rowOf(list, focused);
        if (row >= 0) {
            const QRectF r =
                focused->mapRectToItem(list, QRectF(0, 0, focused->width(), focused->height()));
            // One pixel of tolerance at top and bottom allows for rounding.
            if (r.top() < -1 || r.bottom() > list->height() + 1)
                return -2; // out of view
        }
        return row;
    };
    QList<int> rows{press(true)};
    // Stops on reaching row 12 or leaving the list. The limit of 100 presses ends the loop if the
    // focus never gets that far.
    while (rows.last() >= 0 && rows.last() < 12 && rows.size() < 100)
        rows.append(press(true));
    // A row can have several stops, so the number may repeat or grow by one: 0, 0, 0, 1 passes,
    // while 0, 2 or 1, 0 fails.
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY2(rows[i] == rows[i - 1] || rows[i] == rows[i - 1] + 1,
                 qPrintable(QTest::toString(rows)));
    QCOMPARE(rows.first(), 0);
    QCOMPARE(rows.last(), 12);

    // The way back starts from the row just reached, row 12, without moving the focus.
    rows = {rows.last()};
    while (rows.last() >= 0 && rows.size() < 100)
        rows.append(press(false));
    // The last entry is left out, because it is the -1 of having left the list. A good walk ends
    // in 0, -1, which the next two checks pin down.
    for (qsizetype i = 1; i + 1 < rows.size(); ++i)
        QVERIFY2(rows[i] == rows[i - 1] || rows[i] == rows[i - 1] - 1,
                 qPrintable(QTest::toString(rows)));
    QVERIFY2(rows.at(rows.size() - 2) == 0, qPrintable(QTest::toString(rows)));
    QCOMPARE(rows.last(), -1); // out, to the control before the list
    QVERIFY(m_window->activeFocusItem()->isVisible());
    QCOMPARE(press(true), 0); // and back in at the first row

    // The last row's last stop leads out of the list, and Shift+Tab back into it.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    // Row 59 has to be created before its item can be asked for.
    QTest::qWait(20);
    QQuickItem *last = row(list, 59);
    QVERIFY(last);
    QQuickItem *stop = last;
    // Follows the focus chain without pressing keys until the next stop lies outside row 59. What
    // remains is the last stop of the last row.
    while (QQuickItem *next = stop->nextItemInFocusChain(true)) {
        if (rowOf(list, next) != 59)
            break;
        stop = next;
    }
    stop->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(press(true), -1);
    // Shift+Tab has to come back into the last row, not to the first or to some other row in view.
    QCOMPARE(press(false), 59);
}

void TestReadingPolish::focusedChipIsInView_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("width");
    // Whether the chips are expected to be wider than their row at this window width. It is
    // checked, so a row cannot quietly stop testing what its name says.
    QTest::addColumn<bool>("overflows");
    QTest::newRow("search, narrowest window") << 0 << u"queryField"_qs << 420 << true;
    QTest::newRow("catalogue, narrowest window") << 4 << u"catalogField"_qs << 420 << true;
    QTest::newRow("narrators, 800") << 2 << u"narratorField"_qs << 800 << false;
    QTest::newRow("lexicon, 800") << 3 << u"lexiconField"_qs << 800 << false;
}

// A chip row starts with its first chip at the right, and when it is wider than its
// place every chip reached by Tab is scrolled fully into view.
void TestReadingPolish::focusedChipIsInView()
{
    QFETCH(int, section);
    QFETCH(QString, field);
    QFETCH(int, width);
    QFETCH(bool, overflows);
    m_window->resize(width, 700);
    shell()->setProperty("selectedSection", section);
    QQuickItem *input = item(field.toLatin1().constData());
    QVERIFY(input);
    // The walk begins in the section's input field, from where Tab is expected to lead straight to
    // the chips.
    input->forceActiveFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    int chips = 0;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(m_window, Qt::Key_Tab);
        QQuickItem *chip = m_window->activeFocusItem();
        QQuickItem *row = chip ? chip->parentItem() : nullptr;
        // The flickable class is matched by its name because it belongs to Qt's private headers.
        // The climb ends at the nearest one around the focused item.
        while (row && !row->inherits("QQuickFlickable"))
            row = row->parentItem();
        // The first stop outside a horizontal row ends the walk, for example a card in a vertical
        // list or a focus that is gone.
        if (!row || row->property("flickableDirection").toInt() != 1) // Flickable.HorizontalFlick
            break;
        const QRectF r = chip->mapRectToItem(row, QRectF(0, 0, chip->width(), chip->height()));
        if (chips++ == 0) {
            // Done for the first chip only. The content has to exceed the row by more than 10
            // pixels exactly when the data row says so.
            QCOMPARE(row->property("contentWidth").toReal() > row->width() + 10, overflows);
            QVERIFY2(r.right() > row->width() - 12, "the first chip stands at the right");
        }
        // Positions are measured in the row's visible area, after scrolling. A chip from -5 to 60
        // fails, as part of it is cut off at the left.
        QVERIFY2(
            r.left() >= 0 && r.right() <= row->width(),
            qPrintable(chip->objectName() + QString::asprintf(" at %.0f..%.0f of %.0f", r.left(),
                                                              r.right(), row->width())));
    }
    m_window->resize(1000, 760);
    // Guards against a walk that ended at once: without three chips or more, the checks in the
    // loop would have proved little.
    QVERIFY(chips >= 3);
}

void TestReadingPolish::scrollKeysReachTheListOfAPage_data()
{
    QTest::addColumn<QString>("page");
    // Empty leaves the focus where opening the page put it. The words shell and click choose
    // special set-ups, and anything else is the object name of the item to focus.
    QTest::addColumn<QString>("focus"); // where the focus is when the key comes
    QTest::addColumn<int>("key");
    QTest::newRow("shell, at start")
        << u"search results"_qs << u"shell"_qs << int(Qt::Key_PageDown);
    QTest::newRow("navigation rail")
        << u"search results"_qs << u"railDestination0"_qs << int(Qt::Key_Down);
    QTest::newRow("search field, a click between cards")
        << u"search results"_qs << u"click"_qs << int(Qt::Key_End);
    QTest::newRow("a book's hadiths, opened") << u"book hadiths"_qs << u""_qs << int(Qt::Key_Down);
    QTest::newRow("a book's hadiths, back button")
        << u"book hadiths"_qs << u"backButton"_qs << int(Qt::Key_PageDown);
    QTest::newRow("bookmarks, opened") << u"bookmarks"_qs << u""_qs << int(Qt::Key_End);
    QTest::newRow("hadith page, copy button")
        << u"hadith"_qs << u"copyButton"_qs << int(Qt::Key_PageDown);
}

void TestReadingPolish::scrollKeysReachTheListOfAPage()
{
    QFETCH(QString, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QQuickItem *list = openLongList(page);
    QVERIFY(list);
    // The hadith page is a single scrolling page, not a list view, so it has no rows to count or
    // to position.
    if (page != u"hadith"_qs) {
        QTRY_VERIFY(list->property("count").toInt() >= 30);
        // From the top, each of the tested keys has room to move the content down.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QTest::qWait(20);
    }
    if (focus == u"shell"_qs) {
        // As at start: the shell itself holds the focus, nothing inside it.
        shell()->forceActiveFocus();
        // Clearing the focus of the active item hands it to the enclosing focus scope, so
        // repeating this climbs towards the shell. Ten rounds are the limit, and the comparison
        // below tells whether it got there.
        for (int i = 0; i < 10 && m_window->activeFocusItem() != shell(); ++i)
            m_window->activeFocusItem()->setFocus(false);
        QCOMPARE(m_window->activeFocusItem(), shell());
    } else if (focus == u"click"_qs) {
        item("queryField")->forceActiveFocus();
        // Beside the column of cards.
        QTest::mouseClick(
            m_window, Qt::LeftButton, {},
            list->mapToScene(QPointF(list->property("columnX").toReal() / 2, 100)).toPoint());
        // The click in the margin has to take the focus out of the field, or the key would still
        // go to the text cursor.
        QVERIFY(!item("queryField")->hasActiveFocus());
    } else if (!focus.isEmpty()) {
        // On a stack of pages the same button can exist more than once; the last one is taken for
        // the page on top.
        items(focus.toLatin1().constData()).last()->forceActiveFocus(Qt::TabFocusReason);
    }
    const qreal before = list->property("contentY").toReal();
    QTest::keyClick(m_window, Qt::Key(key));
    // More than 40 pixels must be travelled, so a slight shift does not count as scrolling. The
    // hadith page was opened with over 60 to spare, which leaves room for this. Polling allows for
    // an animated scroll.
    QTRY_VERIFY2(list->property("contentY").toReal() > before + 40,
                 qPrintable(QString::number(list->property("contentY").toReal())));
    // The hadith row made the window 420 by 480; the other rows did not change it.
    m_window->resize(1000, 760);
}

void TestReadingPolish::tipShowsOnFocusInPushedPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("a book's hadiths") << u"book hadiths"_qs;
    QTest::newRow("bookmarks") << u"bookmarks"_qs;
}

// Buttons on pages the stack made show their tooltip on keyboard focus too.
void TestReadingPolish::tipShowsOnFocusInPushedPages()
{
    QFETCH(QString, page);
    QVERIFY(openLongList(page));
    // The reason matters: Qt Quick Controls use it to tell keyboard focus from a mouse press, and
    // plain forced focus would not count as keyboard use.
    items("backButton").last()->forceActiveFocus(Qt::TabFocusReason);
    // The whole lambda runs again on each poll. It goes through the window's objects by class name
    // and compares the text as well, so another visible tooltip does not pass for this one.
    QTRY_VERIFY([this] {
        for (QObject *tip : m_window->findChildren<QObject *>())
            if (tip->inherits("QQuickToolTip") && tip->property("visible").toBool() &&
                tip->property("text").toString() == u"رجوع"_qs)
                return true;
        return false;
    }());
}

// The moc output is included below because the class with Q_OBJECT is declared in this source
// file, not in a header.
QTEST_MAIN(TestReadingPolish)
#include "tst_reading_polish.moc"
