#pragma once

#include "app_export.h"
#include "ui/widgets/isnad_tree_view_state.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class IsnadLinkOutlines;

// What an isnad tree draws without text, as one scene-graph geometry in canvas
// coordinates: the links (curves and arrowheads), the boxes under their labels and the
// cards (shadow, face, tier border). The texts and the focusable parts of the cards are
// items above it. The geometry is rebuilt only when the tree, the highlighted or hovered
// node or the colours change; panning and zooming move the canvas's transform alone.
//
// Qt Quick's software renderer draws no custom geometry: there the same shapes are kept
// as outlines and painted into a picture of the part of the canvas in view, at the
// pixels it covers on screen. A pan or a zoom paints that picture again from the kept
// outlines; it does not rebuild them.
class APP_EXPORT IsnadLinkLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IsnadTreeViewState *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor strongColor READ strongColor WRITE setStrongColor NOTIFY colorsChanged)
    // The cards' faces and the label boxes.
    Q_PROPERTY(QColor cardColor READ cardColor WRITE setCardColor NOTIFY colorsChanged)
    // The font of the link labels, which sizes their boxes.
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelFontChanged)
    // The card under the pointer: a card that opens something is tinted then.
    Q_PROPERTY(QString hoveredNode READ hoveredNode WRITE setHoveredNode NOTIFY hoveredNodeChanged)
    Q_PROPERTY(int geometryBuilds READ geometryBuilds NOTIFY geometryBuilt)
    // While set, the whole canvas is drawn and not only the part in view: for a picture
    // of the tree taken from the scene.
    Q_PROPERTY(bool wholeCanvas READ wholeCanvas WRITE setWholeCanvas NOTIFY wholeCanvasChanged)

public:
    static constexpr qreal kLinkWidth = 1.7;
    static constexpr qreal kStrongWidth = 2.6;
    static constexpr qreal kFadedAlpha = 0.28;
    static constexpr qreal kCardRadius = 12;
    static constexpr qreal kLabelRadius = 6;

    explicit IsnadLinkLayer(QQuickItem *parent = nullptr);
    ~IsnadLinkLayer() override;

    IsnadTreeViewState *view() const { return m_view; }
    void setView(IsnadTreeViewState *view);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor strongColor() const { return m_strongColor; }
    void setStrongColor(const QColor &color);
    QColor cardColor() const { return m_cardColor; }
    void setCardColor(const QColor &color);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);
    QString hoveredNode() const { return m_hovered; }
    void setHoveredNode(const QString &nodeId);
    // The box drawn under a link label of this text, centred on the label's centre.
    QSizeF labelBoxSize(const QString &text) const;
    // How often the geometry was built: a pan or a zoom must not add to it.
    int geometryBuilds() const { return m_builds; }
    bool wholeCanvas() const { return m_wholeCanvas; }
    void setWholeCanvas(bool whole);

signals:
    void viewChanged();
    void colorsChanged();
    void labelFontChanged();
    void hoveredNodeChanged();
    void geometryBuilt();
    void wholeCanvasChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void invalidate();
    void built();
    QSGNode *updateGeometryNode(QSGNode *old);
    QSGNode *updatePictureNode(QSGNode *old);
    // The part of the layer its viewport shows, in its own coordinates.
    QRectF areaInView() const;

    QPointer<IsnadTreeViewState> m_view;
    QColor m_color = Qt::gray;
    QColor m_strongColor = Qt::darkGreen;
    QColor m_cardColor = Qt::white;
    QFont m_labelFont;
    QString m_hovered;
    bool m_dirty = true;
    int m_builds = 0;
    bool m_wholeCanvas = false;
    // Set once the software renderer draws the layer: a move of the view repaints it then.
    bool m_painted = false;
    std::unique_ptr<IsnadLinkOutlines> m_outlines;
};
