#include "narrators/narrator_catalog.h"

#include "narrators/rijal_words.h"

#include "core/arabic_norm.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <stdexcept>

bool Narrator::inBukhari() const
{
    return sigla.contains(QStringLiteral("خ")) || sigla.contains(QStringLiteral("ع"));
}

bool Narrator::inMuslim() const
{
    return sigla.contains(QStringLiteral("م")) || sigla.contains(QStringLiteral("ع"));
}

const Narrator *NarratorCatalog::find(qint64 id) const
{
    const auto it = indexById.constFind(id);
    return it == indexById.constEnd() ? nullptr : &narrators.at(*it);
}

namespace {

QStringList canonicalWords(const NarratorTokens &t)
{
    QStringList out;
    out.reserve(t.size());
    for (const NarratorToken &w : t)
        out.append(canonicalNameWord(w.norm));
    return out;
}

// The first name unit and the father: what both books put first in every entry.
struct NameKey
{
    QString key;
    QString ism;
};

NameKey nameKey(const QStringList &w)
{
    if (w.isEmpty())
        return {};
    auto unit = [&](qsizetype i) {
        const QSet<QString> &compound = rijal_words::nameKeyCompounds();
        qsizetype j = i + 1;
        if (compound.contains(w.at(i)) && j < w.size() && w.at(j) != QStringLiteral("بن"))
            ++j;
        if (j < w.size() && w.at(j) == QStringLiteral("الله"))
            ++j;
        return j;
    };
    const qsizetype e = unit(0);
    QString ism = w.mid(0, e).join(QLatin1Char(' '));
    if (ism.startsWith(QStringLiteral("ال")) && ism.size() > 4)
        ism = ism.mid(2); // "الأشعث" and "أشعث" are one name
    if (e + 1 < w.size() && w.at(e) == QStringLiteral("بن")) {
        const qsizetype f = unit(e + 1);
        return {ism + QLatin1Char('|') + w.mid(e + 1, f - e - 1).join(QLatin1Char(' ')), ism};
    }
    return {ism + QLatin1Char('|'), ism};
}

int deathFromTabaqa(int written, int rank)
{
    if (written <= 0 || written >= 100)
        return written;
    if (rank < 1 || rank > 12)
        return 0;
    // Ibn Hajar: the first two generations died before 100, the third to the eighth
    // after it, the ninth onward after 200; where one did not, he wrote the century.
    // He often did not for the 70s-90s of the third and fourth (Urwa "أربع وتسعين")
    // or the 190s of the ninth (Waki'), so the century is the one that puts the year
    // inside the span in which men of that generation died.
    struct Span
    {
        int first;
        int last;
    };
    // The fifth's juniors include men who died young in the 90s (Ibrahim al-Nakha'i 96,
    // Ibrahim al-Taymi 92).
    static constexpr Span spans[12] = {{0, 99},    {10, 120},  {50, 145},  {70, 160},
                                       {90, 185},  {110, 199}, {130, 215}, {150, 235},
                                       {180, 260}, {195, 285}, {210, 299}, {230, 330}};
    const int implied = rank <= 2 ? 0 : rank <= 8 ? 100 : 200;
    const Span s = spans[rank - 1];
    if (implied + written >= s.first && implied + written <= s.last)
        return implied + written;
    for (int century = 0; century <= 300; century += 100) {
        if (century + written >= s.first && century + written <= s.last)
            return century + written;
    }
    return implied + written;
}

// "أم محمد بن قيس", "بنت زيد بن ثابت", "عمرة بنت عبد الرحمن": a woman's name.
bool isWomanName(const QString &name)
{
    return name.startsWith(QStringLiteral("أم ")) || name.startsWith(QStringLiteral("بنت ")) ||
           name.contains(QStringLiteral(" بنت "));
}

int matchScore(const TaqribEntry &t, const QStringList &tWords, const QSet<QString> &tText,
               const KashifEntry &k, const QStringList &kWords, bool keyMatch)
{
    int score = keyMatch ? 10 : 4;
    const QSet<QString> &weak = rijal_words::weakNameWords();
    const QSet<QString> tSet(tWords.begin(), tWords.end());
    QSet<QString> shared;
    QSet<QString> missing; // "بن راهويه" in the Kashif, nowhere in the Taqrib's entry
    int told = 0; // "أم محمد بن حرب": the son the Taqrib names after "والدة"
    for (const QString &w : kWords) {
        if (!weak.contains(w) && tSet.contains(w))
            shared.insert(w);
        else if (!weak.contains(w) && !tText.contains(w))
            missing.insert(w);
        else if (!weak.contains(w))
            ++told;
    }
    if (t.female && isWomanName(k.nameAr))
        score += std::min(4, told);
    if (keyMatch && shared.size() <= 2) // nothing but ism and father agree
        score -= std::min<int>(2, int(missing.size()));
    // Without the father's name to agree on, the other words carry the match.
    score += keyMatch ? std::min<int>(6, 2 * (int(shared.size()) - 2))
                      : std::min<int>(8, 2 * (int(shared.size()) - 1));
    const QSet<QString> ts = sixBookSigla(t.sigla);
    const QSet<QString> ks = sixBookSigla(k.sigla);
    if (!ts.isEmpty() && !ks.isEmpty()) {
        if (ts == ks)
            score += 4;
        else if (ts.intersects(ks))
            score += 1;
        else
            score -= 3;
    }
    if (t.deathWritten > 0 && k.deathYear >= 10) {
        // Some of the Kashif's years lost their last digit in print ("مات 23" for 236).
        const int full =
            t.deathCenturyWritten ? t.deathWritten : deathFromTabaqa(t.deathWritten, t.tabaqaRank);
        if (t.deathWritten % 100 == k.deathYear % 100 ||
            (k.deathYear < 100 && full >= 100 && full / 10 == k.deathYear))
            score += 4;
        else
            score -= 3;
    }
    return score;
}

// Pairs each Kashif entry with at most one Taqrib entry. Both books follow the order
// of Tahdhib al-Kamal, so the pairs must rise together: the best-scoring increasing
// matching (a weighted longest increasing subsequence) over the plausible pairs.
QList<int> matchKashif(const QList<TaqribEntry> &taqrib, const QList<KashifEntry> &kashif)
{
    QList<QStringList> tWords;
    QList<QSet<QString>> tText;
    QHash<QString, QList<int>> byKey;
    QHash<QString, QList<int>> byIsm;
    for (int i = 0; i < taqrib.size(); ++i) {
        const QStringList text = canonicalWords(tokenizeEntry(taqrib.at(i).text));
        tText.append(QSet<QString>(text.begin(), text.end()));
        tWords.append(canonicalWords(taqrib.at(i).name));
        const NameKey k = nameKey(tWords.last());
        byKey[k.key].append(i);
        byIsm[k.ism].append(i);
    }
    struct Pair
    {
        int k;
        int t;
        int score;
    };
    QList<Pair> pairs;
    for (int k = 0; k < kashif.size(); ++k) {
        const QStringList kw = canonicalWords(kashif.at(k).name);
        const NameKey key = nameKey(kw);
        if (key.ism.isEmpty())
            continue;
        // Without a father (or with one the Taqrib does not give), every namesake is a
        // candidate, judged by the other words, the sigla and the death year.
        const auto hit = byKey.constFind(key.key);
        const bool noFather = key.key.endsWith(QLatin1Char('|'));
        const QList<int> &cands =
            hit != byKey.constEnd() && !noFather ? *hit : byIsm.value(key.ism);
        for (int t : cands) {
            const bool keyMatch = hit != byKey.constEnd() && nameKey(tWords.at(t)).key == key.key;
            const int s =
                matchScore(taqrib.at(t), tWords.at(t), tText.at(t), kashif.at(k), kw, keyMatch);
            if (s >= 8)
                pairs.append({k, t, s});
        }
    }

    // Fenwick tree of prefix maxima over Taqrib positions: (best total, pair index).
    const int n = int(taqrib.size());
    QList<std::pair<int, int>> tree(n + 1, {0, -1});
    auto query = [&](int pos) { // best over Taqrib positions < pos
        std::pair<int, int> best{0, -1};
        for (int i = pos; i > 0; i -= i & -i)
            best = std::max(best, tree.at(i));
        return best;
    };
    auto update = [&](int pos, std::pair<int, int> v) {
        for (int i = pos + 1; i <= n; i += i & -i)
            tree[i] = std::max(tree.at(i), v);
    };
    QList<int> total(pairs.size(), 0);
    QList<int> prev(pairs.size(), -1);
    qsizetype g = 0;
    while (g < pairs.size()) {
        qsizetype h = g;
        while (h < pairs.size() && pairs.at(h).k == pairs.at(g).k)
            ++h;
        for (qsizetype p = g; p < h; ++p) {
            const auto best = query(pairs.at(p).t);
            total[p] = best.first + pairs.at(p).score;
            prev[p] = best.second;
        }
        for (qsizetype p = g; p < h; ++p)
            update(pairs.at(p).t, {total.at(p), int(p)});
        g = h;
    }
    QList<int> matchOf(kashif.size(), -1);
    QSet<int> taken;
    int p = query(n).second;
    while (p >= 0) {
        matchOf[pairs.at(p).k] = pairs.at(p).t;
        taken.insert(pairs.at(p).t);
        p = prev.at(p);
    }
    // The two books do not always file a name at the same place ("آدم" before or
    // after "أحوص"): an entry still takes a free entry that fits it clearly better than
    // the one the run gave it, or than any other when the run gave it none.
    QHash<std::pair<int, int>, int> scoreOf;
    for (const Pair &q : std::as_const(pairs))
        scoreOf.insert({q.k, q.t}, q.score);
    g = 0;
    while (g < pairs.size()) {
        qsizetype h = g;
        while (h < pairs.size() && pairs.at(h).k == pairs.at(g).k)
            ++h;
        const int kk = pairs.at(g).k;
        const int current = matchOf.at(kk);
        const int currentScore = current < 0 ? 0 : scoreOf.value({kk, current});
        {
            int best = -1;
            int bestScore = 0;
            int second = 0;
            for (qsizetype q = g; q < h; ++q) {
                const int sc = pairs.at(q).score;
                if (sc > bestScore) {
                    second = bestScore;
                    bestScore = sc;
                    best = pairs.at(q).t;
                } else if (sc > second) {
                    second = sc;
                }
            }
            // The Kashif names many women by a son ("أم منبوذ بن أبي سليمان") whom the
            // Taqrib gives after her kunya ("أم منبوذ والدة منبوذ"); her section is not in
            // the Taqrib's order, so a woman left alone takes the one entry that fits her.
            const bool woman =
                isWomanName(kashif.at(kk).nameAr) && best >= 0 && taqrib.at(best).female;
            const bool better = current < 0 ? bestScore >= (woman ? 8 : 12) && bestScore > second
                                            : bestScore >= currentScore + 6;
            if (best >= 0 && best != current && better && !taken.contains(best)) {
                taken.remove(current);
                matchOf[kk] = best;
                taken.insert(best);
            }
        }
        g = h;
    }
    return matchOf;
}

// Finds the one entry whose name holds the words of a cross-reference's target in
// order, the longer the run from its start the better. -1 when none or a tie.
class TargetResolver
{
public:
    explicit TargetResolver(const QList<TaqribEntry> &entries)
    {
        for (int i = 0; i < entries.size(); ++i) {
            m_words.append(canonicalWords(entries.at(i).name));
            const QStringList all = canonicalWords(tokenizeEntry(entries.at(i).text));
            m_text.append(QSet<QString>(all.begin(), all.end()));
            m_reach.append(int(sixBookSigla(entries.at(i).sigla).size()));
            if (!m_words.last().isEmpty())
                m_byFirst[m_words.last().first()].append(i);
        }
    }

