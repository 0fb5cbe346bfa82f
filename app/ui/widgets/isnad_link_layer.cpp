#include "isnad_link_layer.h"

#include "ui/widgets/isnad_tree_view_state.h"

#include <QLineF>
#include <QMetaObject>
#include <QSGGeometryNode>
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
    static constexpr float kFringe = 1.0f;

    void stroke(const std::vector<QPointF> &points, qreal width, const QColor &color)
    {
        const float core = std::max(0.0f, float(width) / 2 - kFringe / 2);
        const float outer = core + kFringe;
        const auto n = points.size();
        const quint32 base = quint32(m_vertices.size());
        for (size_t i = 0; i < n; ++i) {
            // The normal at a point averages those of its two segments.
            const QPointF a = points[i == 0 ? 0 : i - 1];
            const QPointF b = points[i + 1 == n ? n - 1 : i + 1];
            QPointF d = b - a;
            const qreal len = std::hypot(d.x(), d.y());
            d = len > 0 ? d / len : QPointF(1, 0);
            const QPointF normal(-d.y(), d.x());
            const QPointF p = points[i];
            add(p + normal * outer, color, 0);
            add(p + normal * core, color, 1);
            add(p - normal * core, color, 1);
            add(p - normal * outer, color, 0);
        }
        for (quint32 i = 0; i + 1 < n; ++i) {
            const quint32 s = base + i * 4;
            for (quint32 lane = 0; lane < 3; ++lane)
                quad(s + lane, s + lane + 1, s + 4 + lane + 1, s + 4 + lane);
        }
    }

    void triangle(QPointF a, QPointF b, QPointF c, const QColor &color)
    {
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
        v.set(float(p.x()), float(p.y()), uchar(c.redF() * a * 255), uchar(c.greenF() * a * 255),
              uchar(c.blueF() * a * 255), uchar(a * 255));
        m_vertices.push_back(v);
    }
    void quad(quint32 a, quint32 b, quint32 c, quint32 d)
    {
        m_indices.insert(m_indices.end(), {a, b, c, a, c, d});
    }

    std::vector<QSGGeometry::ColoredPoint2D> m_vertices;
    std::vector<quint32> m_indices;
};

std::vector<QPointF> flatten(const IsnadTreeLayout::Link &link)
{
    // Enough segments that a long curve stays smooth at the largest zoom.
    const qreal span = QLineF(link.start, link.end).length();
    const int steps = std::clamp(int(span / 8), 8, 48);
    std::vector<QPointF> points;
    points.reserve(size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps, u = 1 - t;
        points.push_back(u * u * u * link.start + 3 * u * u * t * link.control1 +
                         3 * u * t * t * link.control2 + t * t * t * link.end);
    }
    return points;
}

} // namespace

IsnadLinkLayer::IsnadLinkLayer(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void IsnadLinkLayer::setView(IsnadTreeViewState *view)
{
    if (m_view == view)
        return;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (m_view) {
        connect(m_view, &IsnadTreeViewState::layoutChanged, this, &IsnadLinkLayer::invalidate);
        connect(m_view, &IsnadTreeViewState::highlightChanged, this, &IsnadLinkLayer::invalidate);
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

void IsnadLinkLayer::invalidate()
{
    m_dirty = true;
    update();
}

QSGNode *IsnadLinkLayer::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                         QSGGeometry::UnsignedIntType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        m_dirty = true;
    }
    if (!m_dirty)
        return node;
    m_dirty = false;

    Mesh mesh;
    if (m_view) {
        const IsnadTreeLayout &layout = m_view->layout();
        const bool highlighting = !m_view->highlightedNode().isEmpty();
        QColor faded = m_color;
        faded.setAlphaF(m_color.alphaF() * kFadedAlpha);
        // Faded links first, so the followed routes lie over them.
        for (const bool strongPass : {false, true}) {
            for (int i = 0; i < layout.links.size(); ++i) {
                const bool strong = highlighting && m_view->linkOnRoute(i);
                if (strong != strongPass)
                    continue;
                const IsnadTreeLayout::Link &link = layout.links.at(i);
                const QColor c = strong ? m_strongColor : highlighting ? faded : m_color;
                mesh.stroke(flatten(link), strong ? kStrongWidth : kLinkWidth, c);
                mesh.triangle(link.tip, link.baseLeft, link.baseRight, c);
            }
        }
    }
    mesh.fill(node->geometry());
    node->markDirty(QSGNode::DirtyGeometry);
    ++m_builds;
    QMetaObject::invokeMethod(this, &IsnadLinkLayer::geometryBuilt, Qt::QueuedConnection);
    return node;
}
