#include "isnad/narrator_link.h"

#include "isnad/chain_context.h"
#include "isnad/isnad_words.h"

#include "core/arabic_norm.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Links between neighbours that cost more than this, with no list naming them, are dropped.
constexpr double kImplausible = -4.0;
constexpr qsizetype kMaxCandidates = 12;

// The best of several scored readings and the score of the next: a reading stands only
// when it leads by a margin. P is what is kept of the best reading.
template <typename P> struct BestOf
{
    double top = -1e18;
    double second = -1e18;
    P pick{};
    bool found = false;

    void offer(double score, const P &p)
    {
        if (score > top) {
            second = top;
            top = score;
            pick = p;
            found = true;
        } else if (score > second) {
            second = score;
        }
    }
    bool leadsBy(double margin) const { return found && top - second >= margin; }
};

int sixBookReach(const Narrator &n)
{
    if (n.sigla.contains(QStringLiteral("ع")))
        return 6;
    int reach = 0;
    for (const char *s : {"خ", "م", "د", "ت", "س", "ق"})
        reach += n.sigla.contains(QString::fromUtf8(s)) ? 1 : 0;
    if (reach == 0 && n.sigla.contains(QStringLiteral("4")))
        reach = 4;
    return reach;
}

bool inCollection(const Narrator &n, int collectionId)
{
    return collectionId == Collection::Bukhari ? n.inBukhari() : n.inMuslim();
}

// Words by which a man says he heard the one he names himself.
bool isOwnHearing(const QString &via)
{
    return isnad_words::ownHearingKeys().contains(via);
}

QSet<QString> normalisedSet(const QStringList &names)
{
    // The Kashif writes kin as "ابنه معتمر", "أخوه عبد الله": the name after the word of
    // kinship is the man's.
    const QSet<QString> &kin = isnad_words::kashifKinWords();
    QSet<QString> out;
    for (const QString &s : names) {
        const QString n = normalizeArabic(s).simplified();
        if (n.isEmpty())
            continue;
        out.insert(n);
        const QString first = n.section(QLatin1Char(' '), 0, 0);
        if (kin.contains(first) && n.contains(QLatin1Char(' ')))
            out.insert(n.section(QLatin1Char(' '), 1));
    }
    return out;
}

} // namespace

NarratorLinker::NarratorLinker(const NarratorCatalog &catalog)
    : m_catalog(catalog)
    , m_ibn(normalizeArabic(QStringLiteral("ابن")) + QLatin1Char(' '))
{
    m_abu = normalizeArabic(QStringLiteral("أبو"));
    m_allah = normalizeArabic(QStringLiteral("الله"));
    m_al = normalizeArabic(QStringLiteral("ال"));
    m_alifHamza = normalizeArabic(QStringLiteral("اء"));
    m_abd = normalizeArabic(QStringLiteral("عبد"));
    m_bin = normalizeArabic(QStringLiteral("بن"));

    m_kunyaCases = {normalizeArabic(QStringLiteral("أبي")), normalizeArabic(QStringLiteral("أبا"))};
    for (const char *w : {"بن", "بنت", "ابن", "ابو", "ابي", "ابا", "ام", "عبد"})
        m_linkWords.insert(normalizeArabic(QString::fromUtf8(w)));
    m_bukhari = catalog.indexById.value(kBukhariId, -1);
    m_muslim = catalog.indexById.value(kMuslimId, -1);
    const qsizetype count = catalog.narrators.size();
    m_forms.reserve(count);
    m_teachers.reserve(count);
    m_students.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Narrator &n = catalog.narrators.at(i);
        QSet<QString> forms;
        QStringList names;
        for (const QString &f : n.nameForms)
            names += spellings(f);
        for (const QString &f : std::as_const(names)) {
            if (f.isEmpty() || forms.contains(f))
                continue;
            forms.insert(f);
            m_byForm[f].append(i);
        }
        // A chain, and the Kashif's lists, often call a man by his bare ism or after a
        // forefather further up.
        QStringList parts;
        if (!n.ismAr.isEmpty())
            parts.append(normalizeArabic(n.ismAr));
        for (qsizetype k = 1; k < n.forefathers.size() && k < 4; ++k)
            parts.append(normalizeArabic(QStringLiteral("ابن ") + n.forefathers.at(k)));
        if (!n.kunyaAr.isEmpty())
            for (qsizetype k = 0; k < n.forefathers.size() && k < 4; ++k)
                parts.append(
                    normalizeArabic(n.kunyaAr + QStringLiteral(" بن ") + n.forefathers.at(k)));
        // The head of a long name: "أبو سلمة بن عبد الرحمن" of "أبو سلمة بن عبد الرحمن بن
        // عوف الزهري".
        for (const QString &f : std::as_const(names)) {
            const QStringList words = f.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype k = 3; k < words.size(); ++k)
                if (!m_linkWords.contains(words.at(k - 1)) && words.at(k) == m_bin)
                    parts.append(words.first(k).join(QLatin1Char(' ')));
        }
        // "أبو رجاء العطاردي", the name the Taqrib refers him by: the Kashif's lists call
        // him by the nisba alone ("وعنه … العطاردي").
        for (const QString &u : n.crossRefNames) {
            const QStringList words =
                normalizeArabic(u).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 3 && words.first() == m_abu && words.last().startsWith(m_al))
                parts.append(words.last());
        }
        for (const QString &p : std::as_const(parts)) {
            if (!p.isEmpty() && !forms.contains(p)) {
                forms.insert(p);
                m_byPart[p].append(i);
            }
        }
        // The Kashif lists a compiler among a man's students by name or by his siglum.
        if (n.id == kBukhariId)
            forms.insert(QStringLiteral("خ"));
        else if (n.id == kMuslimId)
            forms.insert(QStringLiteral("م"));
        QSet<QString> heads;
        for (const QString &f : std::as_const(forms))
            heads.insert(headOf(f));
        m_heads.append(heads);
        m_forms.append(forms);
        if (!n.ismAr.isEmpty())
            m_byIsm[plainName(n.ismAr)].append(i);
        if (!n.kunyaAr.isEmpty())
            m_byKunya[plainName(n.kunyaAr)].append(i);
        if (!n.forefathers.isEmpty())
            m_byFather[plainName(n.forefathers.first())].append(i);
        if (n.forefathers.size() > 2)
            m_byGrandfather[plainName(n.forefathers.at(1))].append(i);
        // "محمد بن عبد الله بن مسلم … بن أخي الزهري": the entry calls him a nephew.
        const QStringList own = normalizeArabic(n.nameAr + QLatin1Char(' ') + n.shuhraAr +
                                                QLatin1Char(' ') + n.bioAr.left(240))
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_entryText.append(QLatin1Char(' ') + own.join(QLatin1Char(' ')) + QLatin1Char(' '));
        QSet<QString> described;
        for (qsizetype k = 1; k + 1 < own.size(); ++k) {
            if ((own.at(k) != QStringLiteral("اخي") && own.at(k) != QStringLiteral("اخت")) ||
                (own.at(k - 1) != m_bin && own.at(k - 1) != m_ibn.trimmed()))
                continue;
            for (qsizetype len = 1; len <= 4 && k + len < own.size(); ++len) {
                QStringList uncle = own.mid(k + 1, len);
                if (uncle.first() == m_bin)
                    uncle.first() = m_ibn.trimmed();
                described.insert(own.at(k) + QLatin1Char(' ') + uncle.join(QLatin1Char(' ')));
            }
        }
        QStringList describedSorted(described.cbegin(), described.cend());
        describedSorted.sort(); // the same lists on every run
        for (const QString &d : std::as_const(describedSorted))
            m_nephewBy[d].append(i);
        QSet<QString> nisbas;
        for (const QString &x : n.nisbas)
            nisbas.insert(normalizeArabic(x).simplified());
        for (const QString &x : QStringList{n.laqabAr, n.shuhraAr, n.nameAr})
            for (const QString &w : normalizeArabic(x).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (w.startsWith(m_al))
                    nisbas.insert(w);
        m_nisbas.append(nisbas);
        QSet<QString> usual;
        for (const QString &u : {n.shuhraAr, n.displayNameAr})
            if (!u.isEmpty())
                usual.insert(normalizeArabic(u));
        for (const QString &u : n.crossRefNames)
            usual.insert(normalizeArabic(u).simplified());
        m_usual.append(usual);
        m_teachers.append(normalisedSet(n.kashifTeachers));
        m_students.append(normalisedSet(n.kashifStudents));
    }
    const QHash<QString, QList<qint64>> &bearers = isnad_words::bareNameBearers();
    for (auto it = bearers.cbegin(); it != bearers.cend(); ++it)
        for (qint64 id : it.value())
            if (const qsizetype i = catalog.indexById.value(id, -1); i >= 0)
                m_bearers[it.key()].append(i);
    for (const auto &[student, teacher] : isnad_words::habitualTeachers()) {
        const qsizetype s = catalog.indexById.value(student, -1);
        const qsizetype t = catalog.indexById.value(teacher, -1);
        if (s >= 0 && t >= 0)
            m_habit.insert((quint64(s) << 32) | quint64(t));
    }
}

