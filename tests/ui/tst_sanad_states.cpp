/*
 * Runs Qt Test cases over one SQLite fixture that initTestCase builds in a temporary folder before
 * the first case. The geometry cases build small trees by hand or read the fixture's nine-card
 * tree, then compare computed positions, scales and offsets. The screen cases give the shared
 * database's raw pointer to a fresh state object, drive it through its setters and read back
 * properties and signal counts. Trees load inside the call, while narrator tables arrive later
 * from a worker, so those cases set up a spy first and wait on it. Many expected ids and counts
 * come from the fixture's content and move with it.
 */
#include "common/fixture_db.h"
#include "data/ornath_db.h"
#include "ui/sanad_tools.h"
#include "ui/screens/narrator_detail_state.h"
#include "ui/screens/sanad_screen_state.h"
#include "ui/widgets/isnad_tree_layout.h"
#include "ui/widgets/isnad_tree_view_state.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// The sanad section, the narrator page and the isnad tree's arithmetic, without QML.
class TestSanadStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void canvasSize_data();
    void canvasSize();
    void cardCorners_data();
    void cardCorners();
    void links();
    void routesThroughANode_data();
    void routesThroughANode();
    void zoomButtons_data();
    void zoomButtons();
    void zoomKeepsTopLeftAndPanStaysNear();
    void zoomKeptForTheSameHadith();
    void cardsInViewComeFirst();
    void pointerOnTheCanvas_data();
    void pointerOnTheCanvas();

    void sanadFirstDisplay();
    void sanadDebounce();
    void sanadNewestSearchWins_data();
    void sanadNewestSearchWins();
    void sanadTiersAndClear();
    void sanadLoadTree_data();
    void sanadLoadTree();
    void sanadQuickChipAndCollection();
    void narratorLookup();

    void narratorPage();
    void narratorCard_data();
    void narratorCard();
    void treeScreen_data();
    void treeScreen();
    void savePng();

private:
    static IsnadTree treeOf(const QList<qint64> &levels, qint64 maxDepth, qint64 hadithId = 1);

    // Declared before m_db on purpose or not, the order matters: members are destroyed in reverse,
    // so the database handle is released before this folder and the file in it are deleted.
    QTemporaryDir m_dir;
    // Shared by the test cases and passed on as a raw pointer. The states are locals of their test
    // functions, so they are gone before this member is.
    std::shared_ptr<OrnathDatabase> m_db;
};

// Qt Test calls this slot once, before the other cases. They all see the same data, so a case that
// wrote to the database would shift the counts expected by later ones.
void TestSanadStates::initTestCase()
{
    const QString path = m_dir.filePath(u"fixture.sqlite"_qs);
    fixture::build(path, fixture::fixtureSql());
    m_db = OrnathDatabase::openAtPath(path);
}

// Builds a tree with one node per entry of levels. A node's id is its index as text ("0", "1", …),
// and x and y keep their defaults. maxDepth is stored as given, not derived from levels, so a case
// can make the two disagree; hadithId matters only where a view must tell one hadith from another.
IsnadTree TestSanadStates::treeOf(const QList<qint64> &levels, qint64 maxDepth, qint64 hadithId)
{
    IsnadTree tree;
    tree.hadithId = hadithId;
    tree.maxDepth = maxDepth;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        IsnadTreeNode n;
        n.id = QString::number(i);
        n.l = levels.at(i);
        tree.nodes.append(n);
    }
    return tree;
}

void TestSanadStates::canvasSize_data()
{
    QTest::addColumn<QList<qint64>>("levels");
    QTest::addColumn<qint64>("maxDepth");
    QTest::addColumn<QSizeF>("size");
    // Height is (maxDepth + 1) × 132, here 6 × 132 = 792. The width comes from the fullest level:
    // five nodes on level 1 give 1235, although the tree has seven nodes in all.
    QTest::newRow("widest level of five, depth 5")
        << QList<qint64>{0, 1, 1, 1, 1, 1, 2} << qint64(5) << QSizeF(1235, 792);
    // Depth 2 gives 3 × 132 = 396, which is raised to the minimum height of 540; two nodes per
    // level likewise stay at the minimum width of 680.
    QTest::newRow("two per level: both minimums")
        << QList<qint64>{0, 0, 1, 1, 2, 2} << qint64(2) << QSizeF(680, 540);
    // An empty tree still gets a canvas: the minimum width, and 5 × 132 = 660 from the stored
    // depth.
    QTest::newRow("no nodes") << QList<qint64>{} << qint64(4) << QSizeF(680, 660);
    // The deepest node is on level 1, yet the height is 10 × 132 = 1320, so it is maxDepth that
    // counts and not the levels found in the nodes.
    QTest::newRow("height follows the stored depth")
        << QList<qint64>{0, 1} << qint64(9) << QSizeF(680, 1320);
}

