#include "common/app_window.h"
#include "common/fixture_db.h"
#include "data/ornath_db.h"
#include "ui/ornath_app_state.h"
#include "ui/renderer_choice.h"
#include "ui/widgets/isnad_link_layer.h"
#include "ui/widgets/isnad_tree_view_state.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cmath>
#include <functional>

// The isnad tree as it reaches the screen, under the renderer the program chooses: Qt
// Quick's software renderer where there is no GPU (this test's offscreen run), OpenGL
// when asked for (its run under Xvfb with QSG_RHI_BACKEND=opengl). The links, the label
// boxes and the cards are drawn, and stay drawn through pans, zooms and highlights.
class TestTreeDrawing : public QObject, protected harness::AppWindow
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void drawsLinksBoxesAndCards_data();
    void drawsLinksBoxesAndCards();
    void savedPictureHoldsTheWholeTree();

private:
    void openTree();
    // Colours within `tolerance` in each channel: wide for antialiased strokes, narrow for
    // the inside of a fill.
    static constexpr int kStroke = 40;
    static constexpr int kFill = 3;
    static bool close(const QColor &a, const QColor &b, int tolerance);
    // Whether a pixel within `radius` of `at` (scene or picture pixels) is close to `want`.
    static bool colourNear(const QImage &image, QPointF at, const QColor &want, int tolerance,
                           int radius = 1);
    // Points of the tree in canvas coordinates, each away from the cards and label boxes.
    QPointF linkPoint(int link) const;

    IsnadTreeViewState *m_view = nullptr;
    IsnadLinkLayer *m_links = nullptr;
    QQuickItem *m_canvas = nullptr;
    QQuickItem *m_viewport = nullptr;
};

void TestTreeDrawing::initTestCase()
{
    QVERIFY(fixture::layAssets(QDir(m_home.path())));
    QVERIFY(start(m_home.filePath(u"assets"_qs)));
    QTRY_VERIFY(settled());
    m_window->resize(1280, 800);

    // A renderer the user names is the one that draws; else the program's own choice.
    const auto api = m_window->rendererInterface()->graphicsApi();
    if (qEnvironmentVariable("QSG_RHI_BACKEND") == u"opengl"_qs)
        QCOMPARE(api, QSGRendererInterface::OpenGL);
    else if (renderer::wantsSoftware(renderer::Environment::current()))
        QCOMPARE(api, QSGRendererInterface::Software);
}

void TestTreeDrawing::init()
{
    while (depth() > 1)
        QMetaObject::invokeMethod(m_window, "goBack");
    QTRY_COMPARE(depth(), 1);
    QTRY_VERIFY(settled());
}

void TestTreeDrawing::openTree()
{
    QMetaObject::invokeMethod(
        shell(), "openIsnad",
        Q_ARG(QVariant, QVariant::fromValue(*m_app->database()->getHadithById(10001000))));
    QTRY_VERIFY(settled());
    QQuickItem *tree = item(u"isnadTreeView"_qs, page());
    QVERIFY(tree);
    m_view = tree->property("viewState").value<IsnadTreeViewState *>();
    m_links = tree->findChild<IsnadLinkLayer *>(u"linkLayer"_qs);
    m_canvas = item(u"isnadCanvas"_qs, tree);
    m_viewport = item(u"treeViewport"_qs, tree);
    QVERIFY(m_view && m_links && m_canvas && m_viewport);
    QVERIFY(m_view->layout().links.size() >= 2);
    QTRY_VERIFY(m_view->cardModel()->isComplete());
}

bool TestTreeDrawing::close(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

bool TestTreeDrawing::colourNear(const QImage &image, QPointF at, const QColor &want, int tolerance,
                                 int radius)
{
    const QPoint centre = at.toPoint();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (!image.rect().contains(p))
                continue;
            if (close(image.pixelColor(p), want, tolerance))
                return true;
        }
    }
    return false;
}

QPointF TestTreeDrawing::linkPoint(int index) const
{
    const IsnadTreeLayout::Link &link = m_view->layout().links.at(index);
    const auto clear = [&](QPointF p) {
        for (const IsnadTreeViewState::Card &card : m_view->cards()) {
            if (card.rect.adjusted(-6, -6, 6, 8).contains(p))
                return false;
        }
        for (const IsnadTreeLayout::Link &other : m_view->layout().links) {
            if (other.label.isEmpty())
                continue;
            QRectF box(QPointF(), m_links->labelBoxSize(other.label));
            box.moveCenter(other.labelCentre);
            if (box.adjusted(-6, -6, 6, 6).contains(p))
                return false;
        }
        return true;
    };
    for (qreal t = 0.2; t <= 0.8; t += 0.05) {
        const qreal u = 1 - t;
        const QPointF p = u * u * u * link.start + 3 * u * u * t * link.control1 +
                          3 * u * t * t * link.control2 + t * t * t * link.end;
        if (clear(p))
            return p;
    }
    return {};
}

void TestTreeDrawing::drawsLinksBoxesAndCards_data()
{
    using Change = std::function<void(IsnadTreeViewState *)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("rebuilds"); // the change alters what is drawn, not only where

    QTest::newRow("at rest") << Change([](IsnadTreeViewState *) {}) << false;
    QTest::newRow("zoomed in") << Change([](IsnadTreeViewState *v) { v->zoomBy(1.6); }) << false;
    QTest::newRow("zoomed out") << Change([](IsnadTreeViewState *v) { v->zoomBy(0.6); }) << false;
    QTest::newRow("panned") << Change([](IsnadTreeViewState *v) { v->panBy(-90, -140); }) << false;
    QTest::newRow("zoomed about a point and panned") << Change([](IsnadTreeViewState *v) {
        v->zoomAt(1.3, 200, 150);
        v->panBy(40, -60);
    }) << false;
    QTest::newRow("routes highlighted")
        << Change([](IsnadTreeViewState *v) { v->setHighlightedNode(u"n1"_qs); }) << true;
}

