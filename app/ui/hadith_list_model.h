#pragma once

#include "app_export.h"
#include "data/models.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

// A list of hadiths for a ListView: one row per HadithRecord, with what a card shows by.
class APP_EXPORT HadithListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The screen's sanad switch; ShowSanadRole follows it.
    Q_PROPERTY(bool sanadOn READ sanadOn WRITE setSanadOn NOTIFY sanadOnChanged)

public:
    // ParticleMatchRole: the row was found only with particles attached to the
    // words ("والكلمة" for "الكلمة"), so its highlight looks for them too.
    // HasTreeRole: an isnad tree can be opened (a Riyad hadith shows its Sahih source's).
    // ShowSanadRole: the chain is shown, by the switch, or always when it is the whole
    // text (a riwaya given by its chain alone, "بهذا الإسناد مثله").
    enum Roles {
        HadithRole = Qt::UserRole + 1,
        ParticleMatchRole,
        HasTreeRole,
        ShowSanadRole,
        CollectionColorRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_hadiths.size()); }
    bool sanadOn() const { return m_sanadOn; }
    void setSanadOn(bool on);
    static bool hasTree(const HadithRecord &h);
    bool showSanad(const HadithRecord &h) const;
    // The collection's own colour, for its badge.
    static QColor collectionColor(qint64 collectionId);
    const QList<HadithRecord> &hadiths() const { return m_hadiths; }
    // Rows from `particleFrom` on are particle matches. The same hadiths in the same
    // order update their rows in place; any other list resets the model.
    void setHadiths(QList<HadithRecord> hadiths, qsizetype particleFrom = -1);
    qsizetype particleFrom() const { return m_particleFrom; }
    void append(const QList<HadithRecord> &more);

signals:
    void countChanged();
    void sanadOnChanged();

private:
    QList<HadithRecord> m_hadiths;
    qsizetype m_particleFrom = 0;
    bool m_sanadOn = false;
};