void TestSanadStates::canvasSize()
{
    QFETCH(QList<qint64>, levels);
    QFETCH(qint64, maxDepth);
    QFETCH(QSizeF, size);
    const IsnadTreeLayout layout = IsnadTreeLayout::compute(treeOf(levels, maxDepth));
    QCOMPARE(QSizeF(layout.width, layout.height), size);
}

// Node positions are fractions from 0 to 1 that place the card's centre, inset by 115 at the sides
// and 66 at top and bottom. On 680 × 540 the centre is (115 + 450x, 66 + 408y), and the corner
// lies half a card, 89 and 37, before it. For 0.5, 0.5 that is (340 − 89, 270 − 37) = (251, 233).
void TestSanadStates::cardCorners_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("top left") << 0.0 << 0.0 << QPointF(26, 29);
    QTest::newRow("bottom right") << 1.0 << 1.0 << QPointF(476, 437);
    QTest::newRow("middle") << 0.5 << 0.5 << QPointF(251, 233);
}

void TestSanadStates::cardCorners()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPointF, corner);
    IsnadTree tree = treeOf({0}, 2); // 680 × 540
    tree.nodes[0].x = x;
    tree.nodes[0].y = y;
    const IsnadTreeLayout layout = IsnadTreeLayout::compute(tree);
    QCOMPARE(layout.cards.at(0), QRectF(corner, QSizeF(178, 74)));
}

void TestSanadStates::links()
{
    // The fixture's tree: an edge to a node that does not exist, and two without a label.
    const auto tree = m_db->getIsnadTree(10001000);
    QVERIFY(tree);
    IsnadTreeViewState view;
    view.setTree(*tree);
    const IsnadTreeLayout &layout = view.layout();
    QCOMPARE(layout.links.size(), 2);
    // Link::edge is the index in the tree's own edge list, not the position in links. The two
    // differ as soon as an edge is skipped, so code that looks up an edge's data must go through
    // this field.
    QCOMPARE(layout.links.at(1).edge, 2); // the dangling edge is skipped
    QCOMPARE(view.labels().size(), 1);    // "عن" only
    QCOMPARE(view.labels().first().toMap().value(u"text"_qs).toString(), u"عن"_qs);

    // p (0.5, 0) on 680 × 924 → centre (340, 66); n1 (1, 0.2) → (565, 224.4).
    const IsnadTreeLayout::Link &l = layout.links.at(0);
    // A link leaves from the bottom middle of the upper card: centre 66 plus half the card height,
    // 37, gives 103.
    QCOMPARE(l.start, QPointF(340, 103));
    // Both control points sit at the mean height of start and tip, (103 + 187.4) / 2 = 145.2, each
    // straight below or above its own end. The curve therefore leaves and arrives vertically.
    QCOMPARE(l.control1, QPointF(340, 145.2));
    QCOMPARE(l.control2, QPointF(565, 145.2));
    // The tip touches the top edge of the lower card. The curve itself ends 4 above it, under the
    // arrowhead, whose base lies 7 above the tip and reaches 4.5 to the left.
    QCOMPARE(l.tip, QPointF(565, 224.4 - 37));
    QCOMPARE(l.end, QPointF(565, 224.4 - 41));
    QCOMPARE(l.baseLeft, QPointF(560.5, 224.4 - 44));
    // The label is centred midway between the two cards, (340 + 565) / 2 = 452.5, at the height of
    // the control points.
    QCOMPARE(l.labelCentre, QPointF(452.5, 145.2));

    // Cards: tier borders, and only a node with a narrator id opens something.
    const QVariantMap prophet = view.nodes().at(0).toMap();
    QCOMPARE(prophet.value(u"borderWidth"_qs).toDouble(), 2.0);
    QCOMPARE(prophet.value(u"tappable"_qs).toBool(), false);
    const QVariantMap umar = view.nodes().at(1).toMap();
    QCOMPARE(umar.value(u"borderWidth"_qs).toDouble(), 1.4);
    QCOMPARE(umar.value(u"tappable"_qs).toBool(), true);
    QCOMPARE(umar.value(u"accessibleName"_qs).toString(), u"عمر بن الخطاب، صحابي"_qs);
    const QVariantMap bare = view.nodes().at(3).toMap();
    // The grey and the 1.4 border are what this node gets for its tier, so the page can draw a
    // card without checking for a missing colour.
    QCOMPARE(bare.value(u"tierColor"_qs).value<QColor>(), QColor(0xFF6B7280));
    QCOMPARE(bare.value(u"borderWidth"_qs).toDouble(), 1.4);
}

