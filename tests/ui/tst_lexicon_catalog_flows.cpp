/*
 * Drives the lexicon, the book guide and the hadith page in one window through activated items,
 * key presses and invoked methods, then reads the outcome from item properties, the page depth and
 * the clipboard. initTestCase starts the application once and the flows share it, so a flow has to
 * come back to depth 1 and leave its filters and fields cleared for the next. QTRY_ checks stand
 * where a page, a list or the snackbar may take time to follow; plain checks stand where the
 * effect must already be there. URLs end in a recorder, not in a browser.
 */
#include "common/app_window.h"
#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "data/models.h"
#include "platform/platform_services.h"
#include "ui/ornath_app_state.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The host's services over temporary folders, with a URL opener that opens nothing.
class RecordingPlatform : public PlatformServices
{
public:
    using PlatformServices::PlatformServices;
    bool openUrl(const QString &url) const override
    {
        opened.append(url);
        // Answering false plays a host that could not open the address, which is what brings up
        // the failure snackbar in catalogueToADistributor.
        return false;
    }
    // Mutable because openUrl is const and still has to record.
    mutable QStringList opened;
};

} // namespace

// The lexicon, the book guide and the way from a hadith to the lexicon, in the real
// window over the fixture database, driven as a reader would.
class TestLexiconCatalogFlows : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void browseALetterAndCopyAnEntry();
    void searchFilterAndClear();
    void catalogueToADistributor();
    // QtTest runs the flow below once for each row added here.
    void hadithWordToTheLexicon_data();
    void hadithWordToTheLexicon();

private:
    void showSection(int index) const;
    QString snackbarText() const;

    // Not owned: the application started in initTestCase holds the object, and the test only reads
    // its record.
    RecordingPlatform *m_platform = nullptr;
};

// Uses the rail's destination if there is one and the bar's otherwise, so the flows work with
// either form of navigation.
void TestLexiconCatalogFlows::showSection(int index) const
{
    QQuickItem *rail = item(qPrintable(u"railDestination%1"_qs.arg(index)));
    QQuickItem *bar = item(qPrintable(u"barDestination%1"_qs.arg(index)));
    activate(rail ? rail : bar);
}

// A hidden snackbar counts as empty, so the text of an earlier message cannot satisfy a later
// check.
QString TestLexiconCatalogFlows::snackbarText() const
{
    QObject *snackbar = m_window->findChild<QObject *>(u"snackbar"_qs);
    return snackbar && snackbar->property("visible").toBool()
               ? snackbar->property("text").toString()
               : QString();
}

void TestLexiconCatalogFlows::initTestCase()
{
    QDir home(m_home.path());
    QVERIFY(fixture::layAssets(home));
    auto platform = std::make_unique<RecordingPlatform>(
        home.filePath(u"prefs.json"_qs), home.filePath(u"support"_qs), home.filePath(u"assets"_qs));
    // Taken before the move, which leaves the unique_ptr empty.
    m_platform = platform.get();
    QVERIFY(start(std::move(platform)));
}

