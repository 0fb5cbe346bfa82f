#pragma once

#include "app_export.h"
#include "data/models.h"
#include "ui/widgets/isnad_tree_layout.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The isnad tree view's logic: the laid-out canvas of one tree, and the view
// transformation (a scale and a pan of the canvas inside its viewport). Panning and
// zooming change only the transformation, never the layout.
class APP_EXPORT IsnadTreeViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant tree READ tree WRITE setTree NOTIFY layoutChanged)
    Q_PROPERTY(qreal canvasWidth READ canvasWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal canvasHeight READ canvasHeight NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList labels READ labels NOTIFY layoutChanged)
    Q_PROPERTY(qreal scale READ scale NOTIFY transformChanged)
    Q_PROPERTY(qreal panX READ panX NOTIFY transformChanged)
    Q_PROPERTY(qreal panY READ panY NOTIFY transformChanged)
    Q_PROPERTY(qreal viewportWidth MEMBER m_viewportWidth NOTIFY viewportChanged)
    Q_PROPERTY(qreal viewportHeight MEMBER m_viewportHeight NOTIFY viewportChanged)
    Q_PROPERTY(QString highlightedNode READ highlightedNode WRITE setHighlightedNode NOTIFY
                   highlightChanged)

public:
    static constexpr qreal kMinScale = 0.35;
    static constexpr qreal kMaxScale = 2.5;
    static constexpr qreal kZoomInFactor = 1.18;
    static constexpr qreal kZoomOutFactor = 0.85;
    static constexpr qreal kBoundaryMargin = 140;

    using QObject::QObject;

    QVariant tree() const;
    void setTree(const QVariant &tree);
    void setTree(const IsnadTree &tree);
    const IsnadTreeLayout &layout() const { return m_layout; }
    qreal canvasWidth() const { return m_layout.width; }
    qreal canvasHeight() const { return m_layout.height; }
    QVariantList nodes() const { return m_nodes; }
    QVariantList labels() const { return m_labels; }

    qreal scale() const { return m_scale; }
    qreal panX() const { return m_panX; }
    qreal panY() const { return m_panY; }

    QString highlightedNode() const { return m_highlighted; }
    void setHighlightedNode(const QString &nodeId);
    // Whether a link lies on a route through the highlighted node (all do when none is).
    bool linkOnRoute(int link) const { return m_routeLinks.contains(link); }

    // Scales about the viewport's top-left corner, keeping the scale within its range.
    Q_INVOKABLE void zoomBy(qreal factor);
    // Scales about a point of the viewport (the wheel's or the pinch's centre).
    Q_INVOKABLE void zoomAt(qreal factor, qreal viewportX, qreal viewportY);
    // Drags the canvas; it may be pulled up to the boundary margin beyond its edges.
    Q_INVOKABLE void panBy(qreal dx, qreal dy);
    Q_INVOKABLE void resetZoom();
    // Pans the least needed to bring a canvas rectangle into the viewport.
    Q_INVOKABLE void ensureVisible(qreal x, qreal y, qreal width, qreal height);

signals:
    void layoutChanged();
    void transformChanged();
    void viewportChanged();
    void highlightChanged();

private:
    void setTransform(qreal scale, qreal panX, qreal panY);
    qreal clampPan(qreal current, qreal proposed, qreal viewport, qreal extent) const;

    std::optional<IsnadTree> m_tree;
    IsnadTreeLayout m_layout;
    QVariantList m_nodes;
    QVariantList m_labels;
    qreal m_scale = 1;
    qreal m_panX = 0;
    qreal m_panY = 0;
    qreal m_viewportWidth = 0;
    qreal m_viewportHeight = 0;
    QString m_highlighted;
    QSet<int> m_routeLinks;
};