QStringList NarratorLinker::spellings(const QString &form) const
{
    // "حجاج بن المنهال" and "حجاج بن منهال", "الحسن" and "حسن", "زكرياء" and "زكريا": one
    // name. The form itself first, the plainest spelling last.
    QStringList words = form.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype k = 0; k < words.size(); ++k) {
        QString &w = words[k];
        const bool named = k == 0 || words.at(k - 1) == m_bin;
        if (named && w.startsWith(m_al) && w.size() > 4)
            w = w.mid(m_al.size());
        if (w.size() > 4 && w.endsWith(m_alifHamza))
            w.chop(1);
    }
    const QString plain = words.join(QLatin1Char(' '));
    return plain == form ? QStringList{form} : QStringList{form, plain};
}

qsizetype NarratorLinker::compilerIndex(int collectionId) const
{
    return collectionId == Collection::Bukhari ? m_bukhari : m_muslim;
}

QString NarratorLinker::plainName(const QString &name) const
{
    // Normalised, a kunya in the nominative: "أبي صالح" is "ابو صالح".
    QString n = normalizeArabic(name).simplified();
    if (m_kunyaCases.contains(n.section(QLatin1Char(' '), 0, 0)))
        n = m_abu + QLatin1Char(' ') + n.section(QLatin1Char(' '), 1);
    return n;
}

QString NarratorLinker::headOf(const QString &form) const
{
    // "عبد الله", "أبو معاوية", "ابن عمر": the link word and the name it leads.
    QString first = form.section(QLatin1Char(' '), 0, 0);
    if (!m_linkWords.contains(first))
        return first;
    if (m_kunyaCases.contains(first))
        first = m_abu;
    const QString second = form.section(QLatin1Char(' '), 1, 1);
    return second.isEmpty() ? first : first + QLatin1Char(' ') + second;
}

const Narrator &NarratorLinker::narrator(qint64 id) const
{
    static const Narrator none;
    const Narrator *n = m_catalog.find(id);
    return n ? *n : none;
}

bool NarratorLinker::mayBe(const IsnadMention &m, qint64 id, int collectionId) const
{
    const qsizetype index = m_catalog.indexById.value(id, -1);
    if (index < 0)
        return false;
    const QList<Candidate> found = candidates(m, collectionId, false, false);
    return std::any_of(found.cbegin(), found.cend(),
                       [&](const Candidate &c) { return c.index == index; });
}