    // evidence: words of the name pointed from ("الخدري") that the right entry holds.
    int resolve(const QStringList &target, const QStringList &evidence) const
    {
        int r = resolveWords(target, evidence);
        if (r < 0 && target.size() > 2 && target.first() == QStringLiteral("ابو")) {
            // "هو أبو سهيل نافع بن مالك": the name without its kunya.
            r = resolveWords(target.mid(2), evidence);
        }
        return r;
    }

private:
    int resolveWords(const QStringList &target, const QStringList &evidence) const
    {
        if (target.isEmpty())
            return -1;
        int best = -1;
        int bestScore = -1;
        bool tie = false;
        for (int i : m_byFirst.value(target.first())) {
            const QStringList &w = m_words.at(i);
            qsizetype pos = 0;
            int prefix = 0;
            bool contiguous = true;
            int matched = 0;
            for (const QString &t : target) {
                qsizetype f = w.indexOf(t, pos);
                if (f < 0)
                    break;
                if (f != pos)
                    contiguous = false;
                if (contiguous)
                    ++prefix;
                ++matched;
                pos = f + 1;
            }
            if (matched < target.size())
                continue;
            // "العقدي: أبو عامر": a bare kunya that many bear names the one whose entry
            // holds the by-name pointed from.
            const bool bareKunya = target.size() == 2 && (target.first() == QStringLiteral("ابو") ||
                                                          target.first() == QStringLiteral("ام"));
            if (bareKunya && !evidence.isEmpty() &&
                std::none_of(evidence.cbegin(), evidence.cend(), [&](const QString &e) {
                    return m_text.at(i).contains(e) || m_text.at(i).contains(QChar(0x0628) + e);
                }))
                continue;
            int score = prefix * 100;
            // "المعروف بغندر": the by-name clings to its "ب".
            for (const QString &e : evidence)
                score +=
                    m_text.at(i).contains(e) || m_text.at(i).contains(QChar(0x0628) + e) ? 10 : 0;
            score += m_reach.at(i); // namesakes: the one the six books cite more widely
            if (score > bestScore) {
                bestScore = score;
                best = i;
                tie = false;
            } else if (score == bestScore) {
                tie = true;
            }
        }
        return tie ? -1 : best;
    }