// Each link shows in its colour (the followed routes in the strong one), each label's box
// and each card's face in the card colour, at the place the canvas's transform puts them.
void TestTreeDrawing::drawsLinksBoxesAndCards()
{
    QFETCH(std::function<void(IsnadTreeViewState *)>, change);
    QFETCH(bool, rebuilds);
    openTree();
    if (QTest::currentTestFailed())
        return;
    m_view->resetZoom();
    harness::nextFrame(m_window, QElapsedTimer());
    const int builds = m_links->geometryBuilds();
    change(m_view);
    harness::nextFrame(m_window, QElapsedTimer());
    QCOMPARE(m_links->geometryBuilds() > builds, rebuilds);

    const QImage shot = m_window->grabWindow();
    const qreal dpr = shot.devicePixelRatio();
    const QRectF inView = m_viewport->mapRectToScene(m_viewport->boundingRect());
    const auto onScreen = [&](QPointF canvasPoint) {
        return m_canvas->mapToScene(canvasPoint) * dpr;
    };
    const auto visible = [&](QPointF canvasPoint) {
        return inView.adjusted(3, 3, -3, -3).contains(m_canvas->mapToScene(canvasPoint));
    };
    const QColor background = shot.pixelColor((inView.topLeft() + QPointF(2, 2)).toPoint());
    const QColor face = m_links->cardColor();
    QVERIFY(!close(face, background, kFill));
    const bool highlighting = !m_view->highlightedNode().isEmpty();

    int links = 0, boxes = 0, cards = 0;
    for (int i = 0; i < m_view->layout().links.size(); ++i) {
        const QPointF p = linkPoint(i);
        if (p.isNull() || !visible(p) || (highlighting && !m_view->linkOnRoute(i)))
            continue;
        const QColor want = highlighting ? m_links->strongColor() : m_links->color();
        QVERIFY(!close(want, background, kStroke));
        QVERIFY2(colourNear(shot, onScreen(p), want, kStroke),
                 qPrintable(u"link %1 not drawn at %2,%3"_qs.arg(i).arg(p.x()).arg(p.y())));
        ++links;
    }
    for (const IsnadTreeLayout::Link &link : m_view->layout().links) {
        if (link.label.isEmpty())
            continue;
        // The box reaches 5 units past the text on either side.
        const QPointF p =
            link.labelCentre - QPointF(m_links->labelBoxSize(link.label).width() / 2 - 2.5, 0);
        if (!visible(p))
            continue;
        QVERIFY2(colourNear(shot, onScreen(p), face, kFill),
                 qPrintable(u"no box under the label %1"_qs.arg(link.label)));
        ++boxes;
    }
    for (const IsnadTreeViewState::Card &card : m_view->cards()) {
        const QPointF edge(card.rect.left() + card.borderWidth / 2, card.rect.center().y());
        const QPointF inside(card.rect.left() + 6, card.rect.center().y());
        if (!visible(edge))
            continue;
        // Zoomed out, the border is thinner than a pixel and only tints its edge.
        QVERIFY2(m_view->scale() < 1 || colourNear(shot, onScreen(edge), card.tierColor, kStroke),
                 qPrintable(u"no border on the card %1"_qs.arg(card.nodeId)));
        QVERIFY2(colourNear(shot, onScreen(inside), face, kFill),
                 qPrintable(u"no face on the card %1"_qs.arg(card.nodeId)));
        ++cards;
    }
    QVERIFY(links >= 1 && boxes >= 1 && cards >= 2);
}

// The picture holds the links and cards the viewport does not show.
void TestTreeDrawing::savedPictureHoldsTheWholeTree()
{
    openTree();
    if (QTest::currentTestFailed())
        return;
    m_view->zoomBy(2.5);
    m_view->panBy(-400, -400);
    harness::nextFrame(m_window, QElapsedTimer());
    const QRectF inView = m_canvas->mapRectFromItem(m_viewport, m_viewport->boundingRect());

    const QString path = m_home.filePath(u"tree.png"_qs);
    QQuickItem *tree = item(u"isnadTreeView"_qs, page());
    QMetaObject::invokeMethod(tree, "saveImage", Q_ARG(QVariant, QUrl::fromLocalFile(path)));
    QTRY_VERIFY(QFile::exists(path));
    QTRY_VERIFY(!m_links->wholeCanvas());
    const QImage picture(path);
    QCOMPARE(picture.size(), QSizeF(m_view->canvasWidth(), m_view->canvasHeight()).toSize());

    int hidden = 0;
    for (int i = 0; i < m_view->layout().links.size(); ++i) {
        const QPointF p = linkPoint(i);
        if (p.isNull())
            continue;
        QVERIFY2(colourNear(picture, p, m_links->color(), kStroke),
                 qPrintable(u"link %1 missing from the picture"_qs.arg(i)));
        hidden += !inView.contains(p);
    }
    for (const IsnadTreeViewState::Card &card : m_view->cards()) {
        QVERIFY(colourNear(picture, QPointF(card.rect.left() + 6, card.rect.center().y()),
                           m_links->cardColor(), kFill));
        hidden += !inView.intersects(card.rect);
    }
    QVERIFY(hidden > 0); // something was out of view when the picture was taken
}

QTEST_MAIN(TestTreeDrawing)
#include "tst_tree_drawing.moc"
