/*
 * Draws an isnad tree's links, arrowheads, label boxes and cards as one scene graph item; the
 * texts are not drawn here. drawTree walks the view's layout and sends strokes, fills and
 * triangles to one of two receivers: Mesh makes coloured triangles for the GPU, IsnadLinkOutlines
 * keeps painter paths for the software renderer. Setters and view signals call invalidate, and
 * updatePaintNode later picks the renderer's branch and rebuilds what is stale. The software
 * branch also repaints when the visible area or scale changes.
 */
#include "isnad_link_layer.h"

#include "ui/widgets/isnad_tree_view_state.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Antialiased strokes and fills as coloured triangles: every edge gets a thin fringe
// that fades to transparent, so no multisampling is needed.
class Mesh
{
public:
    // In item units. Strokes and fills lay half of it inside the nominal edge and half outside.
    static constexpr float kFringe = 1.0f;

    // A polyline of the given width; a closed one joins its last point to its first.
    void stroke(const std::vector<QPointF> &points, qreal width, const QColor &color,
                bool closed = false)
    {
        // A width of 3 is solid up to 1 from the middle and gone at 2. From a width of 1 downwards
        // the core is 0 and only the fringes remain.
        const float core = std::max(0.0f, float(width) / 2 - kFringe / 2);
        const float outer = core + kFringe;
        const auto n = points.size();
        const quint32 base = quint32(m_vertices.size());
        for (size_t i = 0; i < n; ++i) {
            // The normal at a point averages those of its two segments.
            const QPointF a = points[i == 0 ? (closed ? n - 1 : 0) : i - 1];
            // At an open end the point stands in for its missing neighbour, so the normal follows
            // the one segment there.
            const QPointF b = points[i + 1 == n ? (closed ? 0 : n - 1) : i + 1];
            QPointF d = b - a;
            const qreal len = std::hypot(d.x(), d.y());
            // Neighbours that coincide give no direction; a fixed one avoids a division by zero.
            d = len > 0 ? d / len : QPointF(1, 0);
            const QPointF normal(-d.y(), d.x());
            const QPointF p = points[i];
            // Four vertices across the line, clear, solid, solid, clear. The index arithmetic
            // below relies on this number and order.
            add(p + normal * outer, color, 0);
            add(p + normal * core, color, 1);
            add(p - normal * core, color, 1);
            add(p - normal * outer, color, 0);
        }
        // The outline must not be empty: n - 1 would wrap round to a huge count.
        const quint32 segments = quint32(closed ? n : n - 1);
        for (quint32 i = 0; i < segments; ++i) {
            const quint32 s = base + i * 4;
            const quint32 t = base + ((i + 1) % quint32(n)) * 4;
            // Three lanes per segment: fringe, core, fringe.
            for (quint32 lane = 0; lane < 3; ++lane)
                quad(s + lane, s + lane + 1, t + lane + 1, t + lane);
        }
    }

    // The inside of a convex outline that runs clockwise on screen.
    void fill(const std::vector<QPointF> &outline, const QColor &color)
    {
        const auto n = outline.size();
        QPointF centre;
        for (const QPointF &p : outline)
            centre += p;
        // The mean of the points lies inside a convex outline, so the triangles fanned out from it
        // cover the shape without overlapping, which would show in a translucent colour.
        centre /= qreal(n);
        const quint32 base = quint32(m_vertices.size());
        add(centre, color, 1);
        for (size_t i = 0; i < n; ++i) {
            const QPointF d = outline[(i + 1) % n] - outline[(i + n - 1) % n];
            const qreal len = std::hypot(d.x(), d.y());
            // Turns the direction of travel outwards, with y growing downwards: on the top edge,
            // running right, (1, 0) becomes (0, -1), which is up. A counter-clockwise outline
            // would get its fringe on the inside.
            const QPointF out = len > 0 ? QPointF(d.y(), -d.x()) / len : QPointF();
            add(outline[i] - out * (kFringe / 2), color, 1);
            add(outline[i] + out * (kFringe / 2), color, 0);
        }
        for (quint32 i = 0; i < n; ++i) {
            // The centre comes first, then an inner and an outer vertex per point, so point 2 has
            // its inner one at base + 5.
            const quint32 a = base + 1 + i * 2;
            const quint32 b = base + 1 + ((i + 1) % quint32(n)) * 2;
            m_indices.insert(m_indices.end(), {base, a, b});
            quad(a, a + 1, b + 1, b);
        }
    }