QList<NarratorLinker::Candidate> NarratorLinker::candidates(const IsnadMention &m, int collectionId,
                                                            bool last, bool reachesProphet) const
{
    if (m.unnamed)
        return {};
    if (!m.relation.isEmpty()) {
        // "عن عمه، عبيد الله بن كعب": the name written after the word of kinship is read as
        // any other name; a bare "عن أبيه" waits for the man before it.
        IsnadMention named = m;
        named.relation.clear();
        named.forms.clear();
        for (const QString &f : m.forms)
            if (!isnad_words::relations().contains(f.section(QLatin1Char(' '), 0, 0)))
                named.forms.append(f);
        if (named.forms.isEmpty())
            return {};
        // "عن أمه أم كلثوم": a kinswoman is a woman, a kinsman a man.
        const bool female = m.relation == QLatin1String("mother") ||
                            m.relation == QLatin1String("grandmother") ||
                            m.relation == QLatin1String("sister");
        QList<Candidate> found = candidates(named, collectionId, last, reachesProphet);
        found.removeIf(
            [&](const Candidate &c) { return m_catalog.narrators.at(c.index).female != female; });
        return found;
    }
    bool nephew = false;
    if (QList<Candidate> found = nephewCandidates(m, collectionId, last, reachesProphet, &nephew);
        nephew)
        return found;
    // A lone "أبي"/"أبو"/"ابن" is a name cut off at the end of the chain ("عن أبي" |
    // "هريرة"), not a man; only أُبَيّ, vocalised with a damma, is a name of its own.
    if (!m.forms.isEmpty()) {
        const QStringList &particles = isnad_words::nameParticles();
        const QString whole = m.forms.first();
        const bool ubayy = m.text.size() > 1 && m.text.at(1) == QChar(0x064F);
        if (particles.contains(whole) && !ubayy)
            return {};
    }
    // The longest form is the most telling: a name completed by its gloss, then the
    // name as written, then its parts.
    // The catalogue rarely holds a name with every nisba a chain gives it: its shorter
    // heads and "ism + last nisba" count too, for a little less.
    QList<std::pair<QString, double>> forms;
    QSet<QString> written;
    QSet<QString> writtenNisbas;
    if (!m.forms.isEmpty()) {
        const QStringList words = m.forms.first().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype k = 1; k < words.size(); ++k)
            if (words.at(k).startsWith(m_al) && words.at(k).size() > 4 &&
                !m_linkWords.contains(words.at(k - 1)))
                writtenNisbas.insert(words.at(k));
    }
    // "عبد العزيز، يعني الدراوردي": the gloss's nisba is written too.
    for (const QString &w : m.gloss.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (w.startsWith(m_al) && w.size() > 4)
            writtenNisbas.insert(w);
    QStringList mentionForms;
    for (const QString &f : m.forms)
        mentionForms += spellings(f);
    for (const QString &f : std::as_const(mentionForms)) {
        written.insert(f);
        forms.append({f, 1.0});
        QStringList words = f.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // The catalogue writes a kunya in the nominative and names without the accusative
        // alif; a chain writes "عن أبي سعيد", "سمعت أنسا".
        if (m_kunyaCases.contains(words.first())) {
            words[0] = m_abu;
            forms.append({words.join(QLatin1Char(' ')), 1.0});
            written.insert(forms.last().first);
        }
        if (words.size() == 1 && words.first().size() > 3 && words.first().endsWith(QChar(0x0627)))
            forms.append({words.first().chopped(1), 1.0});
        if (words.size() > 2 && words.last() == m_abd)
            forms.append({f + QLatin1Char(' ') + m_allah, 1.0});
        // "أبو بكر بن أبي شيبة" is "ابن أبي شيبة" to the catalogue.
        const qsizetype bin = words.indexOf(m_bin);
        if (bin > 0 && bin + 1 < words.size())
            forms.append({m_ibn + words.mid(bin + 1).join(QLatin1Char(' ')), 0.3});
        // "عمرو الناقد": the ism alone, left to the nisba to pick the man.
        if (words.size() == 2 && words.at(1).startsWith(m_al) &&
            !m_linkWords.contains(words.first()))
            forms.append({words.first(), 0.3});
        if (words.size() < 3)
            continue;
        for (qsizetype k = words.size() - 1; k >= 2; --k)
            if (!m_linkWords.contains(words.at(k - 1)) && words.at(k) != m_bin)
                forms.append({words.first(k).join(QLatin1Char(' ')), 0.7});
        if (!m_linkWords.contains(words.first()))
            forms.append({words.first() + QLatin1Char(' ') + words.last(), 0.7});
    }
    QHash<qsizetype, double> match;
    // A bare "سفيان", "حماد", "عبد الله": one of the men the two Sahihs mean by it.
    const QList<qsizetype> bearers =
        m.forms.size() == 1 ? m_bearers.value(m.forms.first()) : QList<qsizetype>();
    for (qsizetype i : bearers)
        match[i] = std::max(match.value(i), 1.0);
    for (const auto &[f, factor] : std::as_const(forms)) {
        const double weight = factor * (1.0 + 0.2 * f.count(QLatin1Char(' ')));
        for (qsizetype i : m_byForm.value(f))
            match[i] += weight;
        for (qsizetype i : m_byPart.value(f))
            match[i] += f.contains(QLatin1Char(' ')) ? 0.5 * weight : 0.0;
    }
    // A name that opens with an ism is never another man's: "يوسف بن موسى" is not
    // "عبيد الله بن موسى", whatever their fathers share. A kunya and a name written
    // together ("أبو خيثمة زهير بن حرب") need only one of them to agree.
    QSet<QString> heads;
    for (const QString &f : std::as_const(mentionForms)) {
        if (!f.contains(QLatin1Char(' ')))
            continue;
        const QString head = headOf(f);
        if (head.isEmpty() || m_linkWords.contains(head))
            continue;
        heads.insert(head);
    }
    if (!heads.isEmpty()) {
        for (auto it = match.begin(); it != match.end();) {
            if (m_heads.at(it.key()).intersects(heads))
                ++it;
            else
                it = match.erase(it);
        }
    }
    // One man alone bears it ("أبو معاوية", "ثابت"): he is meant, whoever else has the name.
    if (bearers.size() == 1)
        match = {{bearers.first(), match.value(bearers.first())}};
    QList<qsizetype> found = match.keys();
    std::sort(found.begin(), found.end()); // the same reading on every run
    const bool anyInCollection = std::any_of(found.cbegin(), found.cend(), [&](qsizetype i) {
        return inCollection(m_catalog.narrators.at(i), collectionId);
    });
    // "محمد بن العلاء الهمداني": the father the chain names is among his forefathers, or
    // in one of his names; a namesake of another father is hardly the man.
    QString fatherWritten;
    if (!m.forms.isEmpty()) {
        const QStringList words = m.forms.first().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype bin = words.indexOf(m_bin);
        if (bin == 1 && !m_linkWords.contains(words.first()) && bin + 1 < words.size() &&
            !m_linkWords.contains(words.at(bin + 1)))
            fatherWritten = spellings(words.at(bin + 1)).last();
    }
    const bool anyKnown =
        std::any_of(found.cbegin(), found.cend(), [&](qsizetype i) { return knownBy(i, written); });
    QList<Candidate> out;
    for (qsizetype i : std::as_const(found)) {
        const Narrator &n = m_catalog.narrators.at(i);
        // The men a bare name means are the two Sahihs' men, however the Taqrib's sigla read.
        if (anyInCollection && !inCollection(n, collectionId) && !bearers.contains(i))
            continue;
        bool otherFather = false;
        if (!fatherWritten.isEmpty() && !n.forefathers.isEmpty()) {
            otherFather = true;
            for (const QString &f : n.forefathers)
                otherFather = otherFather && spellings(plainName(f)).last() != fatherWritten;
            const QString named = QLatin1Char(' ') + m_bin + QLatin1Char(' ') + fatherWritten;
            for (const QString &f : m_forms.at(i))
                otherFather = otherFather && !spellings(f).last().contains(named);
        }
        double prior = 0.4 * sixBookReach(n) + 1.5 * match.value(i);
        // Among namesakes, the one the name is usually taken for.
        if (m_usual.at(i).intersects(written))
            prior += 1.0;
        // A bare kunya or "ابن X" is the man known by it ("أبو رجاء العطاردي", "ابن عباس
        // الحبر"), not one who merely bears it beside a name he goes by (Yazid b. Abi Habib,
        // Nafi' b. Abbas).
        else if (anyKnown && !knownBy(i, written))
            prior -= 1.5;
        if (!m_teachers.at(i).isEmpty() || !m_students.at(i).isEmpty())
            prior += 0.5;
        if (bearers.contains(i))
            prior += 3.0;
        // The whole name as written is one of his names.
        if (!m.forms.isEmpty() && m.forms.first().contains(QLatin1Char(' ')) &&
            m_forms.at(i).contains(spellings(m.forms.first()).last()))
            prior += 2.0;
        // How often the collection's chains name him beyond doubt: the man a bare name
        // usually means there (al-Bukhari's "عبد الله بن محمد" is al-Musnadi, Muslim's Ibn
        // Abi Shayba).
        if (const int sure = m_sure.value((quint64(collectionId) << 32) | quint64(i)); sure > 0)
            prior += 0.3 * std::log2(1.0 + sure);
        // A nisba the chain gives him is telling; one he does not bear counts against him.
        for (const QString &nisba : std::as_const(writtenNisbas))
            prior += m_nisbas.at(i).contains(nisba) ? 4.0 : -5.0;
        if (otherFather)
            prior -= 4.0;
        // A patron written is as telling as a nisba: the client of another counts against.
        if (!m.patron.isEmpty())
            prior +=
                clientOf(i, m.patron) ? 4.0
                : m_entryText.at(i).contains(
                      QLatin1Char(' ') + normalizeArabic(QStringLiteral("مولى")) + QLatin1Char(' '))
                    ? -4.0
                    : 0.0;
        // A man only al-Kashif has is mostly one the Taqrib holds under another heading.
        if (n.taqribNumber == 0)
            prior -= 2.5;
        const bool sahabi = n.gradeTier == QLatin1String("sahabi");
        if (m.praised)
            prior += sahabi ? 3.0 : -3.0;
        else if (last && reachesProphet && sahabi)
            prior += 2.0;
        out.append({i, prior});
    }
    // Past the dozen likeliest, a bare common name only slows the decoding down.
    if (out.size() > kMaxCandidates) {
        std::partial_sort(out.begin(), out.begin() + kMaxCandidates, out.end(),
                          [](const Candidate &a, const Candidate &b) { return a.prior > b.prior; });
        out.resize(kMaxCandidates);
    }
    return out;
}

