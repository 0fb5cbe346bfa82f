#include "common/app_window.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <tuple>

// The longest book of the built database in the real window: the End and Home keys
// on its hadith list, after "load more", come back at once and create only the cards
// that are on screen.
class TestLongBook : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endAndHome_data();
    void endAndHome();

private:
    // The cards the list holds now.
    int liveCards(QQuickItem *list) const;

    CollectionInfo m_collection;
    BookInfo m_book;
};

int TestLongBook::liveCards(QQuickItem *list) const
{
    int n = 0;
    const auto content = list->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *child : content->childItems())
        n += child->objectName() == QLatin1String("hadithCard") && child->isVisible() ? 1 : 0;
    return n;
}

void TestLongBook::initTestCase()
{
    const QString assets = QStringLiteral(TESSARIN_ASSET_DIR);
    if (!QFile::exists(assets + u"/db/ornath.sqlite"_qs))
        QSKIP("no built database");
    QVERIFY(start(assets, 60000)); // the first start copies the database
    std::tie(m_collection, m_book) = longestBook();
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
        QVERIFY(row(list, count - 1));
        QMetaObject::invokeMethod(list, "forceLayout");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
    }
    QTRY_VERIFY(rowEdgeInView(list, count - 1, true));
    // Settled: it stays at the end over the next frames, with a screenful of cards.
    QTest::qWait(300);
    QVERIFY(rowEdgeInView(list, count - 1, true));
    QVERIFY2(liveCards(list) <= 20, qPrintable(QString::number(liveCards(list))));

    QTest::keyClick(m_window, Qt::Key_Home);
    QTRY_VERIFY(rowEdgeInView(list, 0, false));
    QVERIFY2(liveCards(list) <= 20, qPrintable(QString::number(liveCards(list))));

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(!item("hadithList")); // past the transition, so the next row meets its own list
}

QTEST_MAIN(TestLongBook)
#include "tst_long_book.moc"