// Expected values are positions in the edge list of the test below: 0 p→a, 1 p→d, 2 a→m, 3 d→m, 4
// m→b, 5 m→e, 6 b→c, 7 e→c, 8 a→x.
void TestSanadStates::routesThroughANode_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QList<int>>("routeEdges");
    // Two routes that meet in m and part again: p→a→m→b→c and p→d→m→e→c, plus a stray
    // branch a→x that does not pass through m.
    QTest::newRow("merge point") << u"m"_qs << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    // From a, everything below counts, including the stray leaf, but d's edges 1 and 3 do not:
    // they join at m, which is below a, and the downward walk never turns back up.
    QTest::newRow("one side") << u"a"_qs << QList<int>{0, 2, 4, 5, 6, 7, 8};
    QTest::newRow("stray leaf") << u"x"_qs << QList<int>{0, 8};
    QTest::newRow("unknown node") << u"zz"_qs << QList<int>{};
}

void TestSanadStates::routesThroughANode()
{
    QFETCH(QString, node);
    QFETCH(QList<int>, routeEdges);
    IsnadTree tree;
    for (const QString &id :
         {u"p"_qs, u"a"_qs, u"d"_qs, u"m"_qs, u"b"_qs, u"e"_qs, u"c"_qs, u"x"_qs}) {
        IsnadTreeNode n;
        n.id = id;
        tree.nodes.append(n);
    }
    const QList<std::pair<QString, QString>> edges{
        {u"p"_qs, u"a"_qs}, {u"p"_qs, u"d"_qs}, {u"a"_qs, u"m"_qs},
        {u"d"_qs, u"m"_qs}, {u"m"_qs, u"b"_qs}, {u"m"_qs, u"e"_qs},
        {u"b"_qs, u"c"_qs}, {u"e"_qs, u"c"_qs}, {u"a"_qs, u"x"_qs}};
    for (const auto &[from, to] : edges) {
        IsnadTreeEdge e;
        e.f = from;
        e.t = to;
        tree.edges.append(e);
    }
    const QSet<int> got = IsnadTreeLayout::compute(tree).routeLinks(node);
    // Compared as sets, because the order in which the walk meets the edges carries no meaning.
    QCOMPARE(got, QSet<int>(routeEdges.begin(), routeEdges.end()));
}

// The scale is held between 0.35 and 2.5. With a factor of 1.18, five steps give about 2.29 and a
// sixth would give about 2.70, so it is cut to 2.5. With 0.85, six steps give about 0.377 and the
// seventh, about 0.321, is raised to 0.35.
void TestSanadStates::zoomButtons_data()
{
    QTest::addColumn<int>("zoomIns");
    QTest::addColumn<int>("zoomOuts");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("six zoom-ins reach the top") << 6 << 0 << 2.5;
    QTest::newRow("five stay below it") << 5 << 0 << std::pow(1.18, 5);
    QTest::newRow("seven zoom-outs reach the bottom") << 0 << 7 << 0.35;
    QTest::newRow("one out") << 0 << 1 << 0.85;
    // Limiting happens at each step, so the excess presses are forgotten: one zoom-out starts from
    // 2.5 and gives 2.125. If the raw product were kept, 1.18^10 × 0.85 would still be above the
    // limit and the button would seem dead.
    QTest::newRow("ten in, then one out") << 10 << 1 << 2.5 * 0.85;
}

void TestSanadStates::zoomButtons()
{
    QFETCH(int, zoomIns);
    QFETCH(int, zoomOuts);
    QFETCH(qreal, scale);
    IsnadTreeViewState view;
    view.setTree(treeOf({0}, 2));
    for (int i = 0; i < zoomIns; ++i)
        view.zoomBy(IsnadTreeViewState::kZoomInFactor);
    for (int i = 0; i < zoomOuts; ++i)
        view.zoomBy(IsnadTreeViewState::kZoomOutFactor);
    // A relative comparison, since repeated multiplication leaves rounding errors; on failure the
    // message shows the scale that was reached.
    QVERIFY2(qFuzzyCompare(view.scale(), scale), qPrintable(QString::number(view.scale())));
    view.resetZoom();
    QCOMPARE(view.scale(), 1.0);
    QCOMPARE(QPointF(view.panX(), view.panY()), QPointF(0, 0));
}