bool NarratorLinker::clientOf(qsizetype i, const QString &patron) const
{
    // "مولى أبي قتادة الأنصاري" is "مولى أبي قتادة" to the Taqrib, "مولى ابن عمر" its
    // "مولى بن عمر".
    QStringList words = plainName(patron).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first() == m_ibn.trimmed())
        words.first() = m_bin;
    const QString &text = m_entryText.at(i);
    const QString client =
        QLatin1Char(' ') + normalizeArabic(QStringLiteral("مولى")) + QLatin1Char(' ');
    const qsizetype least = m_linkWords.contains(words.value(0)) ? 2 : 1;
    for (qsizetype k = words.size(); k >= least; --k) {
        QStringList p = words.first(k);
        if (m_kunyaCases.contains(p.first()) || p.first() == m_abu)
            for (const QString &c : {m_abu, normalizeArabic(QStringLiteral("أبي"))})
                if (text.contains(client + c + QLatin1Char(' ') + p.mid(1).join(QLatin1Char(' ')) +
                                  QLatin1Char(' ')))
                    return true;
        if (text.contains(client + p.join(QLatin1Char(' ')) + QLatin1Char(' ')))
            return true;
    }
    return false;
}

bool NarratorLinker::knownBy(qsizetype i, const QSet<QString> &written) const
{
    for (const QString &w : written) {
        if ((!w.startsWith(m_abu + QLatin1Char(' ')) && !w.startsWith(m_ibn)) ||
            w.count(QLatin1Char(' ')) != 1)
            continue;
        for (const QString &u : m_usual.at(i))
            if (u == w || u.startsWith(w + QLatin1Char(' ')))
                return true;
    }
    return false;
}

double NarratorLinker::transition(qsizetype student, qsizetype teacher, bool *evidence) const
{
    // Comparing the lists is the costly part of the decoding, and the same pairs recur.
    const quint64 key = (quint64(student) << 32) | quint64(teacher);
    auto cached = m_listed.constFind(key);
    if (cached == m_listed.constEnd()) {
        const quint8 bits = (m_teachers.at(student).intersects(m_forms.at(teacher)) ? 1 : 0) |
                            (m_students.at(teacher).intersects(m_forms.at(student)) ? 2 : 0);
        cached = m_listed.insert(key, bits);
    }
    const bool named = (*cached & 1) != 0;
    const bool namedBack = (*cached & 2) != 0;
    double score = named && namedBack ? 6.0 : (named || namedBack ? 4.0 : 0.0);
    const bool habit = m_habit.contains(key);
    if (habit)
        score += 20.0;
    const int seen = m_seen.value({student, teacher});
    // How often this student names this teacher beyond doubt: the man his bare "سفيان"
    // or "حماد" means is the one he names in full elsewhere.
    if (seen > 0)
        score += std::min(8.0, 2.0 + 1.5 * std::log2(double(seen)));
    if (evidence)
        *evidence = named || namedBack || seen > 0 || habit;
    const int rs = m_catalog.narrators.at(student).tabaqaRank;
    const int rt = m_catalog.narrators.at(teacher).tabaqaRank;
    if (rs > 0 && rt > 0) {
        if (rt > rs)
            score -= 2.0 * (rt - rs);
        else if (rs - rt > 3)
            score -= 2.0 * (rs - rt - 3);
    }
    return score;
}

bool NarratorLinker::listed(qint64 student, qint64 teacher) const
{
    const qsizetype s = m_catalog.indexById.value(student, -1);
    const qsizetype t = m_catalog.indexById.value(teacher, -1);
    return s >= 0 && t >= 0 &&
           (m_teachers.at(s).intersects(m_forms.at(t)) ||
            m_students.at(t).intersects(m_forms.at(s)));
}

double NarratorLinker::fromCompiler(int collectionId, qsizetype teacher) const
{
    const qsizetype compiler = compilerIndex(collectionId);
    if (compiler < 0)
        return 0.0;
    double score = transition(compiler, teacher, nullptr);
    // No one heard a man who died before he was of an age to hear: al-Bukhari was born
    // in 194, Muslim in 204 and began to hear some fourteen years later.
    const int died = m_catalog.narrators.at(teacher).deathHijriNum;
    if (died > 0 && died < (collectionId == Collection::Bukhari ? 205 : 218))
        score -= 8.0;
    return score;
}

