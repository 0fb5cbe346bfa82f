#include "arabic_roots.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

constexpr char16_t kAlef = u'ا';
constexpr char16_t kWaw = u'و';
constexpr char16_t kYa = u'ي';

QString letters(QChar a, QChar b, QChar c)
{
    const QChar l[]{a, b, c};
    return QString(l, 3);
}

bool isWeak(QChar c)
{
    return c == kAlef || c == kWaw || c == kYa;
}

const std::array<QString, 11> &pronouns()
{
    // Longest first, so "ـهما" is not read as "ـها".
    static const std::array<QString, 11> list{
        QStringLiteral("هما"), QStringLiteral("كما"), QStringLiteral("هم"), QStringLiteral("هن"),
        QStringLiteral("كم"),  QStringLiteral("كن"),  QStringLiteral("ها"), QStringLiteral("نا"),
        QStringLiteral("ني"),  QStringLiteral("ه"),   QStringLiteral("ك")};
    return list;
}

// The ending may go when at least `keep` letters stay.
bool canDropEnd(const QString &word, const QString &end)
{
    const qsizetype keep = end.size() == 1 ? 3 : 2;
    return word.endsWith(end) && word.size() - end.size() >= keep;
}

struct Step
{
    QString form;
    int cost;
};

// The forms one step shorter than `form`, each with what the step costs: endings are
// the likeliest additions, the letters of the patterns and a particle left on the
// front less so.
QList<Step> shorterForms(const QString &form)
{
    static const std::array<QString, 18> endings{
        QStringLiteral("هما"), QStringLiteral("كما"), QStringLiteral("ات"), QStringLiteral("ون"),
        QStringLiteral("ين"),  QStringLiteral("ان"),  QStringLiteral("وا"), QStringLiteral("تم"),
        QStringLiteral("هم"),  QStringLiteral("كم"),  QStringLiteral("ها"), QStringLiteral("نا"),
        QStringLiteral("ني"),  QStringLiteral("ه"),   QStringLiteral("ت"),  QStringLiteral("ي"),
        QStringLiteral("ك"),   QStringLiteral("ء")};
    static const std::array<QString, 7> articles{
        QStringLiteral("وال"), QStringLiteral("فال"), QStringLiteral("بال"), QStringLiteral("كال"),
        QStringLiteral("لل"),  QStringLiteral("ال"),  QStringLiteral("ست")};
    static const QString patternFronts = QStringLiteral("يتنام");
    static const QString particleFronts = QStringLiteral("وفبكل");

    QList<Step> out;
    const qsizetype n = form.size();
    if (n < 3)
        return out;
    // Three letters with a final ه or ت may be a two-letter stem with a feminine
    // ending or a pronoun: نيه (نية), عده (عدة), يده.
    if (n == 3) {
        if (form.at(2) == u'ه' || form.at(2) == u'ت')
            out.append({form.left(2), 1});
        return out;
    }
    for (const QString &end : endings) {
        if (canDropEnd(form, end))
            out.append({form.left(n - end.size()), 1});
    }
    if (patternFronts.contains(form.at(0)))
        out.append({form.mid(1), 2});
    for (qsizetype i = 1; i + 1 < n; ++i) {
        if (isWeak(form.at(i)))
            out.append({form.left(i) + form.mid(i + 1), 2});
    }
    if (form.at(1) == u'ت')
        out.append({form.left(1) + form.mid(2), 2});
    for (const QString &article : articles) {
        if (form.startsWith(article) && n - article.size() >= 2)
            out.append({form.mid(article.size()), 2});
    }
    if (particleFronts.contains(form.at(0)))
        out.append({form.mid(1), 2});
    return out;
}