    void triangle(QPointF a, QPointF b, QPointF c, const QColor &color)
    {
        // The corners keep full coverage, and three more vertices 1.5 units further out fade away,
        // so this fringe lies wholly outside the shape. No corner may coincide with the centre,
        // since its distance from there is a divisor.
        const QPointF centre = (a + b + c) / 3;
        const quint32 base = quint32(m_vertices.size());
        for (const QPointF &p : {a, b, c})
            add(p, color, 1);
        for (const QPointF &p : {a, b, c}) {
            QPointF out = p - centre;
            out /= std::hypot(out.x(), out.y());
            add(p + out * (kFringe * 1.5), color, 0);
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
        for (quint32 i = 0; i < 3; ++i) {
            const quint32 j = (i + 1) % 3;
            quad(base + i, base + j, base + 3 + j, base + 3 + i);
        }
    }

    void fill(QSGGeometry *g) const
    {
        // Sizes the buffers to fit before copying. The geometry must have been made with 32-bit
        // indices and coloured points, as updateGeometryNode does.
        g->allocate(int(m_vertices.size()), int(m_indices.size()));
        std::copy(m_vertices.begin(), m_vertices.end(), g->vertexDataAsColoredPoint2D());
        std::copy(m_indices.begin(), m_indices.end(), g->indexDataAsUInt());
    }

private:
    void add(QPointF p, const QColor &c, float coverage)
    {
        // The vertex-colour material takes premultiplied colours.
        const float a = float(c.alphaF()) * coverage;
        QSGGeometry::ColoredPoint2D v;
        // White at alpha 0.5 and full coverage becomes 127 in all four channels; coverage 0 gives
        // 0 in all four, which is the clear edge of a fringe.
        v.set(float(p.x()), float(p.y()), uchar(c.redF() * a * 255), uchar(c.greenF() * a * 255),
              uchar(c.blueF() * a * 255), uchar(a * 255));
        m_vertices.push_back(v);
    }
    // Takes the corners in order around the quad and splits it along the diagonal from a to c.
    void quad(quint32 a, quint32 b, quint32 c, quint32 d)
    {
        m_indices.insert(m_indices.end(), {a, b, c, a, c, d});
    }

    std::vector<QSGGeometry::ColoredPoint2D> m_vertices;
    std::vector<quint32> m_indices;
};

// A rounded rectangle's outline, clockwise on screen from its top-left corner.
std::vector<QPointF> roundedRect(const QRectF &r, qreal radius)
{
    // Half the shorter side is the most that fits: a box of 100 by 20 caps the radius at 10, where
    // the arcs meet.
    radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    constexpr int kSteps = 6; // per quarter circle: smooth at the largest zoom
    const QPointF centres[] = {
        r.topLeft() + QPointF(radius, radius), r.topRight() + QPointF(-radius, radius),
        r.bottomRight() + QPointF(-radius, -radius), r.bottomLeft() + QPointF(radius, -radius)};
    std::vector<QPointF> points;
    points.reserve(4 * (kSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kSteps; ++i) {
            // Starts at pi, pointing left, and adds a quarter turn per corner, which is clockwise
            // with y downwards. Both ends of an arc are included, making 4 × 7 = 28 points; the
            // straight sides arise from joining one arc to the next.
            const qreal a = M_PI * (1 + corner * 0.5 + 0.5 * i / kSteps);
            points.push_back(centres[corner] + radius * QPointF(std::cos(a), std::sin(a)));
        }
    }
    return points;
}

QColor tinted(const QColor &base, const QColor &tint, qreal amount)
{
    // Moves each colour channel from base towards tint by the given share, 0 to 1, and keeps the
    // alpha of base.
    return QColor::fromRgbF(float(base.redF() + (tint.redF() - base.redF()) * amount),
                            float(base.greenF() + (tint.greenF() - base.greenF()) * amount),
                            float(base.blueF() + (tint.blueF() - base.blueF()) * amount),
                            base.alphaF());
}

std::vector<QPointF> flatten(const IsnadTreeLayout::Link &link)
{
    // Enough segments that a long curve stays smooth at the largest zoom.
    const qreal span = QLineF(link.start, link.end).length();
    // One segment per 8 units between the ends, within 8 and 48: 200 units give 25, 40 units give
    // 8 instead of 5, and 600 give 48 instead of 75.
    const int steps = std::clamp(int(span / 8), 8, 48);
    std::vector<QPointF> points;
    points.reserve(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps, u = 1 - t;
        // The cubic Bézier formula; t runs from 0 to 1 inclusive, so the first and last points are
        // exactly the link's ends.
        points.push_back(u * u * u * link.start + 3 * u * u * t * link.control1 +
                         3 * u * t * t * link.control2 + t * t * t * link.end);
    }
    return points;
}

// The shapes of a tree in the given colours, in drawing order.
template <typename Shapes> void drawTree(const IsnadLinkLayer &layer, Shapes &out)
{
    // Shapes can be any type with stroke, fill and triangle. Without a view nothing is emitted,
    // which leaves an empty drawing.
    const IsnadTreeViewState *view = layer.view();
    if (!view)
        return;
    const IsnadTreeLayout &layout = view->layout();
    const bool highlighting = !view->highlightedNode().isEmpty();
    QColor faded = layer.color();
    faded.setAlphaF(layer.color().alphaF() * IsnadLinkLayer::kFadedAlpha);
    // Faded links first, so the followed routes lie over them.
    for (const bool strongPass : {false, true}) {
        for (int i = 0; i < layout.links.size(); ++i) {
            // With no highlighted node no link is strong: the first pass draws them all in the
            // plain colour and the second draws none.
            const bool strong = highlighting && view->linkOnRoute(i);
            if (strong != strongPass)
                continue;
            const IsnadTreeLayout::Link &link = layout.links.at(i);
            const QColor c = strong ? layer.strongColor() : highlighting ? faded : layer.color();
            out.stroke(flatten(link),
                       strong ? IsnadLinkLayer::kStrongWidth : IsnadLinkLayer::kLinkWidth, c);
            out.triangle(link.tip, link.baseLeft, link.baseRight, c);
        }
    }
    // The label boxes lie over every link; the cards over everything.
    for (const IsnadTreeLayout::Link &link : layout.links) {
        if (link.label.isEmpty())
            continue;
        QRectF box(QPointF(), layer.labelBoxSize(link.label));
        box.moveCenter(link.labelCentre);
        out.fill(roundedRect(box, IsnadLinkLayer::kLabelRadius), layer.cardColor());
    }
    for (const IsnadTreeViewState::Card &card : view->cards()) {
        // The shadow is the card's own shape moved down without blur; the card then covers all but
        // a strip of it. Tappable cards get a darker shadow with a larger offset.
        const QColor shadow(0, 0, 0, card.tappable ? 26 : 13);
        out.fill(roundedRect(card.rect.translated(0, card.tappable ? 3 : 1),
                             IsnadLinkLayer::kCardRadius),
                 shadow);
        const bool hovered = card.tappable && card.nodeId == layer.hoveredNode();
        out.fill(roundedRect(card.rect, IsnadLinkLayer::kCardRadius),
                 hovered ? tinted(layer.cardColor(), card.tierColor, 0.06) : layer.cardColor());
        // The border lies inside the card's edge.
        const qreal w = card.borderWidth;
        // A stroke is centred on its path, so the path moves in by half the width: a border of 4
        // runs 2 inside the edge, with a radius 2 smaller to keep the corners concentric.
        out.stroke(roundedRect(card.rect.adjusted(w / 2, w / 2, -w / 2, -w / 2),
                               IsnadLinkLayer::kCardRadius - w / 2),
                   w, card.tierColor, true);
    }
}

// The picture the software renderer shows, with the texture it owns; the texture goes
// before the image node that shows it.
class PictureNode : public QSGNode
{
public:
    explicit PictureNode(QSGImageNode *shown)
        : image(shown)
    {
        appendChildNode(shown);
    }
    void show(QSGTexture *next, const QRectF &where)
    {
        // The image node must be given the new texture before reset() deletes the one it was
        // showing.
        image->setTexture(next);
        image->setRect(where);
        image->setSourceRect(QRectF(QPointF(), next->textureSize()));
        texture.reset(next);
    }

