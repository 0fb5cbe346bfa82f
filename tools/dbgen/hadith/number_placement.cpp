#include "hadith/number_placement.h"

#include <QMap>

#include <algorithm>
#include <limits>

namespace {

using How = PlacedNumber::How;

// How far back a row looks for the numbered row before it.
constexpr qsizetype kWindow = 400;

// A number a row may take, and how much the sources vouch for it. Agreement weighs most;
// the edition alone more than the corpus alone, so that where they disagree and the
// neighbours do not decide, the edition wins.
struct Candidate
{
    int first = 0;
    int last = 0;
    double weight = 0.0;
    How how = How::Shared;
};

// Where the corpus' numbering drifts, it drifts by the same step over a stretch of rows:
// the step most of the rows around a row show between the edition's number and the
// corpus', or 0 when they show none clearly.
QList<int> driftSteps(const QList<NumberClaims> &claims)
{
    constexpr qsizetype kAround = 6;
    constexpr int kFewest = 4;
    QList<int> steps(claims.size(), 0);
    for (qsizetype i = 0; i < claims.size(); ++i) {
        QMap<int, int> seen;
        int all = 0;
        for (qsizetype j = std::max<qsizetype>(0, i - kAround);
             j <= std::min(claims.size() - 1, i + kAround); ++j) {
            const NumberClaims &c = claims.at(j);
            if (j == i || c.editionFirst <= 0 || c.corpusFirst <= 0)
                continue;
            ++seen[c.editionFirst - c.corpusFirst];
            ++all;
        }
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (it.value() >= kFewest && it.value() * 4 >= all * 3)
                steps[i] = it.key();
        }
    }
    return steps;
}

QList<Candidate> candidatesOf(const NumberClaims &c, int drift)
{
    const bool edition = c.editionFirst > 0;
    const bool corpus = c.corpusFirst > 0;
    const int editionLast = std::max(c.editionFirst, c.editionLast);
    const int corpusLast = std::max(c.corpusFirst, c.corpusLast);
    if (edition && corpus && c.corpusFirst >= c.editionFirst && c.corpusFirst <= editionLast)
        return {{c.editionFirst, std::max(editionLast, corpusLast), 3.0, How::Agreed}};
    QList<Candidate> out;
    if (edition)
        out.append({c.editionFirst, editionLast, 2.0, corpus ? How::EditionWon : How::Edition});
    if (corpus)
        out.append({c.corpusFirst, corpusLast, edition ? 1.5 : 1.0,
                    edition ? How::CorpusWon : How::Corpus});
    // The corpus' number moved by the step of its neighbours: where it meets the edition's
    // first number the two agree on that number (though not on a range the edition prints
    // on the entry while the corpus has the rest as rows of their own); elsewhere it is the
    // corpus' word against the edition's, which a run of rows decides.
    if (corpus && drift != 0) {
        const int first = c.corpusFirst + drift;
        if (first == c.editionFirst)
            out.append({first, corpusLast + drift, 2.75, How::EditionWon});
        else if (first > 0)
            out.append({first, corpusLast + drift, 1.25, edition ? How::CorpusWon : How::Corpus});
    }
    return out;
}

// The heaviest chain of rows whose numbers rise strictly, one candidate per row: per row,
// the index of the candidate taken, or -1.
QList<int> heaviestRisingChain(const QList<QList<Candidate>> &cands)
{
    const qsizetype n = cands.size();
    QList<QList<double>> best(n);
    QList<QList<std::pair<qsizetype, int>>> from(n);
    double top = 0.0;
    std::pair<qsizetype, int> end{-1, -1};
    for (qsizetype i = 0; i < n; ++i) {
        const QList<Candidate> &ci = cands.at(i);
        best[i] = QList<double>(ci.size(), 0.0);
        from[i] = QList<std::pair<qsizetype, int>>(ci.size(), {-1, -1});
        for (int k = 0; k < ci.size(); ++k) {
            double b = ci.at(k).weight;
            std::pair<qsizetype, int> f{-1, -1};
            for (qsizetype j = std::max<qsizetype>(0, i - kWindow); j < i; ++j) {
                const QList<Candidate> &cj = cands.at(j);
                for (int l = 0; l < cj.size(); ++l) {
                    if (cj.at(l).last < ci.at(k).first && best.at(j).at(l) + ci.at(k).weight > b) {
                        b = best.at(j).at(l) + ci.at(k).weight;
                        f = {j, l};
                    }
                }
            }
            best[i][k] = b;
            from[i][k] = f;
            if (b > top) {
                top = b;
                end = {i, k};
            }
        }
    }
    QList<int> taken(n, -1);
    for (auto at = end; at.first >= 0; at = from.at(at.first).at(at.second))
        taken[at.first] = at.second;
    return taken;
}