    QList<QStringList> m_words;
    QList<QSet<QString>> m_text;
    QList<int> m_reach;
    QHash<QString, QList<int>> m_byFirst;
};

void appendUnique(QStringList &list, const QString &value)
{
    if (!value.isEmpty() && !list.contains(value))
        list.append(value);
}

Narrator fromTaqrib(const TaqribEntry &e)
{
    Narrator n;
    n.id = e.number;
    n.externalId = QStringLiteral("taqrib:%1").arg(e.number);
    n.taqribNumber = e.number;
    n.female = e.female;
    n.nameAr = e.nameAr;
    n.shuhraAr = e.parts.shuhra;
    n.kunyaAr = e.parts.kunya;
    n.nasabAr = e.parts.nasab;
    n.laqabAr = e.parts.laqab;
    n.tabaqaAr = e.tabaqaAr;
    if (n.tabaqaAr.isEmpty() && e.gradeLevel == 1)
        n.tabaqaAr = QStringLiteral("الأولى (الصحابة)");
    n.tabaqaRank = e.tabaqaRank;
    n.birthHijri = e.birthHijri;
    n.deathHijri = e.deathHijri;
    n.deathHijriNum =
        e.deathCenturyWritten ? e.deathWritten : deathFromTabaqa(e.deathWritten, e.tabaqaRank);
    if (e.deathRoughTens > 0) {
        const int tens = e.deathRoughTens;
        const int from = tens >= 100 ? tens : deathFromTabaqa(tens + 5, e.tabaqaRank) - 5;
        if (from > 0) {
            n.deathRoughFirst = from + 1;
            n.deathRoughLast = from + 9;
        }
    }
    n.cityAr = e.parts.city;
    n.gradeAr = e.gradeAr;
    n.gradeLevel = e.gradeLevel;
    n.gradeTier = gradeTierForLevel(e.gradeLevel);
    n.bioAr = e.text;
    n.ismAr = e.parts.ism;
    n.forefathers = e.parts.chain;
    n.nisbas = e.parts.nisbas;
    n.sigla = e.sigla;
    for (const QString &a : e.altNames)
        appendUnique(n.aliases, a);
    return n;
}

Narrator fromKashif(const KashifEntry &e)
{
    Narrator n;
    n.id = NarratorCatalog::kashifIdBase + e.number;
    n.externalId = QStringLiteral("kashif:%1").arg(e.number);
    n.kashifNumber = e.number;
    n.nameAr = e.nameAr;
    n.female = isWomanName(e.nameAr);
    const NameParts parts = parseNameParts(e.name, n.female);
    n.shuhraAr = parts.shuhra;
    n.kunyaAr = parts.kunya;
    n.nasabAr = parts.nasab;
    n.laqabAr = parts.laqab;
    n.cityAr = parts.city;
    n.ismAr = parts.ism;
    n.forefathers = parts.chain;
    n.nisbas = parts.nisbas;
    n.gradeAr = e.gradeAr;
    n.gradeLevel = e.gradeLevel;
    n.gradeTier = gradeTierForLevel(e.gradeLevel);
    if (e.gradeLevel == 1)
        n.tabaqaRank = 1;
    n.deathHijri = e.deathHijri;
    n.deathHijriNum = e.deathYear >= 100 || e.gradeLevel == 1 ? e.deathYear : 0;
    n.bioAr = e.text;
    n.sigla = e.sigla;
    n.kashifTeachers = e.teachers;
    n.kashifStudents = e.students;
    return n;
}

void mergeKashif(Narrator &n, const KashifEntry &k, NarratorCatalog::Stats &stats)
{
    n.kashifNumber = k.number;
    if (n.kunyaAr.isEmpty())
        n.kunyaAr = parseNameParts(k.name).kunya;
    n.kashifTeachers = k.teachers;
    n.kashifStudents = k.students;
    const int y = k.deathYear;
    // Where the Taqrib gives only "بضع عشرة", the Kashif's year stands if it falls inside.
    const bool fits = n.deathRoughFirst == 0 || (y >= n.deathRoughFirst && y <= n.deathRoughLast);
    if ((y >= 100 || (y > 0 && n.tabaqaRank == 1)) && fits) {
        if (n.deathHijriNum == 0) {
            n.deathHijriNum = y;
            if (n.deathHijri.isEmpty())
                n.deathHijri = k.deathHijri;
            ++stats.deathsFromKashif;
        } else if (y % 100 == n.deathHijriNum % 100 && y != n.deathHijriNum) {
            n.deathHijriNum = y;
            ++stats.deathCenturiesFromKashif;
        } else if (y % 100 != n.deathHijriNum % 100) {
            ++stats.deathConflicts;
        }
    }
}

QString norm(const QString &s)
{
    return normalizeArabic(s);
}

// The forms a reader types and a chain writes, normalised.
void fillNameForms(Narrator &n)
{
    QStringList f;
    // "خت" is al-Bukhari's siglum even where it is a man's by-name.
    auto add = [&](const QString &s) {
        if (!isSiglum(norm(s)))
            appendUnique(f, norm(s));
    };
    add(n.displayNameAr);
    add(n.nameAr);
    add(n.nasabAr);
    if (!n.ismAr.isEmpty() && !n.forefathers.isEmpty()) {
        const QString link = n.female ? QStringLiteral(" بنت ") : QStringLiteral(" بن ");
        add(n.ismAr + link + n.forefathers.first());
        if (n.forefathers.size() > 1)
            add(n.ismAr + link + n.forefathers.at(0) + QStringLiteral(" بن ") +
                n.forefathers.at(1));
        add(QStringLiteral("ابن ") + n.forefathers.first());
    }
    add(n.kunyaAr);
    // Chains put the kunya in every case: "عن أبي هريرة", "سمعت أبا هريرة".
    if (n.kunyaAr.startsWith(QStringLiteral("أبو "))) {
        add(QStringLiteral("أبي") + n.kunyaAr.mid(3));
        add(QStringLiteral("أبا") + n.kunyaAr.mid(3));
    }
    add(n.shuhraAr);
    add(n.laqabAr);
    for (const QString &nisba : n.nisbas) {
        add(nisba);
        if (!n.ismAr.isEmpty())
            add(n.ismAr + QLatin1Char(' ') + nisba);
        if (!n.kunyaAr.isEmpty())
            add(n.kunyaAr + QLatin1Char(' ') + nisba);
    }
    for (const QString &a : n.aliases)
        add(a);
    n.nameForms = f;
}

// How widely the six books cite him: who keeps the bare name among namesakes.
int prominence(const Narrator &n)
{
    return int(sixBookSigla(n.sigla).size()) * 2 + (n.inBukhari() || n.inMuslim() ? 1 : 0);
}

constexpr int kTelling = 8; // "الثوري" is borne by 11 entries, "الأعمش" by 2

// How many entries bear each word of a name.
QHash<QString, int> nameWordBearers(const NarratorCatalog &cat)
{
    QHash<QString, int> bearers;
    for (const Narrator &n : std::as_const(cat.narrators)) {
        const QStringList words = norm(n.nameAr).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &w : QSet<QString>(words.cbegin(), words.cend()))
            ++bearers[w];
    }
    return bearers;
}

