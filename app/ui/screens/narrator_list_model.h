/*
 * Declares a list model over narrator records held in memory, which C++ code replaces in one go
 * and QML reads through named roles.
 */
#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// Narrators for the sanad table: one row per NarratorRecord, with the cells as shown.
class APP_EXPORT NarratorListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        // Starts past Qt's own roles so that none of these collides with a built-in one; the
        // others count up from here.
        NarratorRole = Qt::UserRole + 1,
        DisplayNameRole,
        TabaqaRole,
        DeathRole,
        TierRole,
        TierLabelRole,
        TierColorRole,
        HadithCountRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_narrators.size()); }
    // Refers to the model's own list, so the next setNarrators changes what a kept reference
    // shows.
    const QList<NarratorRecord> &narrators() const { return m_narrators; }
    void setNarrators(QList<NarratorRecord> narrators);

signals:
    void countChanged();

private:
    QList<NarratorRecord> m_narrators;
};
