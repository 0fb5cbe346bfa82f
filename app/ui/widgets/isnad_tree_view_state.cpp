/*
 * Keeps what a view of an isnad tree needs: the layout, the card data derived from it, the
 * highlighted route, and the zoom and pan. Setting a tree rebuilds all derived data, then
 * announces it. A canvas point p appears in the viewport at p * scale + pan, and changes of that
 * transform pass through one setter whose signal also reveals the cards that came into view. The
 * card model starts empty after each reset and gains rows as cards are shown, so its row numbers
 * are not node indices.
 */
#include "isnad_tree_view_state.h"

#include <QColor>

#include <algorithm>

int IsnadCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant IsnadCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // A row holds an index into the entries, since rows exist only for cards already shown.
    const Entry &e = m_entries.at(m_rows.at(index.row()));
    switch (role) {
    case NodeIdRole: return e.nodeId;
    case NarratorIdRole: return e.narratorId;
    case LabelRole: return e.label;
    case TierLabelRole: return e.tierLabel;
    case TierColorRole: return e.tierColor;
    case LeftRole: return e.rect.x();
    case TopRole: return e.rect.y();
    case TappableRole: return e.tappable;
    case AccessibleNameRole: return e.accessibleName;
    default: return {};
    }
}

QHash<int, QByteArray> IsnadCardModel::roleNames() const
{
    return {{NodeIdRole, "nodeId"},
            {NarratorIdRole, "narratorId"},
            {LabelRole, "label"},
            {TierLabelRole, "tierLabel"},
            {TierColorRole, "tierColor"},
            {LeftRole, "cardLeft"},
            {TopRole, "cardTop"},
            {TappableRole, "tappable"},
            {AccessibleNameRole, "accessibleName"}};
}

void IsnadCardModel::reset(QList<Entry> entries)
{
    // Read before the entries are replaced, so that the signal goes out only if completeness
    // really changed.
    const bool wasComplete = isComplete();
    beginResetModel();
    m_entries = std::move(entries);
    m_rows.clear();
    m_made.assign(size_t(m_entries.size()), false);
    endResetModel();
    if (wasComplete != isComplete())
        emit completeChanged();
}

void IsnadCardModel::show(int entry)
{
    if (m_made[size_t(entry)])
        return;
    // The rows stay sorted by entry index, whatever order cards are revealed in. With rows 0, 2,
    // 5, showing entry 3 inserts it at row 2.
    const int row = int(std::lower_bound(m_rows.cbegin(), m_rows.cend(), entry) - m_rows.cbegin());
    beginInsertRows({}, row, row);
    m_rows.insert(row, entry);
    m_made[size_t(entry)] = true;
    endInsertRows();
    if (isComplete())
        emit completeChanged();
}

void IsnadCardModel::showIn(const QRectF &area)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_made[size_t(i)] && m_entries.at(i).rect.intersects(area))
            show(i);
    }
}

void IsnadCardModel::showMore(int count)
{
    for (int i = 0; i < m_entries.size() && count > 0; ++i) {
        // Only newly shown cards use up the count; those already made are passed over, so repeated
        // calls work through the remaining entries in order.
        if (!m_made[size_t(i)]) {
            show(i);
            --count;
        }
    }
}

IsnadTreeViewState::IsnadTreeViewState(QObject *parent)
    : QObject(parent)
{
    connect(this, &IsnadTreeViewState::viewportChanged, this, &IsnadTreeViewState::showCardsInView);
    connect(this, &IsnadTreeViewState::transformChanged, this,
            &IsnadTreeViewState::showCardsInView);
}

void IsnadTreeViewState::showCardsInView()
{
    if (m_cardModel.isComplete() || m_viewportWidth <= 0 || m_viewportHeight <= 0)
        return;
    // The viewport is mapped back to canvas coordinates by undoing the pan and then the scale. At
    // scale 2 with panX -400, a viewport 800 wide covers canvas x 200 to 600.
    const QRectF area(-m_panX / m_scale, -m_panY / m_scale, m_viewportWidth / m_scale,
                      m_viewportHeight / m_scale);
    // A margin of one card on every side creates cards shortly before they scroll into view.
    m_cardModel.showIn(area.adjusted(-IsnadTreeLayout::kCardWidth, -IsnadTreeLayout::kCardHeight,
                                     IsnadTreeLayout::kCardWidth, IsnadTreeLayout::kCardHeight));
}

QVariant IsnadTreeViewState::tree() const
{
    return m_tree ? QVariant::fromValue(*m_tree) : QVariant();
}

void IsnadTreeViewState::setTree(const QVariant &tree)
{
    // A value that cannot become a tree is ignored, and the current tree stays.
    if (tree.canConvert<IsnadTree>())
        setTree(tree.value<IsnadTree>());
}

