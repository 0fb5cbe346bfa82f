#include "data/ornath_db.h"
#include "platform/platform_services.h"
#include "ui/app_fonts.h"
#include "ui/ornath_app_state.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

// The longest book of the built database in the real window: the End and Home keys
// on its hadith list, after "load more", come back at once and create only the cards
// that are on screen.
class TestLongBook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endAndHome_data();
    void endAndHome();

private:
    QQuickItem *item(const char *name, QQuickItem *root = nullptr) const;
    int depth() const { return m_stack->property("depth").toInt(); }
    // The cards the list holds now.
    int liveCards(QQuickItem *list) const;
    // Whether the top (or bottom) edge of the row `index` is in view.
    bool edgeInView(QQuickItem *list, int index, bool bottom) const;

    QTemporaryDir m_home;
    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    OrnathAppState *m_app = nullptr;
    QQuickItem *m_stack = nullptr;
    CollectionInfo m_collection;
    BookInfo m_book;
};

QQuickItem *TestLongBook::item(const char *name, QQuickItem *root) const
{
    QList<QQuickItem *> pending{root ? root : m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *i = pending.takeFirst();
        if (i->objectName() == QLatin1String(name) && i->isVisible())
            return i;
        pending.append(i->childItems());
    }
    return nullptr;
}

int TestLongBook::liveCards(QQuickItem *list) const
{
    int n = 0;
    const auto content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *child : content->childItems())
        n += child->objectName() == QLatin1String("hadithCard") && child->isVisible() ? 1 : 0;
    return n;
}

bool TestLongBook::edgeInView(QQuickItem *list, int index, bool bottom) const
{
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                              Q_ARG(int, index));
    if (!row)
        return false;
    const qreal edge =
        row->y() + (bottom ? row->height() : 0) - list->property("contentY").toReal();
    return edge >= -1 && edge <= list->height() + 1;
}

void TestLongBook::initTestCase()
{
    const QString assets = QStringLiteral(TESSARIN_ASSET_DIR);
    if (!QFile::exists(assets + u"/db/ornath.sqlite"_qs))
        QSKIP("no built database");
    QQuickStyle::setStyle(u"Material"_qs);
    registerAppFonts();
    QDir home(m_home.path());
    m_platform = std::make_unique<PlatformServices>(home.filePath(u"prefs.json"_qs),
                                                    home.filePath(u"support"_qs), assets);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(u"qrc:/"_qs);
    m_engine->setInitialProperties({{u"platform"_qs, QVariant::fromValue(m_platform.get())}});
    m_engine->load(QUrl(u"qrc:/App/Main.qml"_qs));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    m_app = m_window->findChild<OrnathAppState *>();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->ready(), 60000); // the first start copies the database
    m_stack = m_window->findChild<QQuickItem *>(u"navigation"_qs);
    QTRY_COMPARE(depth(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    for (const CollectionInfo &c : m_app->database()->getCollections()) {
        for (const BookInfo &b : m_app->database()->getBooks(c.id)) {
            if (b.hadithCount > m_book.hadithCount) {
                m_collection = c;
                m_book = b;
            }
        }
    }
    QVERIFY(m_book.hadithCount > 600);
}

void TestLongBook::endAndHome_data()
{
    QTest::addColumn<int>("loads");  // presses of "load more" before the End key; -1: all
    QTest::addColumn<bool>("byKey"); // the End key, or the view's positionViewAtEnd
    QTest::newRow("End after one load more") << 1 << true;
    QTest::newRow("positionViewAtEnd after one load more") << 1 << false;
    QTest::newRow("End on the whole book") << -1 << true;
}

void TestLongBook::endAndHome()
{
    QFETCH(int, loads);
    QFETCH(bool, byKey);
    QObject *shell = item("homeShell");
    QVERIFY(shell);
    shell->setProperty("selectedSection", 1);
    QTRY_VERIFY(item("booksScreen"));
    QMetaObject::invokeMethod(item("booksScreen"), "openCollection",
                              Q_ARG(QVariant, QVariant::fromValue(m_collection)));
    QTRY_COMPARE(depth(), 2);
    QTRY_VERIFY(item("bookIndexScreen"));
    QMetaObject::invokeMethod(item("bookIndexScreen"), "openBook",
                              Q_ARG(QVariant, QVariant::fromValue(m_book)));
    QTRY_COMPARE(depth(), 3);
    QQuickItem *list = nullptr;
    QTRY_VERIFY((list = item("hadithList")));
    QTRY_COMPARE(list->property("count").toInt(), 60);

    for (int i = 0; (loads < 0 || i < loads) && item("loadMoreButton"); ++i) {
        const int before = list->property("count").toInt();
        QMetaObject::invokeMethod(item("loadMoreButton"), "clicked");
        QTRY_VERIFY(list->property("count").toInt() > before);
    }
    const int count = list->property("count").toInt();
    QCOMPARE(count, loads < 0 ? int(m_book.hadithCount) : 60 * (loads + 1));

    QTRY_VERIFY(liveCards(list) > 0);
    list->forceActiveFocus();
    if (byKey) {
        QTest::keyClick(m_window, Qt::Key_End);
    } else {
        // What the view offers itself: it must come back at once with the last row made.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, count - 1));
        QVERIFY(row);
        QMetaObject::invokeMethod(list, "forceLayout");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
    }
    QTRY_VERIFY(edgeInView(list, count - 1, true));
    // Settled: it stays at the end over the next frames, with a screenful of cards.
    QTest::qWait(300);
    QVERIFY(edgeInView(list, count - 1, true));
    QVERIFY2(liveCards(list) <= 20, qPrintable(QString::number(liveCards(list))));

    QTest::keyClick(m_window, Qt::Key_Home);
    QTRY_VERIFY(edgeInView(list, 0, false));
    QVERIFY2(liveCards(list) <= 20, qPrintable(QString::number(liveCards(list))));

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(!item("hadithList")); // past the transition, so the next row meets its own list
}

QTEST_MAIN(TestLongBook)
#include "tst_long_book.moc"