QList<QList<qint64>> NarratorLinker::link(const IsnadParse &parse, int collectionId,
                                          double margin) const
{
    QList<QList<qint64>> result;
    for (const IsnadRoute &route : parse.routes) {
        const qsizetype count = route.mentions.size();
        // A route opened by "حدثنا" is the compiler's own hearing: he is the student of its
        // first man. "قال فلان" opens a chain he quotes without having heard it.
        const bool compilerHeard = count > 0 && isOwnHearing(route.mentions.first().via);
        QList<qint64> ids(count, 0);
        if (count == 0) {
            result.append(ids);
            continue;
        }
        // Parallel teachers share a slot; the first of each slot carries the chain and the
        // others are read against the chain's neighbours afterwards.
        QList<QList<qsizetype>> groups;
        int lastSlot = -1;
        for (qsizetype i = 0; i < count; ++i) {
            if (groups.isEmpty() || route.mentions.at(i).slot != lastSlot)
                groups.append(QList<qsizetype>());
            lastSlot = route.mentions.at(i).slot;
            groups.last().append(i);
        }
        QList<QList<Candidate>> cands(count);
        for (qsizetype s = 0; s < groups.size(); ++s)
            for (qsizetype i : std::as_const(groups.at(s)))
                cands[i] = candidates(route.mentions.at(i), collectionId, s + 1 == groups.size(),
                                      route.reachesProphet);

        // Viterbi over the chain's main mentions; a mention without candidates cuts it.
        QList<qsizetype> chosen(groups.size(), -1); // index into cands of the main mention
        qsizetype s = 0;
        while (s < groups.size()) {
            if (cands.at(groups.at(s).first()).isEmpty()) {
                ++s;
                continue;
            }
            qsizetype end = s;
            while (end < groups.size() && !cands.at(groups.at(end).first()).isEmpty())
                ++end;
            QList<QList<double>> best(end - s);
            QList<QList<qsizetype>> back(end - s);
            for (qsizetype k = s; k < end; ++k) {
                const QList<Candidate> &cur = cands.at(groups.at(k).first());
                QList<double> &b = best[k - s];
                QList<qsizetype> &bp = back[k - s];
                b.resize(cur.size());
                bp.resize(cur.size());
                for (qsizetype c = 0; c < cur.size(); ++c) {
                    b[c] = cur.at(c).prior;
                    bp[c] = -1;
                    if (k == 0 && compilerHeard)
                        b[c] += fromCompiler(collectionId, cur.at(c).index);
                    if (k == s)
                        continue;
                    const QList<Candidate> &prev = cands.at(groups.at(k - 1).first());
                    double top = -1e18;
                    for (qsizetype p = 0; p < prev.size(); ++p) {
                        const double v = best.at(k - s - 1).at(p) +
                                         transition(prev.at(p).index, cur.at(c).index, nullptr);
                        if (v > top) {
                            top = v;
                            bp[c] = p;
                        }
                    }
                    b[c] += top;
                }
            }
            const QList<double> &lastBest = best.last();
            qsizetype c = std::max_element(lastBest.cbegin(), lastBest.cend()) - lastBest.cbegin();
            for (qsizetype k = end - 1; k >= s; --k) {
                chosen[k] = c;
                c = back.at(k - s).at(c);
            }
            s = end;
        }

        auto mainOf = [&](qsizetype k) -> qsizetype {
            if (k < 0 || k >= groups.size() || chosen.at(k) < 0)
                return -1;
            return cands.at(groups.at(k).first()).at(chosen.at(k)).index;
        };
        // Every mention is read against its neighbours on the decoded chain; the reading
        // stands only when it clearly beats the next.
        for (qsizetype k = 0; k < groups.size(); ++k) {
            const qsizetype student = mainOf(k - 1);
            const qsizetype teacher = mainOf(k + 1);
            for (qsizetype i : std::as_const(groups.at(k))) {
                const QList<Candidate> &cur = cands.at(i);
                if (cur.isEmpty())
                    continue;
                struct Reading
                {
                    qsizetype index = -1;
                    bool evidence = false;
                    double links = 0;
                };
                BestOf<Reading> reading;
                for (const Candidate &c : cur) {
                    bool evStudent = false;
                    bool evTeacher = false;
                    double links = 0;
                    if (student >= 0)
                        links += transition(student, c.index, &evStudent);
                    else if (k == 0 && compilerHeard)
                        links += fromCompiler(collectionId, c.index);
                    if (teacher >= 0)
                        links += transition(c.index, teacher, &evTeacher);
                    reading.offer(c.prior + links, {c.index, evStudent || evTeacher, links});
                }
                if (!reading.leadsBy(margin))
                    continue;
                if (!reading.pick.evidence && reading.pick.links <= kImplausible)
                    continue;
                ids[i] = m_catalog.narrators.at(reading.pick.index).id;
            }
        }
        resolveKin(route, ids, cands, collectionId);
        rereadAfterKin(route, ids, cands, margin);
        toTaqribTwins(ids, cands);
        result.append(ids);
    }
    return result;
}

namespace {

// The letters without their dots: "الحصيب" and "الخصيب" are one name misprinted.
QString rasm(const QString &name)
{
    static const QHash<QChar, QChar> base = [] {
        QHash<QChar, QChar> h;
        const QString from = QStringLiteral("خجتثنيذزشضظغقة");
        const QString to = QStringLiteral("ححببببدرسصطعفه");
        for (qsizetype k = 0; k < from.size(); ++k)
            h.insert(from.at(k), to.at(k));
        return h;
    }();
    QString out = name;
    for (QChar &c : out)
        c = base.value(c, c);
    return out;
}

bool sameName(const QString &a, const QString &b)
{
    return a == b || (!a.isEmpty() && rasm(a) == rasm(b));
}

// The word by which al-Kashif lists a kinsman among a man's teachers ("عن أبيه وعمه عبد الله").
QString kashifKinWord(const QString &relation)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("father"), QStringLiteral("ابيه")},
        {QStringLiteral("grandfather"), QStringLiteral("جده")},
        {QStringLiteral("uncle"), QStringLiteral("عمه")},
        {QStringLiteral("brother"), QStringLiteral("اخيه")},
        {QStringLiteral("maternal uncle"), QStringLiteral("خاله")},
        {QStringLiteral("mother"), QStringLiteral("امه")},
        {QStringLiteral("grandmother"), QStringLiteral("جدته")},
        {QStringLiteral("sister"), QStringLiteral("اخته")},
    };
    return words.value(relation);
}

} // namespace

qsizetype NarratorLinker::clearlyMeant(const QString &text, const QString &form,
                                       int collectionId) const
{
    IsnadMention named;
    named.text = text;
    named.forms = {form};
    BestOf<qsizetype> best;
    for (const Candidate &c : candidates(named, collectionId, false, false))
        best.offer(c.prior, c.index);
    return best.leadsBy(kMargin) ? best.pick : -1;
}

QSet<qsizetype> NarratorLinker::nephewsOf(const QString &uncle, bool sister, int collectionId) const
{
    // The uncle is the man his name clearly means ("ابن شهاب" is al-Zuhri), or no one.
    const qsizetype u = clearlyMeant(uncle, plainName(uncle), collectionId);
    if (u < 0)
        return {};
    // His entry calls the man "ابن أخي" one of the uncle's names: a whole name or a nisba,
    // never a bare ism many men share.
    const Narrator &man = m_catalog.narrators.at(u);
    const QString ism = plainName(man.ismAr);
    const QString kin = sister ? QStringLiteral("اخت ") : QStringLiteral("اخي ");
    QSet<qsizetype> out;
    for (const QString &f : m_forms.at(u)) {
        // A bare ism or kunya ("عبد الله", "أبو بكر") names too many uncles.
        const bool shared =
            f == ism || (f.count(QLatin1Char(' ')) < 2 && headOf(f).startsWith(m_abu));
        if (!shared && (f.contains(QLatin1Char(' ')) || f.startsWith(m_al)))
            for (qsizetype k : m_nephewBy.value(kin + f))
                out.insert(k);
    }
    // A brother's son: his grandfather and great-grandfather are the uncle's father and
    // grandfather.
    const QStringList ff = man.forefathers;
    if (!sister && ff.size() >= 2) {
        for (qsizetype k : m_byGrandfather.value(plainName(ff.at(0)))) {
            const Narrator &n = m_catalog.narrators.at(k);
            if (k != u && !n.female && plainName(n.forefathers.at(0)) != ism &&
                sameName(plainName(n.forefathers.at(2)), plainName(ff.at(1))))
                out.insert(k);
        }
    }
    out.remove(u);
    return out;
}