void TestSanadStates::zoomKeepsTopLeftAndPanStaysNear()
{
    IsnadTreeViewState view;
    // The viewport is set through the property system, by name. It has to be known before the
    // panning below, because the lower pan limits depend on its size.
    view.setProperty("viewportWidth", 400);
    view.setProperty("viewportHeight", 300);
    view.setTree(treeOf({0}, 2)); // 680 × 540
    // Dragging stops at the boundary margin of 140 beyond the canvas's edges.
    view.panBy(500, 500);
    QCOMPARE(QPointF(view.panX(), view.panY()), QPointF(140, 140));
    view.panBy(-5000, -5000);
    // At scale 1 the far limit is the viewport minus canvas and margin: 400 − (680 + 140) = −420
    // across and 300 − (540 + 140) = −380 down.
    QCOMPARE(QPointF(view.panX(), view.panY()), QPointF(400 - 820, 300 - 680));
    // The canvas point at the viewport's top-left corner stays there.
    const QPointF before(-view.panX() / view.scale(), -view.panY() / view.scale());
    view.zoomBy(1.18);
    QCOMPARE(QPointF(-view.panX() / view.scale(), -view.panY() / view.scale()), before);
    // A wheel turn zooms about the pointer.
    const QPointF pointer(200, 100);
    const QPointF under = (pointer - QPointF(view.panX(), view.panY())) / view.scale();
    view.zoomAt(0.85, pointer.x(), pointer.y());
    QCOMPARE(under * view.scale() + QPointF(view.panX(), view.panY()), pointer);
}

// Loading another tree for the hadith on show keeps the reader's zoom, while another hadith starts
// again at scale 1. The hadith id decides this, not the tree's content.
void TestSanadStates::zoomKeptForTheSameHadith()
{
    IsnadTreeViewState view;
    QSignalSpy transform(&view, &IsnadTreeViewState::transformChanged);
    view.setTree(treeOf({0}, 2, 7));
    view.zoomBy(1.18);
    view.setTree(treeOf({0, 1}, 3, 7));
    QCOMPARE(view.scale(), 1.18);
    // Depth 3 gives 4 × 132 = 528, still under the minimum, so the canvas height stays at 540 with
    // the second tree.
    QCOMPARE(view.canvasHeight(), 540.0);
    view.setTree(treeOf({0}, 2, 8));
    QCOMPARE(view.scale(), 1.0);
    // One signal for the zoom and one for the reset by hadith 8. The first setTree, which finds
    // the scale already at 1, and the reload of hadith 7 change nothing and must stay silent.
    QCOMPARE(transform.count(), 2);
}

// The first frame of a big tree makes only the cards it shows; the others follow in
// batches, and the rows stay in the tree's order (the order Tab walks them in).
void TestSanadStates::cardsInViewComeFirst()
{
    const auto tree = m_db->getIsnadTree(10001000); // 9 cards on 680 × 924
    QVERIFY(tree);
    IsnadTreeViewState view;
    IsnadCardModel *cards = view.cardModel();
    // Checks the model's signals and indexes while rows are inserted piecemeal, and fails the test
    // on an inconsistency such as a wrong row range.
    QAbstractItemModelTester tester(cards);
    view.setTree(*tree);
    QCOMPARE(cards->rowCount(), 0); // no viewport yet
    auto made = [&] {
        QSet<QString> ids;
        for (int row = 0; row < cards->rowCount(); ++row)
            ids.insert(cards->index(row).data(IsnadCardModel::NodeIdRole).toString());
        return ids;
    };
    // Works out the visible cards independently of the model: the 300 × 150 viewport is turned
    // back into canvas coordinates, using the pan and scale at the time of the call, and
    // intersected with the card rectangles.
    auto shown = [&] {
        const QRectF area(-view.panX() / view.scale(), -view.panY() / view.scale(),
                          300 / view.scale(), 150 / view.scale());
        QSet<QString> ids;
        for (const IsnadTreeViewState::Card &card : view.cards())
            if (card.rect.intersects(area))
                ids.insert(card.nodeId);
        return ids;
    };
    view.setProperty("viewportWidth", 300);
    view.setProperty("viewportHeight", 150);
    QVERIFY(!shown().isEmpty());
    // QSet::contains with a set tests for a superset, so the model may hold extra cards but must
    // not lack a visible one. The next check makes sure it has not simply created all nine.
    QVERIFY(made().contains(shown()));
    QVERIFY(cards->rowCount() < view.cards().size());
    view.panBy(0, -600); // a pan brings what it shows at once
    QVERIFY(made().contains(shown()));

    QSignalSpy complete(cards, &IsnadCardModel::completeChanged);
    // Each call adds a further batch. The loop ends only when the model reports itself complete,
    // and that change is signalled once, not per batch.
    while (!cards->isComplete())
        cards->showMore(2);
    QCOMPARE(complete.count(), 1);
    QStringList order;
    for (int row = 0; row < cards->rowCount(); ++row)
        order << cards->index(row).data(IsnadCardModel::NodeIdRole).toString();
    QStringList nodeOrder;
    for (const IsnadTreeNode &node : tree->nodes)
        nodeOrder << node.id;
    // Cards seen early and cards added later came in a different order from the tree's, so the
    // model has to insert rows at their place rather than append them.
    QCOMPARE(order, nodeOrder);
    view.setTree(*tree); // a new tree starts over
    QCOMPARE(complete.count(), 2);
    QVERIFY(!cards->isComplete());
}