// A name as al-Kashif's lists of teachers and students write it, "ابن" read as "بن".
QString citationKey(const QString &name)
{
    QStringList words = norm(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &w : words)
        w = canonicalNameWord(w);
    return words.join(QLatin1Char(' '));
}

// How often al-Kashif's lists cite each name as it stands: how the scholars call a man.
QHash<QString, int> kashifCitations(const NarratorCatalog &cat)
{
    QHash<QString, int> cited;
    for (const Narrator &n : cat.narrators) {
        for (const QString &s : n.kashifTeachers)
            ++cited[citationKey(s)];
        for (const QString &s : n.kashifStudents)
            ++cited[citationKey(s)];
    }
    return cited;
}

// The short form people use: a companion or a man known by his kunya goes by it
// ("أبو سعيد الخدري"); an entry headed by a kunya or by "ابن" keeps its head; anyone
// else is ism and father ("سفيان بن عيينة"). Companions go by ism and father, so among
// namesakes the companion the six books cite most widely keeps that bare form
// ("عمر بن الخطاب"); the others, and namesakes of later generations, add their most
// telling nisba ("محمد بن مسلم الزهري": a tribe's rather than a town's), or else the
// grandfather.
// The forms that tell a man from his namesakes: his name with a nisba, his grandfather,
// the father after a kunya ("أبو سلمة بن عبد الرحمن"), his patron ("نافع مولى ابن عمر").
QStringList qualifiedForms(const Narrator &n, const QString &base, const QStringList &nisbas)
{
    QStringList out;
    for (const QString &nisba : nisbas)
        out.append(base + QLatin1Char(' ') + nisba);
    if (!n.ismAr.isEmpty() && n.forefathers.size() > 1)
        out.append(base + QStringLiteral(" بن ") + n.forefathers.at(1));
    const NarratorTokens t = tokenizeEntry(n.nameAr);
    const qsizetype baseWords = base.count(QLatin1Char(' ')) + 1;
    for (qsizetype k = baseWords - 1; k + 1 < t.size(); ++k) {
        const QString &w = t.at(k).norm;
        const bool after = w == QStringLiteral("بن") && n.ismAr.isEmpty() && k == baseWords;
        if (!after && w != normalizeArabic(QStringLiteral("مولى")))
            continue;
        // The unit after it: "عبد الرحمن", "ابن عمر", "أبي أحمد".
        qsizetype e = k + 2;
        const QString &next = t.at(k + 1).norm;
        if (e < t.size() &&
            (rijal_words::nameKeyCompounds().contains(next) || next == QStringLiteral("ابن") ||
             next == QStringLiteral("بن") || next == QStringLiteral("ابي")))
            ++e;
        QString unit = joinRaw(t, k, e);
        if (t.at(k + 1).raw == QStringLiteral("بن"))
            unit.replace(QStringLiteral(" بن "), QStringLiteral(" ابن ")); // "مولى ابن عمر"
        out.append(base + QLatin1Char(' ') + unit);
    }
    return out;
}