    QSGImageNode *image;
    std::unique_ptr<QSGTexture> texture;
    // The area, scale and build number together tell updatePictureNode whether the picture still
    // fits.
    QRectF area;
    qreal pixelsPerUnit = 0;
    int outlines = -1; // the build the picture was painted from
};

} // namespace

// The same shapes as painter outlines, for the software renderer.
class IsnadLinkOutlines
{
public:
    void stroke(const std::vector<QPointF> &points, qreal width, const QColor &color,
                bool closed = false)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        if (closed)
            path.closeSubpath();
        // Pieces are kept in the order they arrive, which is the order they are painted in.
        m_pieces.push_back({std::move(path), color, width});
    }
    void fill(const std::vector<QPointF> &outline, const QColor &color)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(outline.begin(), outline.end())));
        path.closeSubpath();
        m_pieces.push_back({std::move(path), color, 0});
    }
    void triangle(QPointF a, QPointF b, QPointF c, const QColor &color) { fill({a, b, c}, color); }

    // `thinnest`: the least stroke width, so that a zoomed-out line still shows as a line
    // of one pixel, as the geometry's fringes draw it.
    void paint(QPainter &painter, const QRectF &area, qreal thinnest) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Piece &piece : m_pieces) {
            const qreal width = piece.width > 0 ? std::max(piece.width, thinnest) : 0;
            // Skips pieces outside the painted area. The rectangle of the control points contains
            // the path, and widening it by the full width more than covers the half that a stroke
            // reaches beyond it.
            if (!piece.path.controlPointRect()
                     .adjusted(-width, -width, width, width)
                     .intersects(area))
                continue;
            if (width > 0) {
                painter.strokePath(piece.path, QPen(piece.color, width, Qt::SolidLine, Qt::FlatCap,
                                                    Qt::RoundJoin));
            } else {
                painter.fillPath(piece.path, piece.color);
            }
        }
    }

