#pragma once

#include "app_export.h"
#include "data/models.h"
#include "ui/widgets/isnad_tree_layout.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

// The cards of a tree as rows, in node order, made in steps so that the first frame
// carries only what it shows: the cards in view at once, then a batch of the others
// per frame (`showMore`), and at once whatever a pan or a zoom brings into view.
class APP_EXPORT IsnadCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tree view state owns its cards.")
    Q_PROPERTY(bool complete READ isComplete NOTIFY completeChanged)

public:
    enum Role {
        NodeIdRole = Qt::UserRole + 1,
        NarratorIdRole,
        LabelRole,
        TierLabelRole,
        TierColorRole,
        LeftRole,
        TopRole,
        TappableRole,
        AccessibleNameRole,
    };
    struct Entry
    {
        QString nodeId;
        QVariant narratorId;
        QString label;
        QString tierLabel;
        QColor tierColor;
        QRectF rect;
        bool tappable = false;
        QString accessibleName;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new tree: no card is made yet.
    void reset(QList<Entry> entries);
    // Makes every card that meets a canvas rectangle.
    void showIn(const QRectF &area);
    // Makes up to `count` more cards, the first in node order not made yet.
    Q_INVOKABLE void showMore(int count);
    Q_INVOKABLE void showAll() { showMore(int(m_entries.size())); }
    bool isComplete() const { return m_rows.size() == m_entries.size(); }

signals:
    void completeChanged();

private:
    void show(int entry);

    QList<Entry> m_entries;
    QList<int> m_rows; // entries made, ascending
    std::vector<bool> m_made;
};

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
    Q_PROPERTY(IsnadCardModel *cardModel READ cardModel CONSTANT)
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

    // How a card is drawn, in the tree's node order.
    struct Card
    {
        QString nodeId;
        QRectF rect;
        QColor tierColor;
        qreal borderWidth = 1.4;
        bool tappable = false;
        std::optional<qint64> narratorId;
    };

    explicit IsnadTreeViewState(QObject *parent = nullptr);

    QVariant tree() const;
    void setTree(const QVariant &tree);
    void setTree(const IsnadTree &tree);
    const IsnadTreeLayout &layout() const { return m_layout; }
    qreal canvasWidth() const { return m_layout.width; }
    qreal canvasHeight() const { return m_layout.height; }
    QVariantList nodes() const { return m_nodes; }
    QVariantList labels() const { return m_labels; }
    const QList<Card> &cards() const { return m_cards; }
    IsnadCardModel *cardModel() { return &m_cardModel; }

    // The card at a canvas point, the topmost where cards overlap: its node id, or "".
    Q_INVOKABLE QString nodeAt(qreal x, qreal y) const;
    // The narrator a tap at a canvas point opens: the id of a card that opens a page,
    // or undefined.
    Q_INVOKABLE QVariant narratorAt(qreal x, qreal y) const;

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
    // Makes the cards the viewport shows, with a margin of about a card around it.
    void showCardsInView();

    std::optional<IsnadTree> m_tree;
    IsnadTreeLayout m_layout;
    QVariantList m_nodes;
    QList<Card> m_cards;
    IsnadCardModel m_cardModel;
    QVariantList m_labels;
    qreal m_scale = 1;
    qreal m_panX = 0;
    qreal m_panY = 0;
    qreal m_viewportWidth = 0;
    qreal m_viewportHeight = 0;
    QString m_highlighted;
    QSet<int> m_routeLinks;
};