void TestSanadStates::pointerOnTheCanvas_data()
{
    QTest::addColumn<QString>("card"); // the card whose centre is hit, or "" for (2, 2)
    QTest::addColumn<QString>("node");
    QTest::addColumn<QVariant>("narrator");
    QTest::newRow("a narrator's card") << u"n1"_qs << u"n1"_qs << QVariant(qint64(1));
    QTest::newRow("a card without a narrator") << u"p"_qs << u"p"_qs << QVariant();
    QTest::newRow("bare canvas") << QString() << QString() << QVariant();
}

// The view is neither panned nor zoomed, so canvas and viewport coordinates coincide here. Outside
// a card, nodeAt gives an empty id and narratorAt an invalid QVariant; a card without a narrator
// gives its id but still no narrator.
void TestSanadStates::pointerOnTheCanvas()
{
    QFETCH(QString, card);
    QFETCH(QString, node);
    QFETCH(QVariant, narrator);
    IsnadTreeViewState view;
    view.setTree(*m_db->getIsnadTree(10001000));
    QPointF at(2, 2);
    for (const IsnadTreeViewState::Card &c : view.cards())
        if (c.nodeId == card)
            at = c.rect.center();
    QCOMPARE(view.nodeAt(at.x(), at.y()), node);
    QCOMPARE(view.narratorAt(at.x(), at.y()), narrator);
}

// Both spies are connected before setDatabase, because the tree is already loaded when that call
// returns.
void TestSanadStates::sanadFirstDisplay()
{
    SanadScreenState state;
    QSignalSpy narrators(&state, &SanadScreenState::narratorsLoaded);
    QSignalSpy trees(&state, &SanadScreenState::treeLoaded);
    state.setDatabase(m_db.get());
    QCOMPARE(trees.count(), 1);
    QVERIFY(narrators.wait(2000)); // the table comes from the worker
    QCOMPARE(narrators.count(), 1);
    QAbstractItemModelTester tester(state.narrators());
    QCOMPARE(state.narrators()->count(), 50); // every narrator of the fixture, most hadiths first
    QCOMPARE(state.narrators()->narrators().first().id, 3);
    QCOMPARE(state.hintText(), u"اضغط على أي صف لعرض بيانات الراوي الكاملة وأحاديثه (50)"_qs);
    QCOMPARE(state.tree()->hadithId, 10001000);
    QCOMPARE(state.bandText(), u"صحيح البخاري #1 — كتاب بدء الوحي"_qs);
    QCOMPARE(state.mode(), 0);
    state.setMode(1);
    QCOMPARE(state.narrators()->count(), 50); // switching keeps the other mode
    QCOMPARE(narrators.count(), 1);

    // A narrator without tabaqa or death year shows dashes; the badge has its tier.
    int row = 0;
    // Finds the row by id instead of assuming a position. The loop has no end check, so narrator 2
    // has to be in the fixture.
    while (state.narrators()->narrators().at(row).id != 2)
        ++row;
    const QModelIndex i = state.narrators()->index(row);
    QCOMPARE(i.data(NarratorListModel::TabaqaRole).toString(), u"—"_qs);
    QCOMPARE(i.data(NarratorListModel::DeathRole).toString(), u"—"_qs);
    QCOMPARE(i.data(NarratorListModel::TierLabelRole).toString(), u"ثقة"_qs);
    QCOMPARE(state.narrators()->index(0).data(NarratorListModel::DeathRole).toString(), u"198"_qs);
}

// With a 40 ms delay and keystrokes 5 ms apart, each text restarts the timer and only the last one
// reaches the database.
void TestSanadStates::sanadDebounce()
{
    SanadScreenState state;
    state.setDebounceMs(40);
    state.setDatabase(m_db.get());
    QSignalSpy loaded(&state, &SanadScreenState::narratorsLoaded);
    QVERIFY(loaded.wait(2000));
    // Drops the signal of the table load that setDatabase started; the query count is read after
    // it for the same reason, so both measure only the typing.
    loaded.clear();
    const qint64 before = state.worker().queriesRun();
    for (const QString &text : {u"س"_qs, u"سف"_qs, u"سفي"_qs}) {
        state.setSearchText(text);
        QTest::qWait(5);
    }
    QVERIFY(loaded.wait(1000));
    // Leaves time for a surplus reload to show up. Without this pause the count of 1 would be
    // checked right after the first signal and prove little.
    QTest::qWait(100);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(state.worker().queriesRun() - before, 1);
    QCOMPARE(state.narrators()->count(), 2);

    // Enter loads at once and leaves the pending reload to fire as well.
    state.setSearchText(u"ابو حفص"_qs);
    state.submitSearch();
    QVERIFY(loaded.wait(1000));
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(state.narrators()->count(), 1);
    QVERIFY(loaded.wait(1000));
    QCOMPARE(loaded.count(), 3);

    // A state that goes away with a reload pending, or a search in flight, takes it along.
    for (const bool inFlight : {false, true}) {
        auto doomed = std::make_unique<SanadScreenState>();
        doomed->setDatabase(m_db.get());
        doomed->setSearchText(u"سفيان"_qs);
        if (inFlight)
            doomed->submitSearch();
        doomed.reset();
        QTest::qWait(250);
    }
}

