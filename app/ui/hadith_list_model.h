#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// A list of hadiths for a ListView: one row per HadithRecord.
class APP_EXPORT HadithListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // ParticleMatchRole: the row was found only with particles attached to the
    // words ("والكلمة" for "الكلمة"), so its highlight looks for them too.
    enum Roles { HadithRole = Qt::UserRole + 1, ParticleMatchRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_hadiths.size()); }
    const QList<HadithRecord> &hadiths() const { return m_hadiths; }
    // Rows from `particleFrom` on are particle matches. The same hadiths in the same
    // order update their rows in place; any other list resets the model.
    void setHadiths(QList<HadithRecord> hadiths, qsizetype particleFrom = -1);
    qsizetype particleFrom() const { return m_particleFrom; }
    void append(const QList<HadithRecord> &more);

signals:
    void countChanged();

private:
    QList<HadithRecord> m_hadiths;
    qsizetype m_particleFrom = 0;
};
