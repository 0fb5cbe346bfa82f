#include "hadith_list_model.h"

int HadithListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hadiths.size());
}

QVariant HadithListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HadithRecord &h = m_hadiths.at(index.row());
    return role == HadithRole ? QVariant::fromValue(h) : QVariant();
}

QHash<int, QByteArray> HadithListModel::roleNames() const
{
    return {{HadithRole, "hadith"}};
}

void HadithListModel::setHadiths(QList<HadithRecord> hadiths)
{
    beginResetModel();
    m_hadiths = std::move(hadiths);
    endResetModel();
    emit countChanged();
}

void HadithListModel::append(const QList<HadithRecord> &more)
{
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(m_hadiths.size()), int(m_hadiths.size() + more.size() - 1));
    m_hadiths.append(more);
    endInsertRows();
    emit countChanged();
}