// Typing faster than the answers come: only the newest text's table shows, and the
// hint's count changes with it, never with a stale answer.
void TestSanadStates::sanadNewestSearchWins_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("tier");
    QTest::addColumn<int>("rows");
    QTest::newRow("a wider text last")
        << QStringList{u"سفيان"_qs, u"ابو حفص"_qs, u"سفي"_qs} << QString() << 2;
    QTest::newRow("a narrower text last")
        << QStringList{u"سفي"_qs, u"سفيان"_qs, u"ابو حفص"_qs} << QString() << 1;
    QTest::newRow("cleared last") << QStringList{u"سفيان"_qs, u"ابو حفص"_qs, QString()} << QString()
                                  << 50;
    QTest::newRow("with a tier") << QStringList{u"ابو حفص"_qs, u"سفيان"_qs} << u"thiqah"_qs << 2;
}

void TestSanadStates::sanadNewestSearchWins()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, tier);
    QFETCH(int, rows);
    SanadScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy loaded(&state, &SanadScreenState::narratorsLoaded);
    QVERIFY(loaded.wait(2000));
    if (!tier.isEmpty()) {
        state.selectTier(tier);
        QVERIFY(loaded.wait(2000));
    }
    loaded.clear();
    // No events are processed inside this loop, so all the searches are submitted before any
    // answer can be delivered to the state.
    for (const QString &text : typed) {
        state.setSearchText(text);
        state.submitSearch();
    }
    QVERIFY(loaded.wait(2000));
    // Gives outdated answers time to arrive. submitSearch leaves the debounce timer running, so a
    // much longer pause could also catch its reload and count a second signal.
    QTest::qWait(150);
    QCOMPARE(loaded.count(), 1); // the older texts' answers never show
    QCOMPARE(state.narrators()->count(), rows);
    QVERIFY(state.hintText().endsWith(u"(%1)"_qs.arg(rows)));
    QVERIFY(!state.worker().isBusy());
}

// Tier and text narrow the table together, and either can be removed without touching the other: 3
// rows for the tier, 2 with the text added, 3 again once the text is cleared.
void TestSanadStates::sanadTiersAndClear()
{
    SanadScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy loaded(&state, &SanadScreenState::narratorsLoaded);
    QSignalSpy tierChanged(&state, &SanadScreenState::tierFilterChanged);
    QVERIFY(loaded.wait(2000));
    state.selectTier(u"thiqah"_qs);
    QCOMPARE(state.tierFilter(), u"thiqah"_qs); // the chip follows the click at once
    QCOMPARE(tierChanged.count(), 1);
    QVERIFY(loaded.wait(2000));
    QCOMPARE(state.narrators()->count(), 3);
    state.setSearchText(u"سفيان"_qs);
    state.submitSearch();
    QVERIFY(loaded.wait(2000));
    QCOMPARE(state.narrators()->count(), 2);
    state.clearSearch(); // the tier stays
    QCOMPARE(state.searchText(), QString());
    QVERIFY(loaded.wait(2000));
    QCOMPARE(state.narrators()->count(), 3);
    state.selectTier(u"weak"_qs);
    QVERIFY(loaded.wait(2000));
    QCOMPARE(state.narrators()->count(), 1);
    state.selectTier(QString());
    QVERIFY(loaded.wait(2000));
    QCOMPARE(state.narrators()->count(), 50);
    // Three changes of tier: to thiqah, to weak and to none. The searches in between must not
    // signal one.
    QCOMPARE(tierChanged.count(), 3);
}

// A hadith of 0 means that none is found. In these rows an id is collection × 10,000,000 + number
// × 1,000, so number 9 of collection 2 is 20009000. Having no tree is a normal result; only a tree
// that cannot be read counts as a failure.
void TestSanadStates::sanadLoadTree_data()
{
    QTest::addColumn<int>("collection");
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint64>("hadith");
    QTest::addColumn<bool>("tree");
    QTest::addColumn<bool>("fails");
    QTest::newRow("trimmed number") << 1 << u"  1 "_qs << qint64(10001000) << true << false;
    QTest::newRow("unknown number") << 1 << u"777"_qs << qint64(0) << false << false;
    QTest::newRow("empty") << 1 << u""_qs << qint64(0) << false << false;
    QTest::newRow("hadith without a tree") << 2 << u"9"_qs << qint64(20009000) << false << false;
    QTest::newRow("unreadable tree") << 1 << u"9"_qs << qint64(10009000) << false << true;
}