// A three-letter root as the word shows it, then with its weak letter replaced.
QStringList rootsOf(const QString &three)
{
    QStringList out{three};
    const QChar a = three.at(0), b = three.at(1), c = three.at(2);
    if (isWeak(b)) {
        out << letters(a, QChar(kWaw), c) << letters(a, QChar(kYa), c);
    }
    if (isWeak(c)) {
        out << letters(a, b, QChar(kYa)) << letters(a, b, QChar(kWaw))
            << letters(a, b, QChar(kAlef));
    }
    return out;
}

// Two letters left: a root with a weak letter dropped or its last letter doubled.
QStringList rootsOfTwo(const QString &two)
{
    const QChar a = two.at(0), b = two.at(1);
    return {letters(a, QChar(kWaw), b),  letters(a, QChar(kYa), b),  letters(a, b, b),
            letters(a, b, QChar(kYa)),   letters(a, b, QChar(kWaw)), letters(a, b, QChar(kAlef)),
            letters(QChar(kAlef), a, b), letters(QChar(kWaw), a, b)};
}

bool isArabicLetters(const QString &word)
{
    for (QChar c : word) {
        if (c.unicode() < 0x0621 || c.unicode() > 0x064A)
            return false;
    }
    return !word.isEmpty();
}

} // namespace

QString stripArabicClitics(const QString &word)
{
    QString s = word;
    if (s.size() >= 4 && (s.at(0) == kWaw || s.at(0) == u'ف'))
        s.remove(0, 1);
    bool article = false;
    static const std::array<QString, 4> articles{QStringLiteral("بال"), QStringLiteral("كال"),
                                                 QStringLiteral("لل"), QStringLiteral("ال")};
    for (const QString &front : articles) {
        if (s.startsWith(front) && s.size() - front.size() >= 2) {
            s.remove(0, front.size());
            article = true;
            break;
        }
    }
    // A bare ب ك ل is taken off only before a long remainder: in "لسانه" the ل is the
    // root's own.
    if (!article && s.size() >= 6 && QStringLiteral("بكل").contains(s.at(0)))
        s.remove(0, 1);
    if (!article) {
        for (const QString &pronoun : pronouns()) {
            if (canDropEnd(s, pronoun)) {
                s.chop(pronoun.size());
                break;
            }
        }
    }
    return s;
}

QStringList likelyArabicRoots(const QString &word, int limit)
{
    if (!isArabicLetters(word))
        return {};
    // Cheapest first: a root reached by taking off likelier additions comes first.
    constexpr int kMaxCost = 7;
    constexpr qsizetype kMaxForms = 600;
    std::array<QStringList, kMaxCost + 2> forms;
    std::array<QStringList, kMaxCost + 3> found;
    QHash<QString, int> bestCost;
    auto reach = [&](const QString &form, int cost) {
        if (cost > kMaxCost || bestCost.size() > kMaxForms)
            return;
        const auto it = bestCost.constFind(form);
        if (it != bestCost.constEnd() && *it <= cost)
            return;
        bestCost.insert(form, cost);
        forms[cost].append(form);
    };
    reach(stripArabicClitics(word), 0);
    reach(word, 2);
    for (int cost = 0; cost <= kMaxCost; ++cost) {
        for (qsizetype i = 0; i < forms[cost].size(); ++i) {
            const QString form = forms[cost].at(i);
            if (bestCost.value(form) != cost)
                continue; // reached more cheaply since
            if (form.size() == 3) {
                const QStringList r = rootsOf(form);
                found[cost].append(r.first());
                found[cost + 1].append(r.mid(1));
            } else if (form.size() == 2 && cost + 2 < int(found.size())) {
                found[cost + 2].append(rootsOfTwo(form));
            }
            for (const Step &step : shorterForms(form))
                reach(step.form, cost + step.cost);
        }
    }
    QStringList roots;
    QSet<QString> seen;
    for (const QStringList &bucket : found) {
        for (const QString &r : bucket) {
            if (roots.size() < limit && !seen.contains(r)) {
                seen.insert(r);
                roots.append(r);
            }
        }
    }
    return roots;
}
