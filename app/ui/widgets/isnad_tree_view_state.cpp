#include "isnad_tree_view_state.h"

#include <QColor>

#include <algorithm>

QVariant IsnadTreeViewState::tree() const
{
    return m_tree ? QVariant::fromValue(*m_tree) : QVariant();
}

void IsnadTreeViewState::setTree(const QVariant &tree)
{
    if (tree.canConvert<IsnadTree>())
        setTree(tree.value<IsnadTree>());
}

void IsnadTreeViewState::setTree(const IsnadTree &tree)
{
    // The reader's zoom and pan stay while the same hadith is shown again.
    const bool sameHadith = m_tree && m_tree->hadithId == tree.hadithId;
    m_tree = tree;
    m_layout = IsnadTreeLayout::compute(tree);
    m_highlighted.clear();
    m_routeLinks.clear();

    m_nodes.clear();
    for (int i = 0; i < tree.nodes.size(); ++i) {
        const IsnadTreeNode &node = tree.nodes.at(i);
        const QRectF card = m_layout.cards.at(i);
        const bool edgeTier =
            node.t == QLatin1String("prophet") || node.t == QLatin1String("compiler");
        const QString tierLabel = gradeTierLabelAr(node.t);
        m_nodes.append(QVariantMap{
            {QStringLiteral("nodeId"), node.id},
            {QStringLiteral("nid"), node.nidVariant()},
            {QStringLiteral("label"), node.lbl},
            {QStringLiteral("tier"), node.t},
            {QStringLiteral("tierLabel"), tierLabel},
            {QStringLiteral("tierColor"), QVariant::fromValue(gradeTierColor(node.t))},
            {QStringLiteral("left"), card.x()},
            {QStringLiteral("top"), card.y()},
            {QStringLiteral("tappable"), node.nid.has_value()},
            {QStringLiteral("borderWidth"), edgeTier ? 2.0 : 1.4},
            {QStringLiteral("accessibleName"),
             node.lbl.isEmpty() ? tierLabel : node.lbl + QStringLiteral("، ") + tierLabel},
        });
    }
    m_labels.clear();
    for (const IsnadTreeLayout::Link &link : std::as_const(m_layout.links)) {
        if (link.label.isEmpty())
            continue;
        m_labels.append(QVariantMap{{QStringLiteral("text"), link.label},
                                    {QStringLiteral("x"), link.labelCentre.x()},
                                    {QStringLiteral("y"), link.labelCentre.y()}});
    }
    emit layoutChanged();
    emit highlightChanged();
    if (!sameHadith)
        resetZoom();
}

void IsnadTreeViewState::setHighlightedNode(const QString &nodeId)
{
    if (m_highlighted == nodeId)
        return;
    m_highlighted = nodeId;
    m_routeLinks = nodeId.isEmpty() ? QSet<int>() : m_layout.routeLinks(nodeId);
    emit highlightChanged();
}

void IsnadTreeViewState::setTransform(qreal scale, qreal panX, qreal panY)
{
    if (scale == m_scale && panX == m_panX && panY == m_panY)
        return;
    m_scale = scale;
    m_panX = panX;
    m_panY = panY;
    emit transformChanged();
}

void IsnadTreeViewState::zoomBy(qreal factor)
{
    const qreal target = std::clamp(factor * m_scale, kMinScale, kMaxScale);
    const qreal k = target / m_scale;
    setTransform(target, m_panX * k, m_panY * k);
}

void IsnadTreeViewState::zoomAt(qreal factor, qreal viewportX, qreal viewportY)
{
    const qreal target = std::clamp(factor * m_scale, kMinScale, kMaxScale);
    const qreal k = target / m_scale;
    setTransform(target, viewportX + k * (m_panX - viewportX),
                 viewportY + k * (m_panY - viewportY));
}

qreal IsnadTreeViewState::clampPan(qreal current, qreal proposed, qreal viewport,
                                   qreal extent) const
{
    // The canvas with its margin must cover the viewport, or, when it is smaller, stay
    // inside it. A pan that starts outside that range may only move back toward it.
    qreal lo = viewport - (extent + kBoundaryMargin) * m_scale;
    qreal hi = kBoundaryMargin * m_scale;
    if (lo > hi)
        std::swap(lo, hi);
    return std::clamp(proposed, std::min(lo, current), std::max(hi, current));
}

void IsnadTreeViewState::panBy(qreal dx, qreal dy)
{
    setTransform(m_scale, clampPan(m_panX, m_panX + dx, m_viewportWidth, m_layout.width),
                 clampPan(m_panY, m_panY + dy, m_viewportHeight, m_layout.height));
}

void IsnadTreeViewState::resetZoom()
{
    setTransform(1, 0, 0);
}

void IsnadTreeViewState::ensureVisible(qreal x, qreal y, qreal width, qreal height)
{
    constexpr qreal pad = 16;
    auto shift = [&](qreal pan, qreal start, qreal length, qreal viewport) {
        const qreal a = start * m_scale + pan;
        const qreal b = (start + length) * m_scale + pan;
        if (a < pad)
            return pan + (pad - a);
        if (b > viewport - pad)
            return pan - std::min(b - (viewport - pad), a - pad);
        return pan;
    };
    setTransform(m_scale, shift(m_panX, x, width, m_viewportWidth),
                 shift(m_panY, y, height, m_viewportHeight));
}
