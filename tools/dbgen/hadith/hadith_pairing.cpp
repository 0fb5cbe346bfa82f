#include "hadith/hadith_pairing.h"

#include "hadith/text_match.h"

#include <QHash>

namespace {

// Below this two texts are not taken for the same riwaya.
constexpr double kMinSimilarity = 0.25;
// A pair this alike is taken for certain.
constexpr double kConfident = 0.5;
// A text is a piece of another when this share of its shingles is in it.
constexpr double kContained = 0.7;

QList<TextSketch> sketches(const QStringList &texts)
{
    QList<TextSketch> out;
    out.reserve(texts.size());
    for (const QString &t : texts)
        out.append(makeSketch(t));
    return out;
}

// The rows of each kitab paired with the edition's entries. Both run in reading order,
// so each kitab is aligned against a window of entries starting after the last pair of
// the kitab before it.
QList<qsizetype> alignByKitab(const QList<int> &rowKitabs, const QList<TextSketch> &rowSketches,
                              const QList<TextSketch> &entrySketches)
{
    QList<qsizetype> partner(rowKitabs.size(), -1);
    qsizetype cursor = 0;
    qsizetype s = 0;
    while (s < rowKitabs.size()) {
        qsizetype e = s;
        while (e < rowKitabs.size() && rowKitabs.at(e) == rowKitabs.at(s))
            ++e;
        const qsizetype n = e - s;
        const qsizetype end = qMin(entrySketches.size(), cursor + n + qMax<qsizetype>(100, n / 2));
        const QList<qsizetype> p = alignInOrder(
            rowSketches.mid(s, n), entrySketches.mid(cursor, end - cursor), kMinSimilarity);
        qsizetype last = -1;
        for (qsizetype i = 0; i < n; ++i) {
            if (p.at(i) >= 0) {
                partner[s + i] = cursor + p.at(i);
                last = s + i;
            }
        }
        // Weak pairs at the end of a kitab may reach into the next one, and the next
        // window starts after them: only a confident pair may close the kitab.
        while (last >= s && (partner.at(last) < 0 ||
                             sketchSimilarity(rowSketches.at(last),
                                              entrySketches.at(partner.at(last))) < kConfident)) {
            partner[last] = -1;
            --last;
        }
        if (last >= s)
            cursor = partner.at(last) + 1;
        s = e;
    }
    return partner;
}

} // namespace

Pairing pairRows(const QList<int> &rowKitabs, const QStringList &rowTexts,
                 const QStringList &entryTexts)
{
    Pairing p;
    p.rowEntry = alignByKitab(rowKitabs, sketches(rowTexts), sketches(entryTexts));
    p.entryRow = QList<qsizetype>(entryTexts.size(), -1);
    for (qsizetype r = 0; r < rowKitabs.size(); ++r) {
        if (p.rowEntry.at(r) >= 0) {
            p.entryRow[p.rowEntry.at(r)] = r;
            ++p.aligned;
        }
    }
    QHash<qsizetype, QList<quint32>> rowSets;
    auto rowSet = [&](qsizetype r) -> const QList<quint32> & {
        auto it = rowSets.find(r);
        if (it == rowSets.end())
            it = rowSets.insert(r, shingleSet(rowTexts.at(r)));
        return it.value();
    };
    auto resolveGap = [&](qsizetype rowFrom, qsizetype rowTo, qsizetype entryFrom,
                          qsizetype entryTo) {
        rowFrom = qMax<qsizetype>(0, rowFrom);
        rowTo = qMin(rowKitabs.size() - 1, rowTo);
        // A kitab the alignment missed as a whole is left as it is.
        if ((entryTo - entryFrom) * (rowTo - rowFrom + 1) > 4000)
            return;
        for (qsizetype e = entryFrom + 1; e < entryTo; ++e) {
            const QList<quint32> es = shingleSet(entryTexts.at(e));
            qsizetype best = -1;
            double bestShare = kContained;
            for (qsizetype r = rowFrom; r <= rowTo; ++r) {
                const double share = containment(es, rowSet(r));
                if (share >= bestShare) {
                    best = r;
                    bestShare = share;
                }
            }
            if (best < 0) {
                for (qsizetype r = rowFrom; r <= rowTo; ++r) {
                    if (p.rowEntry.at(r) < 0 && containment(rowSet(r), es) >= kContained) {
                        best = r;
                        break;
                    }
                }
            }
            if (best >= 0) {
                p.entryRow[e] = best;
                if (p.rowEntry.at(best) < 0)
                    p.rowEntry[best] = e;
                ++p.contained;
            }
        }
    };
    qsizetype prevRow = -1, prevEntry = -1;
    for (qsizetype r = 0; r < rowKitabs.size(); ++r) {
        const qsizetype e = p.rowEntry.at(r);
        if (e < 0)
            continue;
        resolveGap(prevRow, r, prevEntry, e);
        prevRow = r;
        prevEntry = e;
    }
    resolveGap(prevRow, rowKitabs.size() - 1, prevEntry, entryTexts.size());

    // A row still alone whose text lies inside the entry of a row near it is a piece of that
    // entry: the corpus splits in two what the edition prints as one ("وقال علي" after the
    // hadith it belongs to). The row stands for that entry too, so it takes its number.
    constexpr qsizetype kNear = 2;
    QHash<qsizetype, QList<quint32>> entrySets;
    for (qsizetype r = 0; r < rowKitabs.size(); ++r) {
        if (p.rowEntry.at(r) >= 0)
            continue;
        qsizetype best = -1;
        double bestShare = kContained;
        for (qsizetype d = 1; d <= kNear; ++d) {
            for (const qsizetype q : {r + d, r - d}) {
                if (q < 0 || q >= rowKitabs.size() || rowKitabs.at(q) != rowKitabs.at(r))
                    continue;
                const qsizetype e =
                    p.entryRow.value(p.rowEntry.at(q), -1) == q ? p.rowEntry.at(q) : -1;
                if (e < 0)
                    continue;
                auto it = entrySets.find(e);
                if (it == entrySets.end())
                    it = entrySets.insert(e, shingleSet(entryTexts.at(e)));
                const double share = containment(rowSet(r), it.value());
                if (share > bestShare) {
                    best = e;
                    bestShare = share;
                }
            }
        }
        if (best >= 0) {
            p.rowEntry[r] = best;
            ++p.contained;
        }
    }
    return p;
}

QList<Item> assemble(const Pairing &p, const std::function<bool(qsizetype)> &addable)
{
    QList<Item> items;
    qsizetype next = 0;
    auto addUpTo = [&](qsizetype end) {
        for (; next < end; ++next) {
            if (p.entryRow.at(next) < 0 && addable(next))
                items.append({-1, next});
        }
    };
    for (qsizetype r = 0; r < p.rowEntry.size(); ++r) {
        const qsizetype e = p.rowEntry.at(r);
        if (e >= 0) {
            addUpTo(e);
            next = qMax(next, e + 1);
        }
        items.append({r, e});
    }
    addUpTo(p.entryRow.size());
    return items;
}
