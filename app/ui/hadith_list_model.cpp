/*
 * Serves a flat list of records to a view, computing the display flags on demand from the record,
 * the sanad switch and one boundary index. Rows from m_particleFrom onwards are the particle
 * matches, so that flag is not stored per row. The mutators update the list and the boundary
 * together and announce a reset, an insertion or a change of single roles.
 */
#include "hadith_list_model.h"

#include "core/collections.h"

#include <algorithm>

int HadithListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_hadiths.size());
}

QVariant HadithListModel::data(const QModelIndex &index, int role) const
{
    // Rejects stale or foreign indexes first, because at() requires a row within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const HadithRecord &h = m_hadiths.at(index.row());
    switch (role) {
    case HadithRole: return QVariant::fromValue(h);
    // With five rows and a boundary of 3, rows 3 and 4 match; a boundary of 5 means none do.
    case ParticleMatchRole: return index.row() >= m_particleFrom;
    case HasTreeRole: return hasTree(h);
    case ShowSanadRole: return showSanad(h);
    case CollectionColorRole: return collectionColor(h.collectionId);
    default: return {};
    }
}

QHash<int, QByteArray> HadithListModel::roleNames() const
{
    return {{HadithRole, "hadith"},
            {ParticleMatchRole, "particleMatch"},
            {HasTreeRole, "hasTree"},
            {ShowSanadRole, "showSanad"},
            {CollectionColorRole, "collectionColor"}};
}

bool HadithListModel::hasTree(const HadithRecord &h)
{
    return h.collectionId != Collection::Riyad || h.linkedSahihHadithId.has_value();
}

bool HadithListModel::showSanad(const HadithRecord &h) const
{
    // A record with an empty matn shows its sanad even when the switch is off; an empty sanad is
    // not shown in either case.
    return (m_sanadOn || h.matnAr.isEmpty()) && !h.sanadAr.isEmpty();
}

QColor HadithListModel::collectionColor(qint64 collectionId)
{
    switch (collectionId) {
    case Collection::Bukhari: return QColor(0x1B, 0x5E, 0x4A);
    case Collection::Muslim: return QColor(0x1D, 0x4E, 0x89);
    default: return QColor(0x8C, 0x5A, 0x1B);
    }
}

void HadithListModel::setSanadOn(bool on)
{
    if (m_sanadOn == on)
        return;
    m_sanadOn = on;
    emit sanadOnChanged();
    // An empty list has no last row, and index(-1) would be invalid.
    if (!m_hadiths.isEmpty())
        emit dataChanged(index(0), index(int(m_hadiths.size() - 1)), {ShowSanadRole});
}

void HadithListModel::setHadiths(QList<HadithRecord> hadiths, qsizetype particleFrom)
{
    // Any boundary outside the list, such as -1, means no particle matches and is stored as the
    // list size.
    if (particleFrom < 0 || particleFrom > hadiths.size())
        particleFrom = hadiths.size();
    const bool sameRows =
        hadiths.size() == m_hadiths.size() &&
        std::equal(hadiths.cbegin(), hadiths.cend(), m_hadiths.cbegin(),
                   [](const HadithRecord &a, const HadithRecord &b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        m_hadiths = std::move(hadiths);
        // Set inside the reset, so a view never pairs the new rows with the old boundary.
        m_particleFrom = particleFrom;
        endResetModel();
        emit countChanged();
        return;
    }
    // The cards stay; only rows whose particle flag moved are told.
    const qsizetype from = std::min(particleFrom, m_particleFrom);
    // Moving the boundary from 5 to 3 changes rows 3 and 4 only. dataChanged takes an inclusive
    // last row, hence to - 1.
    const qsizetype to = std::max(particleFrom, m_particleFrom);
    m_hadiths = std::move(hadiths);
    m_particleFrom = particleFrom;
    if (from < to)
        emit dataChanged(index(int(from)), index(int(to - 1)), {ParticleMatchRole});
}

void HadithListModel::append(const QList<HadithRecord> &more)
{
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(m_hadiths.size()), int(m_hadiths.size() + more.size() - 1));
    // A boundary at the end means no matches so far, and it moves along to keep that true: 10 rows
    // plus 5 gives 15. A boundary of 6 stays, making the new rows matches. The test needs the old
    // size, so it comes before the append.
    if (m_particleFrom == m_hadiths.size())
        m_particleFrom += more.size();
    m_hadiths.append(more);
    endInsertRows();
    emit countChanged();
}