void chooseDisplayNames(NarratorCatalog &cat, const QHash<qint64, QString> &kunyaHeads)
{
    const QHash<QString, int> kashif = kashifCitations(cat);
    auto baseOf = [&](const Narrator &n) -> QString {
        if (kunyaHeads.contains(n.id))
            return kunyaHeads.value(n.id);
        if (n.ismAr.isEmpty()) {
            // The head of the entry: "أبو هريرة", "أبو عبد الرحمن", "ابن أبي ذئب".
            const NarratorTokens t = tokenizeEntry(n.nameAr);
            const QSet<QString> &compound = rijal_words::entryHeadCompounds();
            qsizetype e = std::min<qsizetype>(t.size(), 2);
            for (qsizetype k = 1; k < e && e < t.size(); ++k) {
                if (compound.contains(t.at(k).norm))
                    ++e;
            }
            QString s = joinRaw(t, 0, e);
            if (s.startsWith(QStringLiteral("بن ")))
                s.prepend(QChar(u'ا'));
            return s;
        }
        if (n.forefathers.isEmpty())
            return n.ismAr;
        return n.ismAr + (n.female ? QStringLiteral(" بنت ") : QStringLiteral(" بن ")) +
               n.forefathers.first();
    };
    const qsizetype count = cat.narrators.size();
    QHash<QString, QList<qsizetype>> fathers; // "ism|father" → the men the book holds so
    for (qsizetype i = 0; i < count; ++i) {
        const Narrator &n = cat.narrators.at(i);
        if (!n.ismAr.isEmpty() && !n.forefathers.isEmpty())
            fathers[norm(n.ismAr + QLatin1Char('|') + n.forefathers.first())].append(i);
    }
    // His father is in the book: the nasab goes on alike, or they share a nisba.
    auto fatherHeld = [&](const Narrator &n) {
        if (n.ismAr.isEmpty() || n.forefathers.size() < 2)
            return false;
        const QList<qsizetype> found =
            fathers.value(norm(n.forefathers.at(0) + QLatin1Char('|') + n.forefathers.at(1)));
        return std::any_of(found.cbegin(), found.cend(), [&](qsizetype f) {
            const Narrator &father = cat.narrators.at(f);
            if (n.forefathers.size() > 2 && father.forefathers.size() > 1)
                return norm(n.forefathers.at(2)) == norm(father.forefathers.at(1));
            return std::any_of(n.nisbas.cbegin(), n.nisbas.cend(),
                               [&](const QString &x) { return father.nisbas.contains(x); });
        });
    };
    QList<QString> bases(count);
    QHash<QString, QList<qsizetype>> groups;
    for (qsizetype i = 0; i < count; ++i) {
        bases[i] = baseOf(cat.narrators.at(i));
        groups[norm(bases.at(i))].append(i);
    }
    // A by-name tells namesakes apart best ("يحيى بن سعيد القطان"), then a tribe, then a town.
    auto nisbaOptions = [](const Narrator &n) {
        QStringList tribal;
        QStringList towns;
        for (qsizetype k = n.nisbas.size() - 1; k >= 0; --k)
            (isCityNisba(norm(n.nisbas.at(k))) ? towns : tribal).append(n.nisbas.at(k));
        QStringList out;
        if (n.laqabAr.startsWith(QStringLiteral("ال")) && !n.laqabAr.contains(QLatin1Char(' ')))
            out.append(n.laqabAr);
        return out + tribal + towns;
    };
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QList<qsizetype> &group = it.value();
        qsizetype top = -1;
        int topScore = -1;
        bool topTie = false;
        for (qsizetype i : group) {
            const int p = prominence(cat.narrators.at(i));
            if (p > topScore) {
                topScore = p;
                top = i;
                topTie = false;
            } else if (p == topScore) {
                topTie = true;
            }
        }
        for (qsizetype i : group) {
            Narrator &n = cat.narrators[i];
            if (group.size() == 1 || (i == top && !topTie && n.gradeLevel == 1)) {
                n.displayNameAr = bases.at(i);
                continue;
            }
            QString d;
            // The son of a man the book holds is cited with his grandfather, the family's
            // name ("محمد بن عبد الله بن نمير", "عثمان بن محمد بن أبي شيبة").
            if (fatherHeld(n))
                d = bases.at(i) + QStringLiteral(" بن ") + n.forefathers.at(1);
            const QStringList options = nisbaOptions(n);
            // Else the form by which al-Kashif's lists cite him, when they do more than once:
            // "أبو سلمة بن عبد الرحمن", "نافع مولى ابن عمر".
            const QStringList forms = qualifiedForms(n, bases.at(i), options);
            if (d.isEmpty()) {
                int best = 1;
                for (const QString &form : forms) {
                    const int c = kashif.value(citationKey(form));
                    if (c > best) {
                        best = c;
                        d = form;
                    }
                }
            }
            // A nisba that a less cited namesake shares still names the more cited man.
            const int mine = prominence(n);
            for (const QString &nisba : options) {
                if (!d.isEmpty())
                    break;
                bool shared = false;
                for (qsizetype j : group) {
                    const Narrator &other = cat.narrators.at(j);
                    if (j != i && prominence(other) >= mine &&
                        (other.nisbas.contains(nisba) || other.laqabAr == nisba))
                        shared = true;
                }
                if (!shared) {
                    d = bases.at(i) + QLatin1Char(' ') + nisba;
                    break;
                }
            }
            if (d.isEmpty() && !n.ismAr.isEmpty() && n.forefathers.size() > 1)
                d = bases.at(i) + QStringLiteral(" بن ") + n.forefathers.at(1);
            if (d.isEmpty() && !options.isEmpty())
                d = bases.at(i) + QLatin1Char(' ') + options.first();
            // "أبو عبيدة بن محمد": a kunya goes with the father the entry gives.
            const QString withFather = bases.at(i) + QStringLiteral(" بن ");
            for (const QString &form : forms) {
                if (d.isEmpty() && n.ismAr.isEmpty() && form.startsWith(withFather))
                    d = form;
            }
            n.displayNameAr = d.isEmpty() ? bases.at(i) : d;
        }
    }
    for (Narrator &n : cat.narrators) {
        if (n.displayNameAr.isEmpty())
            n.displayNameAr = n.nameAr;
    }
}