void TestSanadStates::sanadLoadTree()
{
    QFETCH(int, collection);
    QFETCH(QString, number);
    QFETCH(qint64, hadith);
    QFETCH(bool, tree);
    QFETCH(bool, fails);
    SanadScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy failed(&state, &SanadScreenState::failed);
    // Sets the collection and loads number 1 first. For collection 1 that leaves a hadith and a
    // tree in place, so the rows that find nothing also prove that the earlier result is dropped.
    state.showHadith(collection, u"1"_qs);
    state.setHadithNumberText(number);
    state._loadTree();
    QCOMPARE(state.loadedHadith().isValid(), hadith != 0);
    if (hadith)
        QCOMPARE(state.loadedHadith().value<HadithRecord>().id, hadith);
    QCOMPARE(state.tree().has_value(), tree);
    // The band depends on the hadith alone: it is shown even when the tree is absent or
    // unreadable.
    QCOMPARE(state.bandText().isEmpty(), hadith == 0);
    QCOMPARE(failed.count(), fails ? 1 : 0);
}

void TestSanadStates::sanadQuickChipAndCollection()
{
    SanadScreenState state;
    state.setDatabase(m_db.get());
    QSignalSpy inputs(&state, &SanadScreenState::treeInputsChanged);
    state.setHadithNumberText(u"8"_qs); // typing alone loads nothing
    QCOMPARE(state.tree()->hadithId, 10001000);
    // Choosing a collection loads at once, using the number typed before it: collection 2 with
    // number 8 gives 20008000.
    state.selectCollection(2);
    QCOMPARE(state.collectionId(), 2);
    QCOMPARE(state.tree()->hadithId, 20008000);

    state.showHadith(1, u"1"_qs); // "البخاري #1" changes both inputs
    QCOMPARE(state.collectionId(), 1);
    QCOMPARE(state.hadithNumberText(), u"1"_qs);
    QCOMPARE(state.tree()->hadithId, 10001000);
    // One signal each for the typed number, the collection and showHadith, which changes both
    // inputs but reports them together.
    QCOMPARE(inputs.count(), 3);
}

void TestSanadStates::narratorLookup()
{
    SanadScreenState state;
    state.setDatabase(m_db.get());
    QCOMPARE(state.narratorById(1).value<NarratorRecord>().displayNameAr, u"عمر بن الخطاب"_qs);
    QVERIFY(!state.narratorById(17).isValid()); // a tree card's id missing from the table
}

void TestSanadStates::narratorPage()
{
    NarratorDetailState page;
    page.setDatabase(m_db.get());
    const QVariant sufyan = QVariant::fromValue(*m_db->getNarratorById(3));
    // Read after the narrator has been fetched, so that lookup is not counted as one of the page's
    // queries.
    const qint64 before = m_db->queryCount();
    page.setNarrator(sufyan); // three bounded queries
    QCOMPARE(m_db->queryCount() - before, 3);
    QCOMPARE(page.allTeachers().size(), 40);
    QCOMPARE(page.teachers().size(), 20); // only twenty are drawn
    QCOMPARE(page.teachers().first().toMap().value(u"text"_qs).toString(), u"شيخ 45 (23)"_qs);
    QCOMPARE(page.students().size(), 1);
    // The list holds 80 of the 90 hadiths, so the totals in the texts and chips cannot be obtained
    // by counting its rows.
    QCOMPARE(page.hadiths()->count(), 80);
    QCOMPARE(page.countTexts(), (QStringList{u"المجموع: 90"_qs, u"البخاري: 60"_qs, u"مسلم: 0"_qs,
                                             u"رياض الصالحين: 30"_qs}));

    // No Muslim chip for a narrator without hadiths there.
    auto labels = [&] {
        QStringList out;
        for (const QVariant &chip : page.filterChips())
            out << chip.toMap().value(u"label"_qs).toString() +
                       (chip.toMap().value(u"selected"_qs).toBool() ? u"*"_qs : QString());
        return out;
    };
    QCOMPARE(labels(),
             (QStringList{u"الكل (90)*"_qs, u"البخاري (60)"_qs, u"رياض الصالحين (30)"_qs}));
    page.selectFilter(3);
    QCOMPARE(page.hadiths()->count(), 30);
    for (const HadithRecord &h : page.hadiths()->hadiths())
        QCOMPARE(h.collectionId, 3);
    QCOMPARE(labels().last(), u"رياض الصالحين (30)*"_qs);
    page.selectFilter(0);
    QCOMPARE(page.hadiths()->hadiths().first().collectionId, 1);

    QVERIFY(page.narratorById(145).isValid());
    QVERIFY(!page.narratorById(77777).isValid());
}