// The rows between two numbered rows (numbers below and above), in order. When the free
// numbers are as many as the rows, each takes the next by position; otherwise a row takes
// its own claim when it fits, else the next number while numbers are left for the rows
// after it, else it shares the number before it.
void placeBetween(const QList<NumberClaims> &claims, qsizetype from, qsizetype to, int below,
                  int above, QList<PlacedNumber> &out)
{
    int previous = below;
    for (qsizetype i = from; i < to; ++i) {
        const qint64 rowsAfter = to - i - 1;
        const qint64 free = qint64(above) - 1 - previous;
        const auto fits = [&](int n) {
            return n > previous && n < above && qint64(above) - 1 - n >= rowsAfter;
        };
        const NumberClaims &c = claims.at(i);
        PlacedNumber &p = out[i];
        if (free != rowsAfter + 1 && fits(c.corpusFirst))
            p = {c.corpusFirst, c.corpusFirst, How::Corpus};
        else if (free != rowsAfter + 1 && fits(c.editionFirst))
            p = {c.editionFirst, c.editionFirst, How::Edition};
        else if (fits(previous + 1))
            p = {previous + 1, previous + 1, How::ByPosition};
        else
            p = {previous, previous, How::Shared};
        previous = p.first;
    }
}

} // namespace

namespace {

// Rows left sharing a number beside a row that carries a range are the hadiths of that
// range the edition prints under one number: they take its numbers by position, the
// rows before it its first ones, the rows after it its last ones.
void shareRangesWithNeighbours(QList<PlacedNumber> &out)
{
    const auto shared = [&](qsizetype i) {
        return out.at(i).how == How::Shared && out.at(i).first > 0;
    };
    for (qsizetype r = 0; r < out.size(); ++r) {
        if (!out.at(r).isRange())
            continue;
        qsizetype before = r;
        while (before > 0 && shared(before - 1) && out.at(before - 1).first < out.at(r).first)
            --before;
        const qsizetype m = r - before;
        if (m > 0 && m <= out.at(r).last - out.at(r).first) {
            for (qsizetype k = before; k < r; ++k)
                out[k] = {out.at(r).first + int(k - before), out.at(r).first + int(k - before),
                          How::ByPosition};
            out[r].first += int(m);
        }
        qsizetype after = r + 1;
        while (after < out.size() && shared(after) && out.at(after).first == out.at(r).last)
            ++after;
        const qsizetype n = after - r - 1;
        if (n > 0 && n <= out.at(r).last - out.at(r).first) {
            const int from = out.at(r).last - int(n) + 1;
            for (qsizetype k = r + 1; k < after; ++k)
                out[k] = {from + int(k - r - 1), from + int(k - r - 1), How::ByPosition};
            out[r].last = from - 1;
        }
    }
}

// The edition prints an entry that tells one hadith from two companions, or two hadiths
// told together, under its first number only ("2201" for 2201-2202): a number skipped
// between two rows in reading order is in the text of the row before the gap. A longer
// gap is text neither source has.
void holdSkippedNumbers(const QList<NumberClaims> &claims, QList<PlacedNumber> &out)
{
    constexpr int kMostHeld = 3;
    int top = 0;
    for (const PlacedNumber &p : std::as_const(out))
        top = std::max(top, p.last);
    QList<bool> used(top + 1, false);
    for (const PlacedNumber &p : std::as_const(out)) {
        for (int k = std::max(p.first, 1); k <= p.last; ++k)
            used[k] = true;
    }
    qsizetype holder = -1;
    int high = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const PlacedNumber &p = out.at(i);
        if (p.first <= 0)
            continue;
        const int gap = p.first - high - 1;
        if (holder >= 0 && gap > 0 && gap <= kMostHeld &&
            std::none_of(used.begin() + high + 1, used.begin() + p.first,
                         [](bool u) { return u; })) {
            // Numbers the edition prints or counts on the entry are its range, not held.
            const NumberClaims &c = claims.at(holder);
            const int printed =
                std::max({high, c.editionLast, c.editionFirst + c.editionNotes - 1});
            out[holder].last = p.first - 1;
            out[holder].held += std::max(0, p.first - 1 - printed);
            std::fill(used.begin() + high + 1, used.begin() + p.first, true);
        }
        // Among rows sharing the highest number, the last one holds what follows it.
        if (out.at(i).last >= high) {
            high = out.at(i).last;
            holder = i;
        }
    }
}

} // namespace