void IsnadTreeViewState::setTree(const IsnadTree &tree)
{
    // The reader's zoom and pan stay while the same hadith is shown again.
    const bool sameHadith = m_tree && m_tree->hadithId == tree.hadithId;
    m_tree = tree;
    m_layout = IsnadTreeLayout::compute(tree);
    // The route holds indices into the previous layout's links, so it must not outlive that
    // layout.
    m_highlighted.clear();
    m_routeLinks.clear();

    m_nodes.clear();
    m_cards.clear();
    QList<IsnadCardModel::Entry> entries;
    for (int i = 0; i < tree.nodes.size(); ++i) {
        const IsnadTreeNode &node = tree.nodes.at(i);
        const bool edgeTier =
            node.t == QLatin1String("prophet") || node.t == QLatin1String("compiler");
        const Card card{node.id,
                        m_layout.cards.at(i),
                        gradeTierColor(node.t),
                        edgeTier ? 2.0 : 1.4,
                        node.nid.has_value(),
                        node.nid};
        m_cards.append(card);
        const QString tierLabel = gradeTierLabelAr(node.t);
        const QString accessibleName =
            node.lbl.isEmpty() ? tierLabel : node.lbl + QStringLiteral("، ") + tierLabel;
        entries.append({node.id, node.nidVariant(), node.lbl, tierLabel, card.tierColor, card.rect,
                        card.tappable, accessibleName});
        m_nodes.append(QVariantMap{
            {QStringLiteral("nodeId"), node.id},
            {QStringLiteral("nid"), node.nidVariant()},
            {QStringLiteral("label"), node.lbl},
            {QStringLiteral("tier"), node.t},
            {QStringLiteral("tierLabel"), tierLabel},
            {QStringLiteral("tierColor"), QVariant::fromValue(card.tierColor)},
            {QStringLiteral("left"), card.rect.x()},
            {QStringLiteral("top"), card.rect.y()},
            {QStringLiteral("tappable"), card.tappable},
            {QStringLiteral("borderWidth"), card.borderWidth},
            {QStringLiteral("accessibleName"), accessibleName},
        });
    }
    m_labels.clear();
    for (const IsnadTreeLayout::Link &link : std::as_const(m_layout.links)) {
        // Unlabelled links get no entry, so a position in the labels is not a link index.
        if (link.label.isEmpty())
            continue;
        m_labels.append(QVariantMap{{QStringLiteral("text"), link.label},
                                    {QStringLiteral("x"), link.labelCentre.x()},
                                    {QStringLiteral("y"), link.labelCentre.y()}});
    }
    // The model is reset before the signals below, so their listeners already find the new cards,
    // labels and layout.
    m_cardModel.reset(std::move(entries));
    emit layoutChanged();
    emit highlightChanged();
    if (!sameHadith)
        resetZoom();
    // Needed even after resetZoom: if the transform was already at its defaults, or the hadith is
    // the same, no signal has revealed the new cards.
    showCardsInView();
}

QString IsnadTreeViewState::nodeAt(qreal x, qreal y) const
{
    // Searched from the back, so where cards overlap the later node wins.
    for (auto it = m_cards.crbegin(); it != m_cards.crend(); ++it) {
        if (it->rect.contains(x, y))
            return it->nodeId;
    }
    return {};
}

QVariant IsnadTreeViewState::narratorAt(qreal x, qreal y) const
{
    for (auto it = m_cards.crbegin(); it != m_cards.crend(); ++it) {
        // The first card hit decides: if it has no narrator the result is an invalid QVariant,
        // even when another card lies beneath it.
        if (it->rect.contains(x, y))
            return it->narratorId ? QVariant(*it->narratorId) : QVariant();
    }
    return {};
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
    // The ratio comes from the clamped scale, so at a zoom limit it is 1 and the pan stays put.
    // Scaling the pan by it keeps the canvas point at the viewport's top left corner fixed.
    const qreal k = target / m_scale;
    setTransform(target, m_panX * k, m_panY * k);
}

void IsnadTreeViewState::zoomAt(qreal factor, qreal viewportX, qreal viewportY)
{
    const qreal target = std::clamp(factor * m_scale, kMinScale, kMaxScale);
    const qreal k = target / m_scale;
    // Keeps the canvas point under the given viewport position in place. Going from scale 1, pan 0
    // to scale 2 at x 100 gives pan -100, and canvas x 100 is still drawn at 2 * 100 - 100 = 100.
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
    // The bounds come out reversed when the scaled canvas with its margins is smaller than the
    // viewport; std::clamp needs them in order.
    if (lo > hi)
        std::swap(lo, hi);
    // With a range of -200 to 50 and a current pan of 120, a proposed 150 is held at 120 while 80
    // is accepted.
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
        // The shift back is limited so that the start never passes the padding. In a viewport of
        // 400, an item from 100 to 500 overflows by 116 but moves only 84, leaving its start at
        // 16.
        if (b > viewport - pad)
            return pan - std::min(b - (viewport - pad), a - pad);
        return pan;
    };
    // Each axis is shifted on its own, without the limits of clampPan. If the area is already
    // visible both pans are unchanged and no signal is sent.
    setTransform(m_scale, shift(m_panX, x, width, m_viewportWidth),
                 shift(m_panY, y, height, m_viewportHeight));
}