// Where al-Kashif's lists cite a man by his ism and a by-name or nisba more often than by
// his ism and father, so does his name: "سليمان التيمي", "عاصم الأحول", "هشام الدستوائي".
// Of several men such a form could name, the most cited takes it.
void preferCitedForms(NarratorCatalog &cat)
{
    constexpr int kCited = 3;
    const QHash<QString, int> kashif = kashifCitations(cat);
    QMap<QString, QList<qsizetype>> byForm; // in name order, for a reproducible choice
    for (qsizetype i = 0; i < cat.narrators.size(); ++i) {
        const Narrator &n = cat.narrators.at(i);
        if (n.ismAr.isEmpty() || n.gradeLevel == 1)
            continue;
        QStringList tags = n.nisbas;
        if (n.laqabAr.startsWith(QStringLiteral("ال")) && !n.laqabAr.contains(QLatin1Char(' ')))
            tags.prepend(n.laqabAr);
        for (const QString &tag : std::as_const(tags))
            byForm[citationKey(n.ismAr + QLatin1Char(' ') + tag)].append(i);
    }
    for (auto it = byForm.cbegin(); it != byForm.cend(); ++it) {
        const int c = kashif.value(it.key());
        if (c < kCited)
            continue;
        qsizetype best = -1;
        int bestProminence = -1;
        bool tie = false;
        for (qsizetype i : it.value()) {
            // The one the Taqrib refers readers to by that name ("سليمان التيمي") first.
            const Narrator &m = cat.narrators.at(i);
            const bool referred =
                std::any_of(m.crossRefNames.cbegin(), m.crossRefNames.cend(),
                            [&](const QString &r) { return citationKey(r) == it.key(); });
            const int p = prominence(m) + (referred ? 100 : 0);
            if (p > bestProminence) {
                bestProminence = p;
                best = i;
                tie = false;
            } else if (p == bestProminence && i != best) {
                tie = true;
            }
        }
        if (tie)
            continue;
        Narrator &n = cat.narrators[best];
        // "يحيى بن سعيد القطان" already names him by it.
        if (c <= kashif.value(citationKey(n.displayNameAr)) ||
            citationKey(n.displayNameAr).endsWith(QLatin1Char(' ') + it.key().section(u' ', -1)))
            continue;
        // The tag as the entry writes it.
        const QString tag = it.key().section(QLatin1Char(' '), -1);
        QStringList tags = n.nisbas;
        tags.prepend(n.laqabAr);
        for (const QString &t : std::as_const(tags)) {
            if (norm(t) == tag) {
                n.displayNameAr = n.ismAr + QLatin1Char(' ') + t;
                break;
            }
        }
    }
}

// Whether every man called by this shuhra is cited by the six books less widely.
bool lessCitedHolders(const NarratorCatalog &cat, const QString &shuhra, int than)
{
    return std::none_of(cat.narrators.cbegin(), cat.narrators.cend(), [&](const Narrator &m) {
        return norm(m.shuhraAr) == shuhra && prominence(m) >= than;
    });
}

// Scholars cite a man by the name he is known by ("الأعمش", "ابن جريج", "غندر") when the
// Taqrib gives one and no one else bears it.
void preferKnownNames(NarratorCatalog &cat, const QHash<qint64, QString> &kunyaHeads)
{
    constexpr int kCitedAlone = 3; // "غندر" 19 times in al-Kashif's lists, "زاج" twice
    const QHash<QString, int> kashif = kashifCitations(cat);
    const QHash<QString, int> bearers = nameWordBearers(cat);
    QHash<QString, int> holders;
    QHash<QString, int> referred; // holders the Taqrib refers readers to by that name
    QHash<QString, int> cited;    // holders the six books cite
    for (const Narrator &n : std::as_const(cat.narrators)) {
        if (n.shuhraAr.isEmpty())
            continue;
        ++holders[norm(n.shuhraAr)];
        if (n.crossRefNames.contains(n.shuhraAr))
            ++referred[norm(n.shuhraAr)];
        if (prominence(n) > 0)
            ++cited[norm(n.shuhraAr)];
    }
    for (Narrator &n : cat.narrators) {
        const QString &s = n.shuhraAr;
        // Two men called "غندر": the one the Taqrib's "غندر" points to, or the one the six
        // books cite beside a namesake listed only to tell them apart, is cited so.
        const bool own = holders.value(norm(s)) == 1 ||
                         (referred.value(norm(s)) == 1 && n.crossRefNames.contains(s)) ||
                         (cited.value(norm(s)) == 1 && prominence(n) > 0);
        if (s.isEmpty() || !own || n.gradeLevel == 1 || kunyaHeads.contains(n.id))
            continue;
        const QString first = norm(s.section(QLatin1Char(' '), 0, 0));
        // A by-name only the entry gives ("المعروف بالزمن") is not how he is cited; one the
        // Taqrib refers readers by is, and so is "ابن فلان".
        const bool ibn = first == QStringLiteral("ابن") || first == QStringLiteral("بن");
        if (!ibn && !n.crossRefNames.contains(s))
            continue;
        // "مشهور بكنيته وباسمه": he is cited by his name (محمد بن المثنى).
        if (n.bioAr.contains(QStringLiteral("مشهور بكنيته وباسمه")))
            continue;
        // A kunya alone is no name for a later man ("أبو محمد"); "ابن" and a laqab are.
        if (first == QStringLiteral("ابو") || first == QStringLiteral("ابي") ||
            first == QStringLiteral("ام"))
            continue;
        QString name = s.startsWith(QStringLiteral("بن ")) ? QStringLiteral("ا") + s : s;
        // "ابن وهب المصري صاحب مالك": "ابن وهب" when no one else goes by it.
        const QStringList words = name.split(QLatin1Char(' '));
        // So too when the lists cite him by it and its other bearers are less cited.
        const QString two = words.mid(0, 2).join(QLatin1Char(' '));
        if (ibn && words.size() > 2 &&
            (!holders.contains(norm(two)) || (kashif.value(citationKey(two)) >= kCitedAlone &&
                                              lessCitedHolders(cat, norm(two), prominence(n)))))
            name = two;
        if (isSiglum(norm(name)))
            continue;
        // A one-word by-name leads only when the scholars cite him by it ("غندر"); where they
        // put his ism before it, so does the name ("أحمد زاج", "ربيعة الرأي"); a by-name no
        // one cites leaves his name as it is. One that many bear takes the ism later on.
        if (!ibn && words.size() == 1 && bearers.value(norm(name)) <= kTelling) {
            const QString head = !n.ismAr.isEmpty() ? n.ismAr : n.kunyaAr;
            const QString withHead = head + QLatin1Char(' ') + name;
            const int alone = kashif.value(citationKey(name));
            const int headed = head.isEmpty() ? 0
                                              : kashif.value(citationKey(withHead)) +
                                                    (n.crossRefNames.contains(withHead) ? 2 : 0);
            if (alone < kCitedAlone || alone < headed) {
                // "الحسن بن الصباح" is cited more often than "الحسن البزار".
                // A bare kunya or ism still takes the by-name ("أبو العباس القلوري").
                const bool bareHead = norm(n.displayNameAr) == norm(head);
                if (!bareHead &&
                    (headed == 0 || kashif.value(citationKey(n.displayNameAr)) >= headed))
                    continue;
                name = withHead;
            }
        }
        n.displayNameAr = name;
    }
}

