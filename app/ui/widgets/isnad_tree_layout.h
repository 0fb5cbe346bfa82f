#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

// Where everything of an isnad tree is drawn on its canvas: the canvas size, one card
// per node and one link per edge whose two ends exist. Linear in nodes and edges.
class APP_EXPORT IsnadTreeLayout
{
public:
    static constexpr qreal kCardWidth = 178;
    static constexpr qreal kCardHeight = 74;
    static constexpr qreal kHalfCardHeight = kCardHeight / 2;
    static constexpr qreal kLevelWidth = 215;
    static constexpr qreal kLevelHeight = 132;
    static constexpr qreal kMinWidth = 680;
    static constexpr qreal kMinHeight = 540;
    static constexpr qreal kArrowLength = 7;
    static constexpr qreal kArrowHalfBase = 4.5;
    static constexpr qreal kCurveShortfall = 4;

    struct Link
    {
        int edge = 0; // index into the tree's edges
        QString from;
        QString to;
        QPointF start; // bottom middle of the upper card
        QPointF control1;
        QPointF control2;
        QPointF end; // just short of the arrow's tip
        QPointF tip; // top middle of the lower card
        QPointF baseLeft;
        QPointF baseRight;
        QPointF labelCentre;
        QString label;
    };

    static IsnadTreeLayout compute(const IsnadTree &tree);

    // Level → number of nodes on it.
    QHash<qint64, int> levelCounts;
    int widestLevel = 1;
    qreal width = kMinWidth;
    qreal height = kMinHeight;
    // Node id → card centre; a repeated id keeps its last node's centre.
    QHash<QString, QPointF> centres;
    // One card per node, in the tree's node order.
    QList<QRectF> cards;
    QList<Link> links;

    // The links on the routes that pass through a node: those leading to it and those
    // leading on from it. Indices into `links`.
    QSet<int> routeLinks(const QString &nodeId) const;
};