QList<NarratorLinker::Candidate> NarratorLinker::nephewCandidates(const IsnadMention &m,
                                                                  int collectionId, bool last,
                                                                  bool reachesProphet,
                                                                  bool *handled) const
{
    *handled = false;
    if (m.forms.isEmpty())
        return {};
    const QStringList words = m.forms.first().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype at = -1;
    for (qsizetype k = 1; k + 1 < words.size() && at < 0; ++k)
        if ((words.at(k) == QStringLiteral("اخي") || words.at(k) == QStringLiteral("اخت")) &&
            (words.at(k - 1) == m_bin || words.at(k - 1) == m_ibn.trimmed()))
            at = k;
    if (at < 0)
        return {};
    QStringList uncleWords = words.mid(at + 1);
    if (uncleWords.first() == m_bin)
        uncleWords.first() = m_ibn.trimmed();
    const QSet<qsizetype> nephews = nephewsOf(uncleWords.join(QLatin1Char(' ')),
                                              words.at(at) == QStringLiteral("اخت"), collectionId);
    if (at == 1) {
        // "ابن أخي ابن شهاب": the one man described so; else the name is read as written.
        if (nephews.size() != 1)
            return {};
        *handled = true;
        const qsizetype k = *nephews.cbegin();
        return {{k, 0.4 * sixBookReach(m_catalog.narrators.at(k)) + 6.0}};
    }
    // "عبد الله بن محمد بن أسماء ابن أخي جويرية": the name before decides, the uncle confirms.
    *handled = true;
    IsnadMention named = m;
    named.forms = {words.first(at - 1).join(QLatin1Char(' '))};
    QList<Candidate> found = candidates(named, collectionId, last, reachesProphet);
    for (Candidate &c : found)
        if (nephews.contains(c.index))
            c.prior += 4.0;
    return found;
}

QStringList NarratorLinker::forefathersOf(const Narrator &n) const
{
    if (!n.forefathers.isEmpty() || !n.ismAr.isEmpty())
        return n.forefathers;
    // An entry headed by a kunya: "أبو بردة بن أبي موسى الأشعري" is Abu Musa's son.
    const QStringList words = n.nameAr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype bin = words.indexOf(QStringLiteral("بن"));
    if (bin < 1 || bin + 1 >= words.size())
        return {};
    const QString first = normalizeArabic(words.at(bin + 1));
    qsizetype len = 1;
    if ((m_kunyaCases.contains(first) || m_linkWords.contains(first)) && bin + 2 < words.size())
        len = 2;
    return {words.mid(bin + 1, len).join(QLatin1Char(' '))};
}

QList<std::pair<qsizetype, double>>
NarratorLinker::kinsmen(qsizetype sonIndex, const QString &relation, int collectionId) const
{
    const Narrator &son = m_catalog.narrators.at(sonIndex);
    const QStringList ff = forefathersOf(son);
    auto at = [&](qsizetype k) { return k < ff.size() ? plainName(ff.at(k)) : QString(); };
    const bool female = relation == QLatin1String("mother") ||
                        relation == QLatin1String("grandmother") ||
                        relation == QLatin1String("sister");
    // By the nasab: the man the forefather names, whose own father is the next forefather;
    // a brother or an uncle is a son of the father or of the grandfather.
    QList<qsizetype> pool;
    QString wantFather;
    if (relation == QLatin1String("father") || relation == QLatin1String("grandfather")) {
        const qsizetype up = relation == QLatin1String("grandfather") ? 1 : 0;
        const QString name = at(up);
        if (!name.isEmpty())
            pool = m_byIsm.value(name) + m_byKunya.value(name);
        wantFather = at(up + 1);
    } else if (relation == QLatin1String("brother") || relation == QLatin1String("uncle")) {
        const qsizetype up = relation == QLatin1String("uncle") ? 1 : 0;
        if (!at(up).isEmpty())
            pool = m_byFather.value(at(up));
        wantFather = at(up + 1);
        if (!wantFather.isEmpty()) // the kinsman's own grandfather, then
            for (qsizetype &k : pool)
                if (m_catalog.narrators.at(k).forefathers.size() < 2)
                    k = -1;
    }
    // By al-Kashif's list of his teachers: "وعمه عبد الله".
    QSet<qsizetype> listed;
    const QString kinWord = kashifKinWord(relation) + QLatin1Char(' ');
    for (const QString &t : m_teachers.at(sonIndex)) {
        if (!t.startsWith(kinWord))
            continue;
        const QString name = plainName(t.mid(kinWord.size()));
        for (const QList<qsizetype> &found : {m_byForm.value(name), m_byPart.value(name)})
            for (qsizetype k : found) {
                listed.insert(k);
                pool.append(k);
            }
    }
    const int rankUp = relation == QLatin1String("brother") ? 0 : 1;
    QList<std::pair<qsizetype, double>> out;
    QSet<qsizetype> seen;
    for (qsizetype k : std::as_const(pool)) {
        if (k < 0 || seen.contains(k) || k == sonIndex)
            continue;
        seen.insert(k);
        const Narrator &n = m_catalog.narrators.at(k);
        if (n.female != female)
            continue;
        // An elder kinsman is of the son's generation or an earlier one.
        if (rankUp && n.tabaqaRank > 0 && son.tabaqaRank > 0 && n.tabaqaRank > son.tabaqaRank)
            continue;
        const QStringList own = forefathersOf(n);
        const QString ownFather =
            relation == QLatin1String("uncle") || relation == QLatin1String("brother")
                ? (own.size() > 1 ? plainName(own.at(1)) : QString())
                : (own.isEmpty() ? QString() : plainName(own.first()));
        const bool fatherFits = !wantFather.isEmpty() && sameName(ownFather, wantFather);
        double score = 0;
        if (!wantFather.isEmpty() && !ownFather.isEmpty())
            score += fatherFits ? 3.0 : -3.0;
        // A father or grandfather: his own grandfather is the next forefather up, too
        // (al-Baqir, not a Muhammad b. Ali of the Abbasids, is Ja'far's father).
        if (relation == QLatin1String("father") || relation == QLatin1String("grandfather")) {
            const qsizetype up = relation == QLatin1String("grandfather") ? 2 : 1;
            const QString wantGrandfather = at(up + 1);
            if (fatherFits && !wantGrandfather.isEmpty() && own.size() > 1)
                score += sameName(plainName(own.at(1)), wantGrandfather) ? 2.0 : -2.0;
        }
        score += 1.0 * (m_nisbas.at(k) & m_nisbas.at(sonIndex)).size();
        bool evidence = false;
        score += transition(sonIndex, k, &evidence);
        if (listed.contains(k)) {
            score += 4.0;
            evidence = true;
        }
        if (inCollection(n, collectionId))
            score += 1.0;
        if (!evidence && !fatherFits && ownFather != wantFather)
            continue;
        out.append({k, score});
    }
    return out;
}