// A by-name that many entries bear ("التيمي", "الثقفي", "الطويل") names no one alone:
// scholars put the ism before it ("سليمان التيمي", "حميد الطويل").
void qualifyCommonByNames(NarratorCatalog &cat)
{
    const QHash<QString, int> bearers = nameWordBearers(cat);
    for (Narrator &n : cat.narrators) {
        const QString &d = n.displayNameAr;
        if (d.contains(QLatin1Char(' ')) || !d.startsWith(QStringLiteral("ال")) ||
            bearers.value(norm(d)) <= kTelling)
            continue;
        const QString head = !n.ismAr.isEmpty() ? n.ismAr : n.kunyaAr;
        if (!head.isEmpty() && norm(head) != norm(d))
            n.displayNameAr = head + QLatin1Char(' ') + d;
    }
}

// A bare ism ("يزيد") or a name that several entries share ("أم محمد") says nothing:
// such names grow word by word from the entry's own name until they name one man.
void distinguishDisplayNames(NarratorCatalog &cat)
{
    // In name order: a name one group grows into is taken for the groups after it, so the
    // order must not follow the hash.
    QMap<QString, QList<qsizetype>> byName;
    for (qsizetype i = 0; i < cat.narrators.size(); ++i)
        byName[norm(cat.narrators.at(i).displayNameAr)].append(i);
    QSet<QString> taken(byName.keyBegin(), byName.keyEnd());
    const QSet<QString> &dangling = rijal_words::danglingNameWords();
    auto grow = [&](Narrator &n, const QList<qsizetype> &group) {
        // The entry goes on past the name with what tells her apart ("والدة محمد بن
        // قيس"), up to its verdict.
        // Its spelling notes ("بفتح أوله") and a closing "آخر" are no part of it.
        NarratorTokens entry = tokenizeEntry(n.bioAr);
        const qsizetype nameWords = n.nameAr.count(QLatin1Char(' ')) + 1;
        for (qsizetype k = 1; k < entry.size(); ++k) {
            if (rijal_words::verdictOpeners().contains(entry.at(k).norm)) {
                entry = entry.mid(0, k);
                break;
            }
        }
        QStringList written;
        QStringList words;
        for (const NarratorToken &w : stripSpellingNotes(entry)) {
            if (rijal_words::namesakeMarks().contains(w.norm))
                continue;
            written.append(w.raw);
            // "بصري" as the entry writes it is "البصري" in a name.
            const bool town = !words.isEmpty() && isCityNisba(QStringLiteral("ال") + w.norm);
            words.append(town ? QStringLiteral("ال") + w.raw : w.raw);
        }
        words = words.mid(0, nameWords + 6);
        if (!written.join(QLatin1Char(' ')).startsWith(n.nameAr))
            words = n.nameAr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype have = n.displayNameAr.count(QLatin1Char(' ')) + 1;
        for (qsizetype len = have + 1; len <= words.size(); ++len) {
            if (dangling.contains(norm(words.at(len - 1))))
                continue;
            const QString candidate = words.mid(0, len).join(QLatin1Char(' '));
            const QString key = norm(candidate);
            if (taken.contains(key))
                continue;
            // Not a name that would fit a namesake of the group as well.
            const bool fitsOther = std::any_of(group.cbegin(), group.cend(), [&](qsizetype j) {
                const QString other = norm(cat.narrators.at(j).bioAr);
                return &cat.narrators.at(j) != &n &&
                       (other == key || other.startsWith(key + QLatin1Char(' ')));
            });
            if (fitsOther)
                continue;
            taken.insert(key);
            n.displayNameAr = candidate;
            return;
        }
    };
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const QList<qsizetype> &group = it.value();
        qsizetype keep = -1; // the most cited of namesakes keeps the short name
        int best = 0;
        bool tie = false;
        for (qsizetype i : group) {
            const int p = prominence(cat.narrators.at(i));
            if (p > best) {
                best = p;
                keep = i;
                tie = false;
            } else if (p == best) {
                tie = true;
            }
        }
        for (qsizetype i : group) {
            Narrator &n = cat.narrators[i];
            const bool bare =
                !n.displayNameAr.contains(QLatin1Char(' ')) && n.displayNameAr == n.ismAr;
            if (bare || (group.size() > 1 && (i != keep || tie)))
                grow(n, group);
        }
    }
}

} // namespace