// Only filled fields get a label, in a fixed order. The about text is the biography if there is
// one, otherwise the grade, otherwise empty.
void TestSanadStates::narratorCard_data()
{
    QTest::addColumn<qint64>("narrator");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("about");
    QTest::newRow("biography wins over grade")
        << qint64(1) << QStringList{u"الشهرة"_qs, u"الكنية"_qs, u"اللقب"_qs,
                                    u"الطبقة"_qs, u"الوفاة"_qs, u"البلد"_qs}
        << u"أمير المؤمنين"_qs;
    QTest::newRow("grade alone, gaps skipped")
        << qint64(2) << QStringList{u"الشهرة"_qs, u"الكنية"_qs, u"البلد"_qs} << u"ثقة حافظ فقيه"_qs;
    QTest::newRow("neither: no divider") << qint64(101) << QStringList{} << QString();
}

void TestSanadStates::narratorCard()
{
    QFETCH(qint64, narrator);
    QFETCH(QStringList, fields);
    QFETCH(QString, about);
    NarratorDetailState page;
    page.setDatabase(m_db.get());
    page.setNarrator(QVariant::fromValue(*m_db->getNarratorById(narrator)));
    QStringList got;
    for (const QVariant &f : page.bioFields())
        got << f.toMap().value(u"label"_qs).toString();
    QCOMPARE(got, fields);
    QCOMPARE(page.aboutText(), about);
}

// A linked value of 0 leaves the record's stored link as it is; it does not remove it. A tree of 0
// means that none is expected.
void TestSanadStates::treeScreen_data()
{
    QTest::addColumn<qint64>("hadith");
    QTest::addColumn<qint64>("linked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("tree");
    QTest::newRow("own tree") << qint64(10001000) << qint64(0) << u"شجرة السند — صحيح البخاري #1"_qs
                              << qint64(10001000);
    QTest::newRow("Riyad hadith: the Sahih's tree and title")
        << qint64(30001000) << qint64(0) << u"شجرة السند — صحيح البخاري #1"_qs << qint64(10001000);
    QTest::newRow("linked hadith missing: own title")
        << qint64(30001000) << qint64(424242) << u"شجرة السند — رياض الصالحين #1"_qs << qint64(0);
    QTest::newRow("no tree") << qint64(20009000) << qint64(0) << u"شجرة السند — صحيح مسلم #9"_qs
                             << qint64(0);
}

void TestSanadStates::treeScreen()
{
    QFETCH(qint64, hadith);
    QFETCH(qint64, linked);
    QFETCH(QString, title);
    QFETCH(qint64, tree);
    // A copy, so replacing the link below affects this screen only and leaves the fixture's row
    // untouched for other cases.
    HadithRecord record = *m_db->getHadithById(hadith);
    if (linked)
        record.linkedSahihHadithId = linked;
    IsnadTreeScreenState screen;
    screen.setDatabase(m_db.get());
    screen.setHadith(QVariant::fromValue(record));
    QCOMPARE(screen.title(), title);
    QCOMPARE(screen.tree().isValid(), tree != 0);
    if (tree) {
        QCOMPARE(screen.tree().value<IsnadTree>().hadithId, tree);
        QCOMPARE(screen.hintText(), u"اضغط على أي راوٍ لعرض ترجمته وأحاديثه • عدد الطرق: 2 • "
                                    "عدد الرواة والعقد: 9"_qs);
    }
}

void TestSanadStates::savePng()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    const QString base = m_dir.filePath(u"tree"_qs);
    QVERIFY(SanadTools::savePng(image, QUrl::fromLocalFile(base)));
    QCOMPARE(QImage(base + u".png"_qs).size(), QSize(30, 20)); // the suffix was added

    // Three ways to fail before anything is written: an empty image, a URL that is not a local
    // file, and a parent folder that does not exist, which savePng does not create.
    QVERIFY(!SanadTools::savePng(QImage(), QUrl::fromLocalFile(base)));
    QVERIFY(!SanadTools::savePng(image, QUrl(u"https://example.org/t.png"_qs)));
    QVERIFY(!SanadTools::savePng(image, QUrl::fromLocalFile(m_dir.filePath(u"no/such/t.png"_qs))));

    // A folder that cannot be written: failure reported, nothing left behind.
    const QString locked = m_dir.filePath(u"locked"_qs);
    QVERIFY(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool saved = SanadTools::savePng(image, QUrl::fromLocalFile(locked + u"/t.png"_qs));
    // Write permission is restored before the result is examined, because QSKIP returns from the
    // function and the temporary folder could then not be cleaned up properly.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Some users, such as root, can write regardless of the permission bits, and then the failure
    // cannot be provoked.
    if (saved)
        QSKIP("this user writes into read-only folders");
    QVERIFY(QDir(locked).isEmpty());
}

// Starts a QCoreApplication, which supplies the event loop that the timers and spies need but no
// display connection; QImage and QColor work without one. The moc include below is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSanadStates)
#include "tst_sanad_states.moc"