void TestLexiconCatalogFlows::browseALetterAndCopyAnEntry()
{
    showSection(3);
    QTRY_VERIFY(item("lexiconHome"));
    QCOMPARE(items("dictionaryCard").size(), 2);
    QCOMPARE(item("dictionaryChip1")->property("text").toString(), u"النهاية في غريب الحديث"_qs);

    activate(item("letterChip_ر"));
    QTRY_VERIFY(item("lexiconResults"));
    // The plus sign means that more may follow: a page holds 60 entries, so one "load more" turns
    // 60+ into 120+.
    QCOMPARE(item("lexiconStatus")->property("text").toString(), u"مواد حرف «ر»: 60+"_qs);
    QCOMPARE(item("closeLetterChip")->property("text").toString(), u"حرف ر"_qs);
    QQuickItem *list = item("lexiconResults");
    QTRY_VERIFY(item("lexiconLoadMore"));
    activate(item("lexiconLoadMore"));
    QTRY_COMPARE(item("lexiconStatus")->property("text").toString(), u"مواد حرف «ر»: 120+"_qs);

    // The card's copy button, then the card itself opens the entry's page.
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(item("copyEntryButton", list));
    QQuickItem *copy = item("copyEntryButton", list);
    // The card is three parents above its copy button and carries the entry property. A change to
    // the card's nesting has to be followed here.
    QQuickItem *card = copy->parentItem()->parentItem()->parentItem();
    const auto entry = card->property("entry").value<DictionaryEntry>();
    QVERIFY(entry.headwordAr.startsWith(u"رَأْس "_qs));
    activate(copy);
    // The card joins headword and title with a dash, the page puts the title in brackets. Both use
    // the dictionary's full title, not the shortened one on its chip.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             entry.headwordAr + u" — النهاية في غريب الحديث والأثر\n"_qs + entry.definitionAr);
    QTRY_COMPARE(snackbarText(), u"تم نسخ مادة المعجم"_qs);

    // The keyboard way in: the card must be reachable with Tab, and Return must open it.
    QVERIFY(card->property("activeFocusOnTab").toBool());
    card->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(item("dictionaryEntryPage"));
    QCOMPARE(item("wholeDefinition")->property("selectByMouse").toBool(), true);
    activate(item("copyWholeEntry"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             entry.headwordAr + u" (النهاية في غريب الحديث والأثر)\n"_qs + entry.definitionAr);
    QTRY_COMPARE(snackbarText(), u"تم نسخ الشرح الكامل"_qs);
    activate(item("backButton", item("dictionaryEntryPage")));
    QTRY_COMPARE(depth(), 1);

    // The letter stays open behind the page; its chip closes it.
    QCOMPARE(item("lexiconStatus")->property("text").toString(), u"مواد حرف «ر»: 120+"_qs);
    activate(item("closeLetterChip"));
    QTRY_VERIFY(item("lexiconHome"));
}

void TestLexiconCatalogFlows::searchFilterAndClear()
{
    showSection(3);
    QQuickItem *field = item("lexiconField");
    QVERIFY(field);
    field->forceActiveFocus();
    typeText(u"كتاب"_qs);
    QTRY_VERIFY(item("lexiconResults"));
    // Only the start is compared, because the rest of the line holds the measured time.
    QTRY_VERIFY(
        item("lexiconStatus")->property("text").toString().startsWith(u"نتائج المعجم: 2 (في "_qs));

    // One of the two hits belongs to the second dictionary. Chip 0 then lifts the filter, which
    // would otherwise still narrow the searches that follow.
    activate(item("dictionaryChip2"));
    QTRY_VERIFY(
        item("lexiconStatus")->property("text").toString().startsWith(u"نتائج المعجم: 1 (في "_qs));
    QVERIFY(item("dictionaryChip2")->property("checked").toBool());
    activate(item("dictionaryChip0"));

    activate(item("lexiconClear"));
    QCOMPARE(field->property("text").toString(), QString());
    QTRY_VERIFY(item("lexiconHome"));

    field->forceActiveFocus();
    typeText(u"زرافة"_qs);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(item("lexiconEmpty"));
    activate(item("lexiconClear"));
}

void TestLexiconCatalogFlows::catalogueToADistributor()
{
    showSection(4);
    QQuickItem *list = item("catalogList");
    QTRY_VERIFY(list);
    QTRY_COMPARE(list->property("count").toInt(), 2);
    activate(item("categoryChip_sharh"));
    QTRY_COMPARE(list->property("count").toInt(), 1);
    // Back to all categories, so that the single hit below comes from the typed word alone.
    activate(item("categoryChip_all"));

    QQuickItem *field = item("catalogField");
    field->forceActiveFocus();
    typeText(u"البخاري"_qs);
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QTRY_VERIFY(item("priceChip", list));
    // The card marks its price as approximate with ≈; the edition on the book's page shows the
    // same 46 USD without the sign.
    QCOMPARE(item("priceChip", list)->property("text").toString(), u"السعر التقديري: ≈ 46 USD"_qs);

    QQuickItem *card = item("bookTitle", list)->parentItem()->parentItem()->parentItem();
    card->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(item("catalogBookPage"));
    QCOMPARE(items("editionCard").size(), 1);
    QCOMPARE(item("editionPrice")->property("text").toString(), u"السعر التقديري: 46 USD"_qs);
    QQuickItem *distributor = item("distributorButton");
    QVERIFY(distributor);
    QCOMPARE(distributor->property("text").toString(), u"مكتبة (MA)"_qs);
    activate(distributor);
    // The address reached the opener exactly once; its refusal then shows in the snackbar.
    QCOMPARE(m_platform->opened, QStringList{u"https://example.org"_qs});
    QTRY_COMPARE(snackbarText(), u"تعذر فتح الرابط: https://example.org"_qs);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    QCOMPARE(field->property("text").toString(), u"البخاري"_qs); // kept
    // The window outlives this test, so the query is removed by hand.
    field->setProperty("text", QString());
}

void TestLexiconCatalogFlows::hadithWordToTheLexicon_data()
{
    QTest::addColumn<QString>("word"); // selected in the matn; "" selects nothing
    QTest::newRow("a selected word") << u"بِالنِّيَّاتِ"_qs;
    QTest::newRow("no selection") << QString();
}

void TestLexiconCatalogFlows::hadithWordToTheLexicon()
{
    QFETCH(QString, word);
    QObject *shell = item("homeShell");
    const auto hadith = m_app->database()->getHadithById(10001000);
    QVERIFY(hadith);
    QMetaObject::invokeMethod(shell, "openHadith", Q_ARG(QVariant, QVariant::fromValue(*hadith)));
    QTRY_COMPARE(depth(), 2);
    QQuickItem *matn = nullptr;
    // The assignment sits inside the check so that the lookup is repeated until the page has made
    // its text item.
    QTRY_VERIFY((matn = item("matnText")));
    if (!word.isEmpty()) {
        QString plain;
        // select() counts positions in the plain text, so the word is looked up in what getText()
        // returns, not in the text property, which can hold markup.
        QMetaObject::invokeMethod(matn, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                  Q_ARG(int, matn->property("length").toInt()));
        const int at = int(plain.indexOf(word));
        QVERIFY(at >= 0);
        QMetaObject::invokeMethod(matn, "select", Q_ARG(int, at),
                                  Q_ARG(int, at + int(word.size())));
    }
    activate(item("lexiconButton"));
    QTRY_COMPARE(depth(), 3);
    QQuickItem *page = nullptr;
    QTRY_VERIFY((page = item("dictionaryLookupPage")));
    QQuickItem *field = item("lexiconField", page);
    QVERIFY(field);
    if (word.isEmpty()) {
        QCOMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(item("lexiconHome", page));
    } else {
        // The selected word arrives without its vowel signs and is searched at once, with no
        // further key press.
        QCOMPARE(field->property("text").toString(), u"بالنيات"_qs);
        QTRY_VERIFY(item("lexiconStatus", page)
                        ->property("text")
                        .toString()
                        .startsWith(u"نتائج المعجم: "_qs));
    }
    // The page has a screen of its own: the shell's lexicon section keeps its empty field.
    QObject *section = m_window->findChild<QObject *>(u"dictionaryScreen"_qs);
    QVERIFY(section);
    QCOMPARE(section->property("queryField").value<QObject *>()->property("text").toString(),
             QString());
    // Two pages were opened, so it takes two steps back: first to the hadith, then to the shell.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 2);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    // Past the transitions, so that the next row meets only its own pages.
    QTRY_VERIFY(!item("dictionaryLookupPage") && !item("matnText"));
}

QTEST_MAIN(TestLexiconCatalogFlows)
#include "tst_lexicon_catalog_flows.moc"