qsizetype NarratorLinker::onlyKinsman(qsizetype son, const QString &relation,
                                      int collectionId) const
{
    BestOf<qsizetype> best;
    for (const auto &[k, score] : kinsmen(son, relation, collectionId))
        best.offer(score, k);
    return best.leadsBy(1.0) && best.top >= 3.0 ? best.pick : -1;
}

qsizetype NarratorLinker::grandfatherAfterFather(qsizetype father, int collectionId) const
{
    // The grandson's grandfather, as a rule. But when he is no companion while the father's
    // own grandfather is one the father is known to have heard ("سماعه من جده", "وعن جده"),
    // the pronoun of جده goes back to the father: Shu'ayb's grandfather Abd Allah b. Amr.
    const qsizetype own = onlyKinsman(father, QStringLiteral("father"), collectionId);
    const auto sahabi = [&](qsizetype k) {
        return k >= 0 && m_catalog.narrators.at(k).gradeTier == QLatin1String("sahabi");
    };
    if (sahabi(own))
        return own;
    const qsizetype his = onlyKinsman(father, QStringLiteral("grandfather"), collectionId);
    if (!sahabi(his))
        return own;
    const QString jadd = normalizeArabic(QStringLiteral("جده"));
    bool heard = normalizeArabic(m_catalog.narrators.at(father).bioAr)
                     .contains(normalizeArabic(QStringLiteral("سماعه من جده")));
    for (const QString &t : m_teachers.at(father))
        heard = heard || t == jadd || t.startsWith(jadd + QLatin1Char(' '));
    return heard ? his : own;
}

qint64 NarratorLinker::kinChainEnd(const QStringList &words, int collectionId) const
{
    const QString an = normalizeArabic(QStringLiteral("عن"));
    QList<QStringList> links{{}};
    for (const QString &w : words) {
        if (w == an)
            links.append(QStringList());
        else
            links.last().append(w);
    }
    if (links.size() < 2 || links.first().isEmpty())
        return 0;
    const QHash<QString, QString> &kin = isnad_words::relations();
    for (qsizetype k = 1; k < links.size(); ++k)
        if (links.at(k).size() != 1 || !kin.contains(links.at(k).first()))
            return 0;
    // The man who opens it must be clearly one.
    const QString opener = links.first().join(QLatin1Char(' '));
    qsizetype cur = clearlyMeant(opener, opener, collectionId);
    if (cur < 0)
        return 0;
    QString previous;
    for (qsizetype k = 1; k < links.size() && cur >= 0; ++k) {
        const QString relation = kin.value(links.at(k).first());
        const qsizetype next =
            relation == QLatin1String("grandfather") && previous == QLatin1String("father")
                ? grandfatherAfterFather(cur, collectionId)
                : onlyKinsman(cur, relation, collectionId);
        cur = next;
        previous = relation;
    }
    return cur >= 0 ? m_catalog.narrators.at(cur).id : 0;
}

void NarratorLinker::resolveKin(const IsnadRoute &route, QList<qint64> &ids,
                                const QList<QList<Candidate>> &cands, int collectionId) const
{
    for (qsizetype i = 1; i < route.mentions.size() && i < ids.size(); ++i) {
        const IsnadMention &m = route.mentions.at(i);
        if (m.relation.isEmpty() || kashifKinWord(m.relation).isEmpty() || ids.at(i) != 0)
            continue;
        // The man who speaks of his kinsman is the one before, on the slot below.
        qsizetype j = i - 1;
        while (j >= 0 && route.mentions.at(j).slot == m.slot)
            --j;
        if (j < 0)
            continue;
        // "عن أبيه عن جده": the grandfather of the man before the father.
        QString relation = m.relation;
        const qsizetype current = m_catalog.indexById.value(ids.at(j), -1);
        if (relation == QLatin1String("grandfather") &&
            route.mentions.at(j).relation == QLatin1String("father")) {
            if (current >= 0)
                if (const qsizetype k = grandfatherAfterFather(current, collectionId); k >= 0)
                    ids[i] = m_catalog.narrators.at(k).id;
            continue;
        }
        if (current >= 0) {
            if (const qsizetype k = onlyKinsman(current, relation, collectionId); k >= 0) {
                ids[i] = m_catalog.narrators.at(k).id;
                continue;
            }
        }
        // "ابن نمير حدثنا أبي": the name before is read again; of its readings, the one
        // man whose kinsman the books name is meant, when his reading has none.
        if (current >= 0 && !kinsmen(current, relation, collectionId).isEmpty())
            continue;
        // Several readings have their kinsman ("هشام عن أبيه عن عائشة"): the pair the chain's
        // neighbours, the man before and the one after, bear out clearly.
        const auto linkedAt = [&](qsizetype k) {
            return k >= 0 && k < ids.size() ? m_catalog.indexById.value(ids.at(k), -1) : -1;
        };
        qsizetype b = j - 1;
        while (b >= 0 && route.mentions.at(b).slot == route.mentions.at(j).slot)
            --b;
        qsizetype a = i + 1;
        while (a < route.mentions.size() && route.mentions.at(a).slot == m.slot)
            ++a;
        const qsizetype student = linkedAt(b);
        const qsizetype teacher = linkedAt(a);
        BestOf<std::pair<qsizetype, qsizetype>> best; // the son and his kinsman
        for (const Candidate &c : cands.at(j)) {
            if (c.index == current)
                continue;
            const qsizetype k = onlyKinsman(c.index, relation, collectionId);
            if (k < 0)
                continue;
            double v = c.prior + transition(c.index, k, nullptr);
            if (student >= 0)
                v += transition(student, c.index, nullptr);
            if (teacher >= 0)
                v += transition(k, teacher, nullptr);
            best.offer(v, {c.index, k});
        }
        if (best.leadsBy(kMargin)) {
            ids[j] = m_catalog.narrators.at(best.pick.first).id;
            ids[i] = m_catalog.narrators.at(best.pick.second).id;
        }
    }
}