NarratorCatalog buildNarratorCatalog(const RijalBooks &books)
{
    NarratorCatalog cat;
    cat.stats.taqribEntries = int(books.taqrib.size());
    cat.stats.kashifEntries = int(books.kashif.size());
    cat.stats.crossRefLines = books.crossRefLines;
    cat.stats.crossRefsParsed = int(books.crossRefs.size());

    for (const TaqribEntry &e : books.taqrib) {
        if (cat.indexById.contains(e.number))
            continue; // a number given twice keeps its first entry
        cat.indexById.insert(e.number, cat.narrators.size());
        cat.narrators.append(fromTaqrib(e));
    }

    const QList<int> matchOf = matchKashif(books.taqrib, books.kashif);
    for (qsizetype k = 0; k < books.kashif.size(); ++k) {
        const KashifEntry &ke = books.kashif.at(k);
        if (matchOf.at(k) >= 0) {
            const qint64 id = books.taqrib.at(matchOf.at(k)).number;
            Narrator &n = cat.narrators[cat.indexById.value(id)];
            if (n.kashifNumber == 0) {
                mergeKashif(n, ke, cat.stats);
                ++cat.stats.kashifMatched;
            }
            continue;
        }
        Narrator n = fromKashif(ke);
        if (n.nameAr.isEmpty() || cat.indexById.contains(n.id))
            continue;
        cat.indexById.insert(n.id, cat.narrators.size());
        cat.narrators.append(n);
    }

    // Cross-references: more names to find a man by, and the kunya of companions.
    QHash<qint64, QString> kunyaHeads;
    const TargetResolver resolver(books.taqrib);
    // A one-word cross-reference is a by-name ("غندر") unless men are named so.
    QSet<QString> ismFirstWords;
    for (const TaqribEntry &e : books.taqrib) {
        if (!e.name.isEmpty())
            ismFirstWords.insert(e.name.first().norm);
    }
    for (const TaqribCrossRef &ref : books.crossRefs) {
        QStringList evidence;
        for (const QString &w : canonicalWords(ref.headTokens)) {
            if (w != QStringLiteral("بن") && w != QStringLiteral("ابو") &&
                w != QStringLiteral("ام"))
                evidence.append(w);
        }
        const int t = resolver.resolve(canonicalWords(ref.target), evidence);
        if (t < 0)
            continue;
        ++cat.stats.crossRefsResolved;
        Narrator &n = cat.narrators[cat.indexById.value(books.taqrib.at(t).number)];
        const QString &h0 = ref.headTokens.first().norm;
        // "الأسود أبو سلام": a bare ism that many men bear is no name of this one.
        if (ref.headTokens.size() == 1 && ismFirstWords.contains(h0))
            continue;
        appendUnique(n.aliases, ref.head);
        appendUnique(n.crossRefNames, ref.head);
        if (ref.headIsKunya) {
            const QString kunya = parseNameParts(ref.headTokens).kunya;
            if (n.kunyaAr.isEmpty())
                n.kunyaAr = kunya;
            // A companion goes by the kunya only when his own entry gives that kunya too.
            else if (n.gradeLevel == 1 && !kunyaHeads.contains(n.id) &&
                     norm(n.kunyaAr) == norm(kunya))
                kunyaHeads.insert(n.id, ref.head);
        } else if (h0.startsWith(QStringLiteral("ال")) || h0 == QStringLiteral("بن") ||
                   h0 == QStringLiteral("ابن") ||
                   (ref.headTokens.size() == 1 && !ismFirstWords.contains(h0))) {
            if (n.shuhraAr.isEmpty() || ref.head.size() < n.shuhraAr.size())
                n.shuhraAr = ref.head;
        }
    }
    for (Narrator &n : cat.narrators) {
        if (n.shuhraAr.isEmpty() && !n.kunyaAr.isEmpty() &&
            (kunyaHeads.contains(n.id) || n.ismAr.isEmpty()))
            n.shuhraAr = kunyaHeads.value(n.id, n.kunyaAr);
    }
    // Those the Taqrib calls by their kunya and a forefather ("أبو بكر بن أبي شيبة").
    for (const TaqribEntry &e : books.taqrib) {
        if (e.parts.kunyaByForefather.isEmpty() || kunyaHeads.contains(e.number))
            continue;
        kunyaHeads.insert(e.number, e.parts.kunyaByForefather);
        Narrator &n = cat.narrators[cat.indexById.value(e.number)];
        if (n.shuhraAr.isEmpty())
            n.shuhraAr = e.parts.kunyaByForefather;
    }
    // Those the Taqrib says are known by their kunya.
    for (const TaqribEntry &e : books.taqrib) {
        if (!e.parts.knownByKunya || e.parts.kunya.isEmpty())
            continue;
        const qint64 id = e.number;
        if (!kunyaHeads.contains(id))
            kunyaHeads.insert(id, e.parts.kunya);
        Narrator &n = cat.narrators[cat.indexById.value(id)];
        if (n.shuhraAr.isEmpty())
            n.shuhraAr = e.parts.kunya;
    }

    // The authors of the two Sahihs close every chain of their books.
    for (qint64 id : {qint64(5727), qint64(6623)}) {
        if (const auto it = cat.indexById.constFind(id); it != cat.indexById.constEnd())
            cat.narrators[*it].gradeTier = QStringLiteral("compiler");
    }

    chooseDisplayNames(cat, kunyaHeads);
    preferCitedForms(cat);
    preferKnownNames(cat, kunyaHeads);
    qualifyCommonByNames(cat);
    distinguishDisplayNames(cat);
    // Al-Bukhari is known by his town, not by his clan.
    if (const auto it = cat.indexById.constFind(5727); it != cat.indexById.constEnd())
        cat.narrators[*it].displayNameAr = QStringLiteral("محمد بن إسماعيل البخاري");
    for (Narrator &n : cat.narrators)
        fillNameForms(n);
    return cat;
}

NarratorCatalog loadNarratorCatalog(const QDir &narratorsDir)
{
    auto find = [&](const QString &folder, const QString &suffix) {
        const QDir d(narratorsDir.filePath(folder));
        const QStringList files = d.entryList(QDir::Files, QDir::Name);
        for (const QString &f : files) {
            if (f.endsWith(suffix) && !f.endsWith(QLatin1String(".yml")))
                return d.filePath(f);
        }
        throw std::runtime_error("no " + suffix.toStdString() + " text in " +
                                 d.path().toStdString());
    };
    RijalBooks books;
    parseTaqribLines(
        readOpenItiLines(find(QStringLiteral("openiti_taqrib"), QStringLiteral(".completed"))),
        books);
    parseKashifLines(
        readOpenItiLines(find(QStringLiteral("openiti_kashif"), QStringLiteral("-ara1"))), books);
    if (books.taqrib.size() < 1000 || books.kashif.size() < 1000)
        throw std::runtime_error("the rijal books yielded too few entries (" +
                                 std::to_string(books.taqrib.size()) + " and " +
                                 std::to_string(books.kashif.size()) + ")");
    return buildNarratorCatalog(books);
}
