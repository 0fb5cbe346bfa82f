/*
 * Serves a list of narrator records to QML as a flat model, turning a record into cell values by
 * role. The list is replaced as a whole: setNarrators swaps it inside a model reset and then
 * announces the count, while rowCount and data read whichever list is current.
 */
#include "narrator_list_model.h"

namespace {
// A missing value shows as a dash; a present but empty string stays empty.
QString orDash(const std::optional<QString> &v)
{
    return v ? *v : QStringLiteral("—");
}
} // namespace

int NarratorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_narrators.size());
}

QVariant NarratorListModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row is within the list, which at() below requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NarratorRecord &n = m_narrators.at(index.row());
    switch (role) {
    case NarratorRole: return QVariant::fromValue(n);
    case DisplayNameRole: return n.displayNameAr;
    case TabaqaRole: return orDash(n.tabaqaAr);
    case DeathRole: return orDash(n.deathHijri);
    case TierRole: return n.gradeTier;
    case TierLabelRole: return gradeTierLabelAr(n.gradeTier);
    case TierColorRole: return gradeTierColor(n.gradeTier);
    case HadithCountRole: return n.hadithCountTotal;
    default: return {};
    }
}

QHash<int, QByteArray> NarratorListModel::roleNames() const
{
    return {{NarratorRole, "narrator"},   {DisplayNameRole, "displayName"},
            {TabaqaRole, "tabaqaText"},   {DeathRole, "deathText"},
            {TierRole, "tier"},           {TierLabelRole, "tierLabel"},
            {TierColorRole, "tierColor"}, {HadithCountRole, "hadithCount"}};
}

void NarratorListModel::setNarrators(QList<NarratorRecord> narrators)
{
    // The swap must lie between begin and end, so that views drop their old indexes and read the
    // rows afresh.
    beginResetModel();
    m_narrators = std::move(narrators);
    endResetModel();
    emit countChanged();
}
