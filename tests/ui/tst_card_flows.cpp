#include "common/app_window.h"
#include "common/fixture_db.h"
#include "core/app_settings.h"
#include "core/collections.h"
#include "ui/ornath_app_state.h"
#include "ui/screens/sanad_screen_state.h"

#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// In the real window over the fixture database: what cards and pages show follows the
// state they show, whoever changes it.
class TestCardFlows : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void bookmarkFollowsEverywhere();
    void bookSanadButton();
    void explorerCollectionBox();
    void longBadgeWrapsInsideItsRow();

private:
    QQuickItem *card(qint64 hadithId) const;
    static QString icon(QQuickItem *button) { return button->property("iconName").toString(); }

    QQuickItem *m_shell = nullptr;
};

QQuickItem *TestCardFlows::card(qint64 hadithId) const
{
    QList<QQuickItem *> pending{m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *i = pending.takeFirst();
        if (i->objectName() == u"hadithCard"_qs && i->isVisible() &&
            i->property("hadith").value<HadithRecord>().id == hadithId)
            return i;
        pending.append(i->childItems());
    }
    return nullptr;
}

void TestCardFlows::initTestCase()
{
    QVERIFY(fixture::layAssets(QDir(m_home.path())));
    QVERIFY(start(m_home.filePath(u"assets"_qs)));
    m_shell = shell();
    QVERIFY(m_shell);
    m_window->resize(1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestCardFlows::init()
{
    while (depth() > 1)
        QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(settled());
}

// A bookmark set or cleared anywhere shows at once on the card, on the hadith page and on
// the shell's badge.
void TestCardFlows::bookmarkFollowsEverywhere()
{
    const qint64 id = Collections::hadithId(Collection::Bukhari, 1);
    AppSettings *settings = m_app->settings();
    m_shell->setProperty("selectedSection", 0);
    QQuickItem *field = item(u"queryField"_qs);
    QVERIFY(field);
    field->setProperty("text", u"الأعمال"_qs);
    QMetaObject::invokeMethod(field, "accepted");
    QTRY_VERIFY(card(id));
    const QPointer<QQuickItem> onCard = item(u"bookmarkButton"_qs, card(id));
    QVERIFY(onCard);
    QCOMPARE(icon(onCard), u"bookmark_border"_qs);
    QVERIFY(!item(u"bookmarkBadge"_qs));

    settings->toggleBookmark(id);
    QCOMPARE(icon(onCard), u"bookmark"_qs);
    QTRY_VERIFY(item(u"bookmarkBadge"_qs));

    QMetaObject::invokeMethod(card(id), "openRequested");
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(settled());
    QQuickItem *onPage = item(u"bookmarkButton"_qs, page());
    QVERIFY(onPage);
    QCOMPARE(icon(onPage), u"bookmark"_qs);
    activate(onPage); // removed on the page: the card below follows
    QVERIFY(!settings->isBookmarked(id));
    QCOMPARE(icon(onPage), u"bookmark_border"_qs);
    QVERIFY(onCard);
    QCOMPARE(icon(onCard), u"bookmark_border"_qs);
    QTRY_VERIFY(!item(u"bookmarkBadge"_qs));

    settings->toggleBookmark(id); // and added elsewhere: the page follows
    QCOMPARE(icon(onPage), u"bookmark"_qs);
    QCOMPARE(icon(onCard), u"bookmark"_qs);
    activate(onPage);
    QCOMPARE(settings->bookmarkCount(), 0);
}

// The book page's sanad button shows and hides the chains of the cards already made; the
// books and the first page of hadiths are there as the pages open.
void TestCardFlows::bookSanadButton()
{
    m_shell->setProperty("selectedSection", 1);
    QTRY_VERIFY(item(u"booksScreen"_qs));
    QMetaObject::invokeMethod(
        item(u"booksScreen"_qs), "openCollection",
        Q_ARG(QVariant, QVariant::fromValue(m_app->database()->getCollections().first())));
    QTRY_VERIFY(settled());
    QTRY_COMPARE(item(u"booksList"_qs)->property("count").toInt(), 3);
    QMetaObject::invokeMethod(
        item(u"bookIndexScreen"_qs), "openBook",
        Q_ARG(QVariant,
              QVariant::fromValue(m_app->database()->getBooks(Collection::Bukhari).first())));
    QTRY_COMPARE(depth(), 3);
    QTRY_VERIFY(settled());
    QTRY_COMPARE(item(u"hadithList"_qs)->property("count").toInt(), 2);
    const QPointer<QQuickItem> first = card(Collections::hadithId(Collection::Bukhari, 1));
    QVERIFY(first);
    // al-Bukhari comes with its chains: shown until the button hides them.
    QTRY_VERIFY(item(u"sanadText"_qs, first));
    activate(item(u"sanadButton"_qs));
    QTRY_VERIFY(!item(u"sanadText"_qs, first));
    QCOMPARE(item(u"sanadButton"_qs)->property("tip").toString(), u"إظهار السند"_qs);
    activate(item(u"sanadButton"_qs));
    QTRY_VERIFY(item(u"sanadText"_qs, first));
    QVERIFY(first); // the same card, not a new one
}

// The explorer's collection box, worked from the keyboard, picks the collection whose tree
// is looked up, and shows the one the quick chips picked.
void TestCardFlows::explorerCollectionBox()
{
    m_shell->setProperty("selectedSection", 2);
    activate(item(u"treeMode"_qs));
    QTRY_VERIFY(item(u"treeExplorer"_qs));
    auto *state = m_window->findChild<SanadScreenState *>();
    QVERIFY(state);
    QQuickItem *box = item(u"collectionBox"_qs);
    QVERIFY(box);
    QCOMPARE(state->collectionId(), int(Collection::Bukhari));
    QCOMPARE(box->property("currentIndex").toInt(), 0);
    QCOMPARE(box->property("currentText").toString(), u"صحيح البخاري"_qs);

    state->setHadithNumberText(u"8"_qs);
    box->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_Down);
    QTRY_COMPARE(state->collectionId(), int(Collection::Muslim));
    QCOMPARE(box->property("currentText").toString(), u"صحيح مسلم"_qs);
    QTRY_COMPARE(item(u"treeBand"_qs)->property("text").toString(),
                 u"صحيح مسلم #8 — كتاب الإيمان"_qs);

    QTest::keyClick(m_window, Qt::Key_Up);
    QTRY_COMPARE(state->collectionId(), int(Collection::Bukhari));
    QTRY_VERIFY(item(u"noTreeMessage"_qs)); // al-Bukhari 8 is not in the fixture

    activate(item(u"quickMuslim"_qs));
    QCOMPARE(box->property("currentIndex").toInt(), 1);
    activate(item(u"quickBukhari"_qs));
    QCOMPARE(box->property("currentIndex").toInt(), 0);
}

QTEST_MAIN(TestCardFlows)
// A citation longer than the card is wide wraps inside its capsule instead of running past
// the card's edge; a short one keeps its single line.
void TestCardFlows::longBadgeWrapsInsideItsRow()
{
    QQmlComponent component(&engine());
    component.setData("import App\n"
                      "Pill { property string word: \"أخرجه البخاري في صحيحه \"\n"
                      "       iconName: \"verified_outlined\"; maxWidth: 200; text: word }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *pill = qobject_cast<QQuickItem *>(object.get());
    pill->setParentItem(m_window->contentItem()); // layouts settle in a window
    QTRY_VERIFY(pill->implicitHeight() > 0);
    const qreal oneLine = pill->implicitHeight();
    QVERIFY(pill->implicitWidth() < 200);
    pill->setProperty("text", pill->property("word").toString().repeated(4));
    QVERIFY(pill->implicitWidth() <= 200);
    QTRY_VERIFY(pill->implicitHeight() > 1.5 * oneLine);
    pill->setWidth(pill->implicitWidth());
    pill->setHeight(pill->implicitHeight());
    for (QQuickItem *child : pill->childItems())
        QVERIFY(child->width() <= pill->width());
}

#include "tst_card_flows.moc"