void NarratorLinker::rereadAfterKin(const IsnadRoute &route, QList<qint64> &ids,
                                    const QList<QList<Candidate>> &cands, double margin) const
{
    // The decoding stops at a kin word, so the man after it was read alone; now that the
    // kinsman is known ("عن أبيه عن ابن عمر"), he is read against him.
    for (qsizetype i = 1; i < route.mentions.size() && i < ids.size(); ++i) {
        if (ids.at(i) != 0 || cands.at(i).isEmpty())
            continue;
        qsizetype j = i - 1;
        while (j >= 0 && route.mentions.at(j).slot == route.mentions.at(i).slot)
            --j;
        if (j < 0 || route.mentions.at(j).relation.isEmpty() || ids.at(j) == 0)
            continue;
        const qsizetype student = m_catalog.indexById.value(ids.at(j), -1);
        qsizetype a = i + 1;
        while (a < route.mentions.size() && route.mentions.at(a).slot == route.mentions.at(i).slot)
            ++a;
        const qsizetype teacher =
            a < ids.size() && ids.at(a) != 0 ? m_catalog.indexById.value(ids.at(a), -1) : -1;
        BestOf<std::pair<qsizetype, bool>> best; // the man, and whether a list names the link
        for (const Candidate &c : cands.at(i)) {
            bool ev = false;
            double v = c.prior + transition(student, c.index, &ev);
            if (teacher >= 0)
                v += transition(c.index, teacher, nullptr);
            best.offer(v, {c.index, ev});
        }
        if (best.leadsBy(margin) && best.pick.second)
            ids[i] = m_catalog.narrators.at(best.pick.first).id;
    }
}

void NarratorLinker::toTaqribTwins(QList<qint64> &ids, const QList<QList<Candidate>> &cands) const
{
    // "عوف الأعرابي" of al-Kashif is the Taqrib's "عوف بن أبي جميلة الأعرابي": a man only
    // al-Kashif holds, whose name is a name of the one Taqrib reading beside him cited in
    // the same books, is that man, and is counted once.
    for (qsizetype i = 0; i < ids.size() && i < cands.size(); ++i) {
        const qsizetype k = ids.at(i) != 0 ? m_catalog.indexById.value(ids.at(i), -1) : -1;
        if (k < 0 || m_catalog.narrators.at(k).taqribNumber != 0)
            continue;
        const Narrator &kashif = m_catalog.narrators.at(k);
        if (kashif.nameForms.isEmpty())
            continue;
        const QString heading = kashif.nameForms.first();
        qsizetype twin = -1;
        int twins = 0;
        for (const Candidate &c : cands.at(i)) {
            const Narrator &n = m_catalog.narrators.at(c.index);
            const bool books =
                n.sigla.contains(QStringLiteral("ع")) ||
                std::all_of(kashif.sigla.cbegin(), kashif.sigla.cend(),
                            [&](const QString &siglum) { return n.sigla.contains(siglum); });
            if (n.taqribNumber == 0 || !books || !m_forms.at(c.index).contains(heading))
                continue;
            twin = c.index;
            ++twins;
        }
        if (twins == 1)
            ids[i] = m_catalog.narrators.at(twin).id;
    }
}

void NarratorLinker::remember(const IsnadRoute &route, const QList<qint64> &ids, int collectionId)
{
    const qsizetype compiler = compilerIndex(collectionId);
    for (qsizetype i = 0; i < route.mentions.size() && i < ids.size(); ++i) {
        if (ids.at(i) == 0)
            continue;
        const qsizetype index = m_catalog.indexById.value(ids.at(i));
        m_sure[(quint64(collectionId) << 32) | quint64(index)] += 1;
        if (compiler >= 0 && route.mentions.at(i).slot == route.mentions.first().slot &&
            isOwnHearing(route.mentions.first().via))
            m_seen[{compiler, index}] += 1;
        const int slot = route.mentions.at(i).slot;
        qsizetype j = i + 1;
        while (j < route.mentions.size() && route.mentions.at(j).slot == slot)
            ++j;
        for (const int next = j < route.mentions.size() ? route.mentions.at(j).slot : -1;
             j < route.mentions.size() && j < ids.size() && route.mentions.at(j).slot == next;
             ++j) {
            if (ids.at(j) != 0)
                m_seen[{m_catalog.indexById.value(ids.at(i)),
                        m_catalog.indexById.value(ids.at(j))}] += 1;
        }
    }
}

qint64 NarratorLinker::openingCompanion(const QString &matnAr, qint64 previous) const
{
    QStringList words = openingWords(matnAr, 300);
    // A heading ("الرابع:", "فالأول:") may come before the "عن".
    const QString an = normalizeArabic(QStringLiteral("عن"));
    qsizetype open = 0;
    while (open < words.size() && open < 4 && words.at(open) != an &&
           words.at(open) != QChar(0x0648) + an &&
           !words.at(open).startsWith(QChar(0x0648) + an + QChar(0x0647)) &&
           !words.at(open).startsWith(an + QChar(0x0647)))
        ++open;
    if (open >= words.size() || open >= 4)
        return 0;
    // "وعنه", "وعنها": the companion of the hadith before.
    if (words.at(open).endsWith(QChar(0x0647)) || words.at(open).endsWith(QChar(0x0627)))
        return previous;
    const qsizetype praise = words.indexOf(normalizeArabic(QStringLiteral("رضي")), open);
    if (praise < 0 || praise - open > 30)
        return 0;
    words = words.mid(open + 1, praise - open - 1);
    // "عن عمرو بن شعيب عن أبيه عن جده رضي الله عنه": the companion the kin words reach.
    if (const qint64 kin = kinChainEnd(words, Collection::Riyad); kin != 0)
        return narrator(kin).gradeTier == QLatin1String("sahabi") ? kin : 0;
    // The longest run of words naming exactly one companion wins; a run naming several
    // gives way to the one of them usually meant by it, or to a shorter, more telling run.
    for (qsizetype len = words.size(); len >= 1; --len) {
        QSet<qint64> found;
        QSet<qint64> usual;
        for (qsizetype from = 0; from + len <= words.size(); ++from) {
            const QString name = words.mid(from, len).join(QLatin1Char(' '));
            // Full names, and a bare ism ("أنس") or "ابن …" ("ابن عمر").
            QList<qsizetype> named = m_byForm.value(name) + m_byPart.value(name);
            if (name.startsWith(m_ibn))
                named += m_byFather.value(name.mid(m_ibn.size())); // "ابن مسعود"
            for (qsizetype i : named) {
                const Narrator &n = m_catalog.narrators.at(i);
                if (n.gradeTier != QLatin1String("sahabi"))
                    continue;
                found.insert(n.id);
                if (m_usual.at(i).contains(name))
                    usual.insert(n.id);
            }
        }
        if (found.size() == 1)
            return *found.cbegin();
        if (usual.size() == 1)
            return *usual.cbegin();
        // Several companions bear the name: the one the linked chains name far more often is
        // the one meant ("أنس" is Anas b. Malik).
        if (found.size() > 1) {
            qint64 best = 0;
            int most = 0;
            int next = 0;
            for (qint64 id : std::as_const(found)) {
                const int sure = m_cited.value(id);
                if (sure > most) {
                    next = most;
                    most = sure;
                    best = id;
                } else if (sure > next) {
                    next = sure;
                }
            }
            if (most >= 10 && most >= 2 * next)
                return best;
        }
    }
    return 0;
}