private:
    struct Piece
    {
        QPainterPath path;
        QColor color;
        // A stroke therefore needs a width above 0 to be drawn as a line.
        qreal width; // 0: filled
    };
    std::vector<Piece> m_pieces;
};

IsnadLinkLayer::IsnadLinkLayer(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

// Defined here, where IsnadLinkOutlines is a complete type, because destroying m_outlines needs
// its definition.
IsnadLinkLayer::~IsnadLinkLayer() = default;

void IsnadLinkLayer::setView(IsnadTreeViewState *view)
{
    if (m_view == view)
        return;
    // Cuts all connections from the old view, so that its changes no longer rebuild this layer.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (m_view) {
        connect(m_view, &IsnadTreeViewState::layoutChanged, this, &IsnadLinkLayer::invalidate);
        connect(m_view, &IsnadTreeViewState::highlightChanged, this, &IsnadLinkLayer::invalidate);
        // Only a picture of the part in view changes when the view moves.
        for (const auto moved :
             {&IsnadTreeViewState::transformChanged, &IsnadTreeViewState::viewportChanged}) {
            // Geometry is in the item's own coordinates and is moved by the scene graph, so only
            // the software branch, which sets m_painted, needs a repaint.
            connect(m_view, moved, this, [this] {
                if (m_painted)
                    update();
            });
        }
    }
    emit viewChanged();
    invalidate();
}

void IsnadLinkLayer::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorsChanged();
    invalidate();
}

void IsnadLinkLayer::setStrongColor(const QColor &color)
{
    if (m_strongColor == color)
        return;
    m_strongColor = color;
    emit colorsChanged();
    invalidate();
}

void IsnadLinkLayer::setCardColor(const QColor &color)
{
    if (m_cardColor == color)
        return;
    m_cardColor = color;
    emit colorsChanged();
    invalidate();
}

void IsnadLinkLayer::setLabelFont(const QFont &font)
{
    if (m_labelFont == font)
        return;
    m_labelFont = font;
    emit labelFontChanged();
    invalidate();
}

void IsnadLinkLayer::setHoveredNode(const QString &nodeId)
{
    if (m_hovered == nodeId)
        return;
    m_hovered = nodeId;
    emit hoveredNodeChanged();
    invalidate();
}

QSizeF IsnadLinkLayer::labelBoxSize(const QString &text) const
{
    const QFontMetricsF metrics(m_labelFont);
    // Rounds up and adds a margin: a text 41.3 wide gets a box of 42 + 10 = 52.
    return {std::ceil(metrics.horizontalAdvance(text)) + 10, std::ceil(metrics.height()) + 2};
}

void IsnadLinkLayer::invalidate()
{
    // update() alone would not rebuild the shapes, since both branches reuse them while this is
    // unset.
    m_dirty = true;
    update();
}

void IsnadLinkLayer::setWholeCanvas(bool whole)
{
    if (m_wholeCanvas == whole)
        return;
    m_wholeCanvas = whole;
    emit wholeCanvasChanged();
    // The shapes stay as they are and only the picture's area and scale change, so m_dirty is left
    // alone.
    update();
}

void IsnadLinkLayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged && m_painted)
        update();
    QQuickItem::itemChange(change, value);
}

void IsnadLinkLayer::built()
{
    ++m_builds;
    // Painting may run on the render thread; the queued call emits the signal later, on the item's
    // own thread.
    QMetaObject::invokeMethod(this, &IsnadLinkLayer::geometryBuilt, Qt::QueuedConnection);
}

QRectF IsnadLinkLayer::areaInView() const
{
    // The nearest clip is the tree's viewport, which moves against the canvas only with
    // the view's transform; a clip further out may scroll without telling the layer.
    for (const QQuickItem *p = parentItem(); p; p = p->parentItem()) {
        // Brings the clip into this item's coordinates and cuts it to the item's bounds; the
        // result is empty when the item is out of view.
        if (p->clip())
            return boundingRect() & mapRectFromItem(p, p->boundingRect());
    }
    return boundingRect();
}

QSGNode *IsnadLinkLayer::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The software renderer does not draw custom geometry, so it gets a painted image. Each branch
    // casts the old node to the type it created itself, so the choice must not change while a node
    // lives.
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return updatePictureNode(old);
    return updateGeometryNode(old);
}

QSGNode *IsnadLinkLayer::updateGeometryNode(QSGNode *old)
{
    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        // With 32-bit indices a large tree may exceed the 65536 vertices that 16 bits can address.
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                         QSGGeometry::UnsignedIntType);
        // The mesh lists separate triangles, while a geometry's default mode is a strip.
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        // A new node is empty, so the shapes must be built even if nothing has changed since an
        // earlier node.
        m_dirty = true;
    }
    if (!m_dirty)
        return node;
    m_dirty = false;

    Mesh mesh;
    drawTree(*this, mesh);
    mesh.fill(node->geometry());
    // Tells the renderer that the vertices have changed; otherwise it may go on drawing the old
    // ones.
    node->markDirty(QSGNode::DirtyGeometry);
    built();
    return node;
}

QSGNode *IsnadLinkLayer::updatePictureNode(QSGNode *old)
{
    auto *node = static_cast<PictureNode *>(old);
    if (!node) {
        node = new PictureNode(window()->createImageNode());
        m_painted = true;
    }
    // The outlines are kept between paints, so a moved view is painted again from them without
    // another walk through the tree.
    if (m_dirty || !m_outlines) {
        m_dirty = false;
        m_outlines = std::make_unique<IsnadLinkOutlines>();
        drawTree(*this, *m_outlines);
        built();
    }

    // The picture has one pixel for each pixel it covers on screen. A picture of the
    // whole canvas is for a grab of the canvas at its own size.
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const QRectF area = m_wholeCanvas ? boundingRect() : areaInView();
    // The on-screen width of one item unit in device pixels: a zoom of 1.5 at a pixel ratio of 2
    // gives 3.
    const qreal pixelsPerUnit =
        m_wholeCanvas ? dpr : mapRectToScene(QRectF(0, 0, 1, 1)).width() * dpr;
    if (node->texture && node->outlines == m_builds && node->area == area &&
        node->pixelsPerUnit == pixelsPerUnit)
        return node;

    // An empty area still gets one transparent pixel, since a texture needs an image with a size.
    const QSize size = (area.size() * pixelsPerUnit).toSize().expandedTo(QSize(1, 1));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (!area.isEmpty()) {
        QPainter painter(&picture);
        // Scales by the rounded size, so that the area fills the picture to its edges: 100.4 units
        // at one pixel each are squeezed into 100 pixels. The translation comes after it and is
        // therefore in item units.
        painter.scale(size.width() / area.width(), size.height() / area.height());
        painter.translate(-area.topLeft());
        // One pixel expressed in item units: at 0.5 pixels per unit, lines are at least 2 units
        // wide.
        m_outlines->paint(painter, area, 1 / pixelsPerUnit);
    }
    // A picture of the part in view matches the screen pixel for pixel and needs no smoothing; one
    // of the whole canvas may be shown at another scale.
    node->image->setFiltering(m_wholeCanvas ? QSGTexture::Linear : QSGTexture::Nearest);
    node->show(window()->createTextureFromImage(picture), area);
    node->area = area;
    node->pixelsPerUnit = pixelsPerUnit;
    node->outlines = m_builds;
    return node;
}