QList<PlacedNumber> placeNumbers(const QList<NumberClaims> &claims)
{
    const qsizetype n = claims.size();
    QList<QList<Candidate>> cands;
    cands.reserve(n);
    const QList<int> drift = driftSteps(claims);
    for (qsizetype i = 0; i < n; ++i)
        cands.append(candidatesOf(claims.at(i), drift.at(i)));
    const QList<int> taken = heaviestRisingChain(cands);

    QList<PlacedNumber> out(n);
    qsizetype gapFrom = 0;
    int below = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && taken.at(i) < 0)
            continue;
        const int above =
            i < n ? cands.at(i).at(taken.at(i)).first : std::numeric_limits<int>::max();
        // Nothing tells the numbers of rows before the first numbered one.
        if (gapFrom > 0 || below > 0)
            placeBetween(claims, gapFrom, i, below, above, out);
        if (i == n)
            break;
        const Candidate &c = cands.at(i).at(taken.at(i));
        out[i] = {c.first, c.last, c.how};
        below = c.last;
        gapFrom = i + 1;
    }

    // A row that holds the first piece of the entry the next row holds (the corpus splits
    // what the edition prints as one), or the first chain of a hadith the edition prints
    // without it and the corpus numbers as the next row's, shares that row's number, not
    // the one before it.
    for (qsizetype i = n - 2; i >= 0; --i) {
        const NumberClaims &c = claims.at(i);
        const int next = out.at(i + 1).first;
        const bool piece = c.editionFirst == next && claims.at(i + 1).editionFirst == next;
        const bool firstChain = c.editionFirst == 0 && c.corpusFirst == next && drift.at(i) == 0;
        if (out.at(i).how == How::Shared && next > out.at(i).first && (piece || firstChain))
            out[i] = {next, next, How::Shared};
    }

    // An entry whose notes count more hadiths than its number carries the numbers after
    // it that no row took, up to the next row's.
    int top = 0;
    int notes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        top = std::max(top, out.at(i).last);
        notes = std::max(notes, claims.at(i).editionNotes);
    }
    QList<bool> used(top + notes + 2, false);
    for (const PlacedNumber &p : out) {
        for (int k = p.first; k > 0 && k <= p.last; ++k)
            used[k] = true;
    }
    for (qsizetype i = 0; i < n; ++i) {
        PlacedNumber &p = out[i];
        if (claims.at(i).editionNotes <= 1 || p.first != claims.at(i).editionFirst)
            continue;
        const int want = p.first + claims.at(i).editionNotes - 1;
        while (p.last < want && p.last + 1 < top && !used.at(p.last + 1)) {
            ++p.last;
            used[p.last] = true;
        }
    }
    shareRangesWithNeighbours(out);
    holdSkippedNumbers(claims, out);
    return out;
}

QString numberText(int first, int last)
{
    if (last <= first)
        return QString::number(first);
    return QStringLiteral("%1\u2013%2").arg(first).arg(last);
}
