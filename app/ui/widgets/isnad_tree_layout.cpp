/*
 * Turns the relative node positions of a tree into canvas geometry, and finds the links that a
 * node's routes use. The canvas is sized first, because the centres are scaled to it; cards and
 * links are then both placed from those centres. The route search reads only the finished links
 * and centres, so it can be repeated for other nodes without a new layout.
 */
#include "isnad_tree_layout.h"

#include <algorithm>
#include <utility>

IsnadTreeLayout IsnadTreeLayout::compute(const IsnadTree &tree)
{
    IsnadTreeLayout out;
    for (const IsnadTreeNode &node : tree.nodes)
        ++out.levelCounts[node.l];
    for (const int count : std::as_const(out.levelCounts))
        out.widestLevel = std::max(out.widestLevel, count);
    // Three nodes on the widest level give 215 * 3 + 160 = 805; two give 590, so the minimum of
    // 680 applies.
    out.width = std::max(kMinWidth, kLevelWidth * out.widestLevel + 160);
    out.height = std::max(kMinHeight, kLevelHeight * qreal(tree.maxDepth + 1));

    out.cards.reserve(tree.nodes.size());
    for (const IsnadTreeNode &node : tree.nodes)
        out.centres.insert(
            node.id, QPointF(node.x * (out.width - 230) + 115, node.y * (out.height - 132) + 66));
    // Cards sharing an id are all drawn at that id's last centre.
    for (const IsnadTreeNode &node : tree.nodes) {
        const QPointF c = out.centres.value(node.id);
        out.cards.append(
            QRectF(c.x() - kCardWidth / 2, c.y() - kHalfCardHeight, kCardWidth, kCardHeight));
    }

    for (int i = 0; i < tree.edges.size(); ++i) {
        const IsnadTreeEdge &edge = tree.edges.at(i);
        const auto f = out.centres.constFind(edge.f);
        const auto t = out.centres.constFind(edge.t);
        // Skipping an edge makes positions in `links` differ from those in the tree's edges, which
        // is why each link stores its edge index.
        if (f == out.centres.constEnd() || t == out.centres.constEnd())
            continue;
        const qreal fx = f->x(), fy = f->y(), tx = t->x(), ty = t->y();
        const qreal m = (fy + ty) / 2;
        Link link;
        link.edge = i;
        link.from = edge.f;
        link.to = edge.t;
        link.start = QPointF(fx, fy + kHalfCardHeight);
        link.control1 = QPointF(fx, m);
        link.control2 = QPointF(tx, m);
        link.tip = QPointF(tx, ty - kHalfCardHeight);
        // With centres at y 66 and 198 the tip is at 161, the curve stops at 157 and the arrow's
        // base is at 154, so the line ends inside the arrowhead.
        link.end = link.tip - QPointF(0, kCurveShortfall);
        link.baseLeft = link.tip + QPointF(-kArrowHalfBase, -kArrowLength);
        link.baseRight = link.tip + QPointF(kArrowHalfBase, -kArrowLength);
        link.labelCentre = QPointF((fx + tx) / 2, m);
        link.label = edge.r;
        out.links.append(std::move(link));
    }
    return out;
}

QSet<int> IsnadTreeLayout::routeLinks(const QString &nodeId) const
{
    QSet<int> result;
    if (!centres.contains(nodeId))
        return result;
    QHash<QString, QList<int>> outgoing, incoming;
    for (int i = 0; i < links.size(); ++i) {
        outgoing[links.at(i).from].append(i);
        incoming[links.at(i).to].append(i);
    }
    // Walk up to the roots and down to the leaves; every link met lies on a route
    // through the node. The visited sets keep a malformed cycle from looping.
    auto walk = [&](const QHash<QString, QList<int>> &adjacent, bool down) {
        QSet<QString> seen{nodeId};
        QList<QString> pending{nodeId};
        while (!pending.isEmpty()) {
            const QString n = pending.takeLast();
            for (const int i : adjacent.value(n)) {
                result.insert(i);
                const QString next = down ? links.at(i).to : links.at(i).from;
                if (!seen.contains(next)) {
                    seen.insert(next);
                    pending.append(next);
                }
            }
        }
    };
    // Each walk keeps one direction, so links to a parent's other children stay out.
    walk(outgoing, true);
    walk(incoming, false);
    return result;
}
