/*
 * Compares texts by the hashes of their overlapping five-letter pieces. matchKey reduces a text to
 * its letters, allShingles turns them into a sorted list of distinct hashes, and a sketch keeps
 * only the smallest of these. Both comparisons walk two such lists side by side, so they are right
 * only for sorted lists without duplicates. alignInOrder uses the sketch comparison as its score
 * for pairing two sequences.
 */
#include "hadith/text_match.h"

#include "core/arabic_norm.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kShingle = 5;

quint32 hashShingle(const QChar *p, qsizetype n)
{
    // Each letter is xored in and then multiplied, so the order of the letters counts. The
    // arithmetic is unsigned and wraps on overflow.
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= p[i].unicode();
        h *= 16777619u;
    }
    // A final mix so that the smallest hashes are not biased towards some letters.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

} // namespace

QString matchKey(const QString &text)
{
    QString key = normalizeArabic(text);
    key.remove(QLatin1Char(' '));
    return key;
}

namespace {

std::vector<quint32> allShingles(const QString &text)
{
    const QString key = matchKey(text);
    std::vector<quint32> all;
    // A key of up to five letters gives one hash of the whole key, so a short text can still match
    // an equal one; an empty key gives none. A key of 12 letters gives 8 shingles before
    // duplicates go.
    if (key.size() <= kShingle) {
        if (!key.isEmpty())
            all.push_back(hashShingle(key.constData(), key.size()));
    } else {
        all.reserve(size_t(key.size()));
        for (qsizetype i = 0; i + kShingle <= key.size(); ++i)
            all.push_back(hashShingle(key.constData() + i, kShingle));
    }
    // std::unique drops only neighbouring duplicates, so the sort has to come first. makeSketch
    // also needs it, as it takes the front of the list as the smallest hashes.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

} // namespace

QList<quint32> shingleSet(const QString &text)
{
    const std::vector<quint32> all = allShingles(text);
    return QList<quint32>(all.begin(), all.end());
}

double containment(const QList<quint32> &part, const QList<quint32> &whole)
{
    if (part.isEmpty())
        return 0.0;
    // With part {2, 5, 9} and whole {2, 3, 9, 11}, 2 and 9 are common, giving 2/3. Swapping the
    // arguments gives 2/4.
    qsizetype i = 0, j = 0, common = 0;
    while (i < part.size() && j < whole.size()) {
        if (part.at(i) == whole.at(j)) {
            ++common;
            ++i;
            ++j;
        } else if (part.at(i) < whole.at(j)) {
            ++i;
        } else {
            ++j;
        }
    }
    return double(common) / double(part.size());
}

TextSketch makeSketch(const QString &text)
{
    const std::vector<quint32> all = allShingles(text);
    TextSketch s;
    const size_t n = std::min(all.size(), size_t(TextSketch::kSize));
    s.hashes.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        s.hashes.append(all[i]);
    return s;
}

double sketchSimilarity(const TextSketch &a, const TextSketch &b)
{
    const qsizetype na = a.hashes.size();
    const qsizetype nb = b.hashes.size();
    if (na == 0 || nb == 0)
        return 0.0;
    // The bottom-k estimator: among the k smallest hashes of the union, the share that
    // both sketches hold. k is the smaller sketch's size, since each sketch only knows
    // its own smallest values.
    const qsizetype k = std::min(na, nb);
    qsizetype i = 0, j = 0, taken = 0, common = 0;
    const quint32 *pa = a.hashes.constData();
    const quint32 *pb = b.hashes.constData();
    // Each step takes one hash of the union. For {1, 4, 7} and {1, 5}, k is 2: the shared 1 and
    // then the 4 are taken, so the result is 1/2.
    while (taken < k && i < na && j < nb) {
        if (pa[i] == pb[j]) {
            ++common;
            ++i;
            ++j;
        } else if (pa[i] < pb[j]) {
            ++i;
        } else {
            ++j;
        }
        ++taken;
    }
    return double(common) / double(k);
}

QList<qsizetype> alignInOrder(const QList<TextSketch> &a, const QList<TextSketch> &b,
                              double minSimilarity)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    QList<qsizetype> partner(n, -1);
    if (n == 0 || m == 0)
        return partner;
    const qsizetype w = m + 1;
    // score at (i, j) is the best sum for the first i elements of a and the first j of b; row and
    // column 0 stay 0. Both tables hold (n + 1) * (m + 1) cells, so memory grows with the product
    // too.
    std::vector<float> score(size_t((n + 1) * w), 0.0f);
    enum : unsigned char { kSkipA, kSkipB, kPair };
    std::vector<unsigned char> move(size_t((n + 1) * w), kSkipA);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            float best = score[size_t((i - 1) * w + j)];
            unsigned char how = kSkipA;
            const float left = score[size_t(i * w + j - 1)];
            if (left > best) {
                best = left;
                how = kSkipB;
            }
            const double sim = sketchSimilarity(a.at(i - 1), b.at(j - 1));
            if (sim >= minSimilarity) {
                const float diag = score[size_t((i - 1) * w + j - 1)] + float(sim);
                // A pair must beat both skips strictly, so a tie leaves the elements unpaired. If
                // the straight pairs score 0.5 each and the crossing ones 0.9 and 0.8, the
                // straight ones win with 1.0, since crossing pairs cannot both be made.
                if (diag > best) {
                    best = diag;
                    how = kPair;
                }
            }
            score[size_t(i * w + j)] = best;
            move[size_t(i * w + j)] = how;
        }
    }
    // Walks back from the last cell along the recorded moves. Elements of a left over when b runs
    // out keep -1.
    qsizetype i = n, j = m;
    while (i > 0 && j > 0) {
        switch (move[size_t(i * w + j)]) {
        case kPair:
            partner[i - 1] = j - 1;
            --i;
            --j;
            break;
        case kSkipB: --j; break;
        default: --i; break;
        }
    }
    return partner;
}
