#pragma once

#include "app_export.h"
#include "ui/widgets/isnad_tree_view_state.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The links of an isnad tree (curves and arrowheads) as one scene-graph geometry in
// canvas coordinates. The geometry is rebuilt only when the tree, the highlighted node
// or the colours change; panning and zooming move the canvas's transform alone.
class APP_EXPORT IsnadLinkLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IsnadTreeViewState *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor strongColor READ strongColor WRITE setStrongColor NOTIFY colorsChanged)
    Q_PROPERTY(int geometryBuilds READ geometryBuilds NOTIFY geometryBuilt)

public:
    static constexpr qreal kLinkWidth = 1.7;
    static constexpr qreal kStrongWidth = 2.6;
    static constexpr qreal kFadedAlpha = 0.28;

    explicit IsnadLinkLayer(QQuickItem *parent = nullptr);

    IsnadTreeViewState *view() const { return m_view; }
    void setView(IsnadTreeViewState *view);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor strongColor() const { return m_strongColor; }
    void setStrongColor(const QColor &color);
    // How often the geometry was built: a pan or a zoom must not add to it.
    int geometryBuilds() const { return m_builds; }

signals:
    void viewChanged();
    void colorsChanged();
    void geometryBuilt();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void invalidate();

    QPointer<IsnadTreeViewState> m_view;
    QColor m_color = Qt::gray;
    QColor m_strongColor = Qt::darkGreen;
    bool m_dirty = true;
    int m_builds = 0;
};
