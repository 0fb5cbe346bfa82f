#include "narrators/narrator_entry.h"

#include "narrators/rijal_words.h"

#include "core/arabic_norm.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

using Words = QList<QString>;

bool matchesAt(const NarratorTokens &t, qsizetype i, qsizetype end, const Words &w)
{
    if (i + w.size() > end)
        return false;
    for (qsizetype k = 0; k < w.size(); ++k) {
        if (w.at(k) != QLatin1String("*") && t.at(i + k).norm != w.at(k))
            return false;
    }
    return true;
}

// Returns the level of the verdict phrase that starts at i, 0 when there is none.
int verdictAt(const NarratorTokens &t, qsizetype i, qsizetype end, qsizetype *length)
{
    for (const rijal_words::VerdictPhrase &p : rijal_words::verdictPhrases()) {
        if (!matchesAt(t, i, end, p.words))
            continue;
        int level = p.level;
        if (level == 4 && p.words.size() == 1) {
            for (qsizetype k = i + 1; k < std::min(end, i + 5); ++k) {
                if (rijal_words::fifthLevelWords().contains(t.at(k).norm)) {
                    level = 5;
                    break;
                }
            }
        }
        *length = p.words.size();
        return level;
    }
    return 0;
}

// A companionship stated with doubt or denied ("يقال له صحبة", "أخطأ من زعم أن له
// صحبة"). Only the word right before counts: "ويقال الضمري صحابي" doubts the nisba.
bool doubted(const NarratorTokens &t, qsizetype i)
{
    const QSet<QString> &doubt = rijal_words::doubtWords();
    const QSet<QString> &his = rijal_words::ownerWords();
    while (i > 0 && his.contains(t.at(i - 1).norm))
        --i; // "يقال إن لها صحبة"
    return i > 0 && doubt.contains(t.at(i - 1).norm);
}

std::optional<qsizetype> phraseAt(const NarratorTokens &t, qsizetype i, qsizetype end,
                                  const QList<Words> &phrases)
{
    for (const Words &w : phrases) {
        if (matchesAt(t, i, end, w))
            return w.size();
    }
    return std::nullopt;
}

struct Span
{
    qsizetype begin = -1;
    qsizetype end = -1;
    bool found() const { return begin >= 0; }
};

// "من الثامنة", "من كبار العاشرة", "من رؤوس الطبقة الرابعة", "من الحادية عشرة".
Span findTabaqa(const NarratorTokens &t, qsizetype end, int *rank)
{
    const QSet<QString> &qualifiers = rijal_words::tabaqaQualifiers();
    static const QString tabaqa = normalizeArabic(QStringLiteral("الطبقة"));
    static const QString eleventh = normalizeArabic(QStringLiteral("الحادية"));
    static const QString ten = normalizeArabic(QStringLiteral("عشرة"));
    static const QString head = normalizeArabic(QStringLiteral("رأس"));
    for (qsizetype i = 1; i + 1 < end; ++i) {
        // "من الثامنة", or without "من": "وهو رأس الطبقة العاشرة".
        qsizetype k = i + 1;
        if (t.at(i).norm == head)
            k = i;
        else if (t.at(i).norm != QStringLiteral("من"))
            continue;
        if (k < end && (qualifiers.contains(t.at(k).norm) || t.at(k).norm == head))
            ++k;
        if (k < end && t.at(k).norm == tabaqa)
            ++k;
        if (k >= end)
            continue;
        const QString &w = t.at(k).norm;
        const bool tens = k + 1 < end && t.at(k + 1).norm == ten;
        int r = 0;
        if (w == eleventh && tens)
            r = 11;
        else if (rijal_words::tabaqaOrdinals().value(w) == 2 && tens)
            r = 12;
        else
            r = rijal_words::tabaqaOrdinals().value(w);
        if (r == 0)
            continue;
        *rank = r;
        return {i, k + (r > 10 ? 2 : 1)};
    }
    return {};
}

bool isDeathVerb(const QString &norm)
{
    const QSet<QString> &verbs = rijal_words::deathVerbs();
    return verbs.contains(norm);
}

// The clause after a verb of dying or of birth, up to the end of its year:
// "مات سنة خمس أو ست وتسعين", "مات في رجب سنة ثمان وتسعين", "مات بعد الخمسين".
Span yearClause(const NarratorTokens &t, qsizetype verb, qsizetype end, WrittenNumber *year)
{
    static const QString sana = normalizeArabic(QStringLiteral("سنة"));
    const QSet<QString> &alternatives = rijal_words::yearAlternatives();
    const QSet<QString> &trailing = rijal_words::yearTrailing();
    *year = {};
    for (qsizetype k = verb + 1; k < std::min(end, verb + 9); ++k) {
        const QString &w = t.at(k).norm;
        if (isDeathVerb(w) || w == QStringLiteral("من") || isSiglum(w))
            break;
        const QSet<QString> &around = rijal_words::yearApproximations();
        if (w != sana && !around.contains(w))
            continue;
        const qsizetype from = k + 1;
        WrittenNumber n = readWrittenNumber(t, from);
        if (n.value == 0) {
            if (w == sana)
                break;
            continue;
        }
        qsizetype stop = n.end;
        // "خمس أو ست وتسعين": the units share the tens written after them.
        while (stop + 1 < end && alternatives.contains(t.at(stop).norm)) {
            qsizetype next = stop + 1;
            if (next < end && t.at(next).norm == sana)
                ++next;
            const WrittenNumber alt = readWrittenNumber(t, next);
            if (alt.value == 0) {
                if (next < end && trailing.contains(t.at(next).norm))
                    stop = next + 1;
                break;
            }
            stop = alt.end;
            if (alt.value >= 10) {
                if (n.value < 10) {
                    n.value += alt.value - alt.value % 10;
                    n.hundredsWritten = alt.hundredsWritten;
                }
                break;
            }
        }
        if (stop < end && trailing.contains(t.at(stop).norm))
            stop += 1;
        if (w != sana && w != normalizeArabic(QStringLiteral("رأس")))
            n.value = 0; // "بعد الخمسين" gives no year
        *year = n;
        return {verb, stop};
    }
    return {};
}

// The sigla at the end of an entry; returns where they begin.
qsizetype siglaStart(const NarratorTokens &t, QStringList *sigla)
{
    qsizetype end = t.size();
    while (end > 1 && isSiglum(t.at(end - 1).norm))
        --end;
    for (qsizetype i = end; i < t.size(); ++i)
        sigla->append(t.at(i).raw);
    return end;
}

// The words that end the name part of an entry even when no verdict follows.
bool endsName(const NarratorTokens &t, qsizetype i)
{
    const QSet<QString> &stops = rijal_words::nameStops();
    const QString &w = t.at(i).norm;
    if (w == QStringLiteral("وهو") || w == QStringLiteral("وهي"))
        return !(i + 1 < t.size() && startsSpellingNote(t.at(i + 1).norm));
    return stops.contains(w);
}

QString kunyaNominative(const QString &raw)
{
    const qsizetype space = raw.indexOf(QLatin1Char(' '));
    if (space < 0)
        return raw;
    const QString first = normalizeArabic(raw.left(space));
    if (first == QStringLiteral("ابي") || first == QStringLiteral("ابا"))
        return QStringLiteral("أبو") + raw.mid(space);
    return raw;
}

bool isIbn(const QString &norm)
{
    return norm == QStringLiteral("بن") || norm == QStringLiteral("ابن") ||
           norm == QStringLiteral("بنت");
}

// The end of the name unit that starts at i: "عبد الرحمن", "أبي بكر", "عبيد الله".
qsizetype unitEnd(const NarratorTokens &t, qsizetype i)
{
    const QSet<QString> &compound = rijal_words::compoundNameWords();
    if (i >= t.size())
        return i;
    qsizetype j = i + 1;
    // "أبي بن كعب" is Ubayy, not a kunya; "إياس بن عبد يكنى أبا عوف": عبد alone.
    const bool keyword =
        t.at(i).norm == QStringLiteral("عبد") &&
        (rijal_words::spellingNoteResume().contains(t.at(j < t.size() ? j : i).norm) ||
         rijal_words::nameStops().contains(t.at(j < t.size() ? j : i).norm));
    if (compound.contains(t.at(i).norm) && j < t.size() && !isIbn(t.at(j).norm) && !keyword)
        j = unitEnd(t, j);
    if (j < t.size() && (t.at(j).norm == QStringLiteral("الله") ||
                         (t.at(j).norm == QStringLiteral("الرحمن") && j == i + 1)))
        ++j;
    return j;
}

bool isKunyaWord(const QString &norm)
{
    return norm == QStringLiteral("ابو") || norm == QStringLiteral("ابي") ||
           norm == QStringLiteral("ابا") || norm == QStringLiteral("ام");
}

// Words with the article that are titles or qualities, not nisbas or by-names.
bool isTitle(const QString &norm)
{
    const QSet<QString> &titles = rijal_words::titleWords();
    return titles.contains(norm);
}

// The name words without spelling notes or an "آخر" / "أيضا" ("عمرو بن حريث آخر مصري").
NarratorTokens withoutNamesakeMark(const NarratorTokens &name)
{
    NarratorTokens out;
    for (const NarratorToken &w : stripSpellingNotes(name)) {
        if (out.isEmpty() || !rijal_words::namesakeMarks().contains(w.norm))
            out.append(w);
    }
    return out;
}

// "زياد ويقال يزيد بن إسماعيل": a second reading of the ism alone; the nasab after it is
// his. name is t's name part [0, nameEnd) cleaned; limit is where the name part could
// have run to (the verdict).
NarratorTokens withNasabAfterOtherReading(const NarratorTokens &t, qsizetype nameEnd,
                                          qsizetype limit, NarratorTokens name)
{
    static const QSet<QString> otherReading =
        normalizedWords({"ويقال", "يقال", "وقيل", "قيل", "أو"});
    static const QString mawla = normalizeArabic(QStringLiteral("مولى"));
    const qsizetype alt = nameEnd;
    if (name.isEmpty() || name.size() != unitEnd(name, 0) || isKunyaWord(t.first().norm) ||
        isIbn(t.first().norm) || alt + 2 >= limit || !otherReading.contains(t.at(alt).norm))
        return name;
    if (startsSpellingNote(t.at(alt + 1).norm)) {
        // "عسل بكسر أوله وقيل بفتحتين التميمي": the other reading is only a spelling, and
        // the name goes on after it.
        qsizetype end = alt + 1;
        while (end < limit && (!endsName(t, end) || otherReading.contains(t.at(end).norm))) {
            // "ويقال حمران": another name, not another spelling.
            if (otherReading.contains(t.at(end).norm) && end + 1 < limit &&
                !startsSpellingNote(t.at(end + 1).norm) && !isIbn(t.at(end + 1).norm) &&
                !isKunyaWord(t.at(end + 1).norm) && t.at(end + 1).norm != QStringLiteral("غير"))
                break;
            ++end;
        }
        // "وقيل غير ذلك": no name either.
        static const QString ghayr = normalizeArabic(QStringLiteral("غير"));
        for (const NarratorToken &w : stripSpellingNotes(t.mid(alt + 1, end - alt - 1))) {
            if (!otherReading.contains(w.norm) && w.norm != ghayr &&
                !rijal_words::namesakeMarks().contains(w.norm))
                name.append(w);
        }
        return name;
    }
    const NarratorTokens rest = stripSpellingNotes(t.mid(alt + 1, limit - alt - 1));
    qsizetype k = unitEnd(rest, 0);
    NarratorTokens kunya; // "زياد ويقال زيد أبو يزيد بن جارية"
    if (k < rest.size() && isKunyaWord(rest.at(k).norm)) {
        kunya = rest.mid(k, unitEnd(rest, k) - k);
        k += kunya.size();
    }
    qsizetype end = k;
    if (end + 1 < rest.size() && rest.at(end).norm == mawla)
        end = unitEnd(rest, end + 1); // "حريز ويقال أبو حريز مولى معاوية"
    while (end + 1 < rest.size() && isIbn(rest.at(end).norm))
        end = unitEnd(rest, end + 1);
    if (end > k)
        name += rest.mid(k, end - k) + kunya;
    return name;
}

} // namespace

bool isCityNisba(const QString &norm)
{
    return rijal_words::cityNisbas().contains(norm);
}

namespace {

bool isNisba(const QString &norm)
{
    if (!norm.startsWith(QStringLiteral("ال")) || norm.size() < 4)
        return false;
    if (norm == normalizeArabic(QStringLiteral("الأنصاري")) ||
        norm == normalizeArabic(QStringLiteral("الفارسي")))
        return true;
    if (isTitle(norm))
        return false;
    return norm.endsWith(QChar(u'ي')) || norm.endsWith(QStringLiteral("يه"));
}

} // namespace

QString canonicalNameWord(const QString &norm)
{
    if (norm == QStringLiteral("ابي") || norm == QStringLiteral("ابا"))
        return QStringLiteral("ابو");
    if (norm == QStringLiteral("ابن"))
        return QStringLiteral("بن");
    return norm;
}

QString gradeTierForLevel(int level)
{
    if (level == 1)
        return QStringLiteral("sahabi");
    if (level >= 2 && level <= 3)
        return QStringLiteral("thiqah");
    if (level >= 4 && level <= 6)
        return QStringLiteral("saduq");
    if (level >= 7 && level <= 12)
        return QStringLiteral("weak");
    return QStringLiteral("unknown");
}

NarratorTokens stripSpellingNotes(const NarratorTokens &name)
{
    NarratorTokens out;
    out.reserve(name.size());
    qsizetype i = 0;
    static const QString allathi = normalizeArabic(QStringLiteral("الذي"));
    static const QString qablahu = normalizeArabic(QStringLiteral("قبله"));
    while (i < name.size()) {
        // "حدير الذي قبله لكن آخره راء": spelled as the entry before but for a letter.
        const bool likeBefore =
            name.at(i).norm == allathi && i + 1 < name.size() && name.at(i + 1).norm == qablahu;
        if (!startsSpellingNote(name.at(i).norm) && !likeBefore) {
            out.append(name.at(i));
            ++i;
            continue;
        }
        if (!out.isEmpty() &&
            (out.last().norm == QStringLiteral("وهو") || out.last().norm == QStringLiteral("وهي")))
            out.removeLast();
        ++i;
        while (i < name.size() && continuesSpellingNote(name.at(i).norm))
            ++i;
    }
    return out;
}

NameParts parseNameParts(const NarratorTokens &t, bool female)
{
    NameParts p;
    if (t.isEmpty())
        return p;
    qsizetype i = 0;
    const QString &first = t.first().norm;
    if (isKunyaWord(first) && !(t.size() > 1 && isIbn(t.at(1).norm))) {
        p.head = NameParts::Head::Kunya;
        i = unitEnd(t, 0);
        p.kunya = kunyaNominative(joinRaw(t, 0, i));
    } else if (isIbn(first) && t.size() > 1) {
        p.head = NameParts::Head::Ibn;
        i = unitEnd(t, 1);
        p.shuhra = QStringLiteral("ابن ") + joinRaw(t, 1, i);
    } else {
        i = unitEnd(t, 0);
        p.ism = joinRaw(t, 0, i);
        while (i + 1 < t.size() && isIbn(t.at(i).norm)) {
            const qsizetype e = unitEnd(t, i + 1);
            p.chain.append(joinRaw(t, i + 1, e));
            i = e;
        }
        p.nasab = joinRaw(t, 0, i);
    }

    const QSet<QString> &laqabWords = rijal_words::laqabWords();
    const QSet<QString> &knownWords = rijal_words::knownByWords();
    const QSet<QString> &ownKunya = rijal_words::ownKunyaWords();
    static const QString yukna = normalizeArabic(QStringLiteral("يكنى"));
    QString lastCityNisba;
    while (i < t.size()) {
        const QString &w = t.at(i).norm;
        if (isKunyaWord(w)) {
            const qsizetype e = unitEnd(t, i);
            // "أم المؤمنين" is a title, not a kunya.
            const bool title = e == i + 2 && t.at(i + 1).norm == QStringLiteral("المومنين");
            if (p.kunya.isEmpty() && !title)
                p.kunya = kunyaNominative(joinRaw(t, i, e));
            i = e;
            // "أبو بكر بن أبي شيبة" after the nasab: the name he goes by joins his kunya to a
            // forefather further up.
            if (!title && e + 1 < t.size() && isIbn(t.at(e).norm)) {
                const qsizetype f = unitEnd(t, e + 1);
                const QString fore = joinRaw(t, e + 1, f);
                for (qsizetype k = 1; k < p.chain.size(); ++k) {
                    if (normalizeArabic(p.chain.at(k)).simplified() ==
                        normalizeArabic(fore).simplified()) {
                        if (p.kunyaByForefather.isEmpty())
                            p.kunyaByForefather = p.kunya + QStringLiteral(" بن ") + fore;
                        i = f;
                        break;
                    }
                }
            }
        } else if (w == yukna && i + 1 < t.size() && isKunyaWord(t.at(i + 1).norm)) {
            const qsizetype e = unitEnd(t, i + 1);
            if (p.kunya.isEmpty())
                p.kunya = kunyaNominative(joinRaw(t, i + 1, e));
            i = e;
        } else if (isIbn(w)) {
            i = unitEnd(t, i + 1); // a forefather named after a kunya or a by-name
        } else if (laqabWords.contains(w) && i + 1 < t.size()) {
            const qsizetype e = unitEnd(t, i + 1);
            p.laqab = joinRaw(t, i + 1, e);
            i = e;
        } else if (knownWords.contains(w) && i + 1 < t.size()) {
            const QString &next = t.at(i + 1).norm;
            if (ownKunya.contains(next)) {
                // "مشهور بكنيته وباسمه": known by both, so the name stays first.
                const bool alsoName =
                    i + 2 < t.size() && t.at(i + 2).norm == QStringLiteral("وباسمه");
                p.knownByKunya = !alsoName;
                i += alsoName ? 3 : 2;
            } else if (next.startsWith(QChar(u'ب')) && next.size() > 2 &&
                       next != QStringLiteral("به")) {
                NarratorTokens rest = t.mid(i + 1);
                rest.first().raw = rest.first().raw.mid(1);
                rest.first().norm = next.mid(1);
                const qsizetype e = isIbn(rest.first().norm) && rest.size() > 1 ? unitEnd(rest, 1)
                                                                                : unitEnd(rest, 0);
                if (p.shuhra.isEmpty() && rest.first().norm != QStringLiteral("ابوه"))
                    p.shuhra = joinRaw(rest, 0, e);
                i += 1 + e;
            } else {
                ++i;
            }
        } else if (w == normalizeArabic(QStringLiteral("مولى"))) {
            // The patron's name follows; his nisbas are not the client's.
            qsizetype e = unitEnd(t, i + 1);
            while (e + 1 < t.size() && isIbn(t.at(e).norm))
                e = unitEnd(t, e + 1);
            // "مولى أبي بكر الصديق": the patron's by-name, not the client's.
            while (e < t.size() && t.at(e).norm.startsWith(QStringLiteral("ال")) &&
                   !isNisba(t.at(e).norm))
                ++e;
            i = e;
        } else if ((w == normalizeArabic(QStringLiteral("نزيل")) ||
                    w == normalizeArabic(QStringLiteral("نزل"))) &&
                   i + 1 < t.size()) {
            qsizetype e = i + 2;
            if (t.at(i + 1).norm == QStringLiteral("بيت") && e < t.size())
                ++e;
            p.city = joinRaw(t, i + 1, e);
            i = e;
        } else if (rijal_words::placeGoverningWords().contains(w)) {
            // "قاضي الكوفة", "أصله من البصرة", "عامل الوليد على المدينة": not his nisba.
            ++i;
            if (i < t.size() &&
                (t.at(i).norm == QStringLiteral("من") || t.at(i).norm == QStringLiteral("علي")))
                ++i;
            if (i < t.size() && !isIbn(t.at(i).norm))
                ++i;
        } else if (rijal_words::placeNames().contains(w) ||
                   (!female && w.startsWith(QStringLiteral("ال")) && w.endsWith(QChar(u'ه')) &&
                    t.at(i).raw.endsWith(QChar(u'ة')))) {
            ++i; // "ثم الكوفة", "بن أخي زينب الثقفية"
        } else if (isNisba(w)) {
            p.nisbas.append(t.at(i).raw);
            if (rijal_words::cityNisbas().contains(w))
                lastCityNisba = rijal_words::cityNisbas().value(w);
            ++i;
        } else if (w.startsWith(QStringLiteral("ال")) && w.size() > 3 &&
                   w != QStringLiteral("الله") && w != QStringLiteral("الرحمن") &&
                   w != QStringLiteral("الاصل")) {
            p.byNames.append(t.at(i).raw);
            if (p.laqab.isEmpty() && !isTitle(w))
                p.laqab = t.at(i).raw;
            ++i;
        } else {
            i = unitEnd(t, i); // "واسمه عبد الواحد": not a by-name
        }
    }
    if (p.city.isEmpty())
        p.city = lastCityNisba;
    return p;
}

namespace {

// The steps of reading one Taqrib entry, in the order the parser takes them. t is the
// entry's tokens and sEnd where its sigla begin.

Span readTabaqa(const NarratorTokens &t, qsizetype sEnd, TaqribEntry &e)
{
    const Span tabaqa = findTabaqa(t, sEnd, &e.tabaqaRank);
    if (tabaqa.found()) {
        const bool min = t.at(tabaqa.begin).norm == QStringLiteral("من");
        e.tabaqaAr = joinRaw(t, tabaqa.begin + (min ? 1 : 0), tabaqa.end);
    }
    return tabaqa;
}

Span readDeath(const NarratorTokens &t, qsizetype sEnd, TaqribEntry &e)
{
    Span death;
    for (qsizetype i = 1; i < sEnd && !death.found(); ++i) {
        if (!isDeathVerb(t.at(i).norm))
            continue;
        if (i + 1 < sEnd) {
            const QString &n = t.at(i + 1).norm;
            if (n == QStringLiteral("ابوه") || n == QStringLiteral("اخوه") ||
                n == QStringLiteral("ابنه"))
                continue;
        }
        // "مات سنة بضع عشرة": a span of years, no year to store.
        bool rough = false;
        for (qsizetype k = i + 1; k < std::min(sEnd, i + 4) && !rough; ++k) {
            if (!rijal_words::roughNumberWords().contains(t.at(k).norm))
                continue;
            const WrittenNumber tens = readWrittenNumber(t, k + 1);
            if (tens.value == 0)
                break;
            rough = true;
            death = {i, tens.end};
            e.deathHijri = joinRaw(t, i, tens.end);
            e.deathRoughTens = tens.value;
        }
        if (rough)
            break;
        WrittenNumber year;
        death = yearClause(t, i, sEnd, &year);
        if (death.found()) {
            e.deathHijri = joinRaw(t, death.begin, death.end);
            e.deathWritten = year.value;
            e.deathCenturyWritten = year.hundredsWritten;
        } else if (i + 1 < sEnd) {
            // "مات في خلافة المنصور": a time without a year, kept as written.
            qsizetype end = i + 1;
            while (end < std::min(sEnd, i + 6) && end > i &&
                   !(end > i + 1 && t.at(end).norm.startsWith(QChar(u'و'))) &&
                   t.at(end).norm != QStringLiteral("من") &&
                   t.at(end).norm != QStringLiteral("قال"))
                ++end;
            death = {i, end};
            e.deathHijri = joinRaw(t, i, end);
        }
    }
    return death;
}

void readBirth(const NarratorTokens &t, qsizetype sEnd, TaqribEntry &e)
{
    static const QString wulida = normalizeArabic(QStringLiteral("ولد"));
    for (qsizetype i = 1; i < sEnd; ++i) {
        if (t.at(i).norm != wulida)
            continue;
        WrittenNumber year;
        const Span birth = yearClause(t, i, sEnd, &year);
        if (birth.found() && year.value > 0) {
            e.birthHijri = joinRaw(t, birth.begin, birth.end);
            break;
        }
    }
}

// The verdict before limit: the first phrase of a level, or an undoubted companionship.
// Returns where it begins, or -1.
qsizetype readVerdict(const NarratorTokens &t, qsizetype limit, TaqribEntry &e)
{
    for (qsizetype i = 1; i < limit; ++i) {
        qsizetype len = 0;
        const int level = verdictAt(t, i, limit, &len);
        if (level > 0) {
            e.gradeLevel = level;
            qsizetype end = limit;
            for (qsizetype k = i + len; k < limit; ++k) {
                if (rijal_words::verdictStops().contains(t.at(k).norm) || k - i >= 24) {
                    end = k;
                    break;
                }
            }
            while (end > i + len && (t.at(end - 1).norm == QStringLiteral("وهو") ||
                                     t.at(end - 1).norm == QStringLiteral("وهي")))
                --end;
            e.gradeAr = joinRaw(t, i, end);
            return i;
        }
        if (const auto len2 = phraseAt(t, i, limit, rijal_words::companionPhrases());
            len2 && !doubted(t, i)) {
            e.gradeLevel = 1;
            qsizetype end = i + *len2;
            if (end < limit && rijal_words::companionPraise().contains(t.at(end).norm))
                ++end;
            e.gradeAr = joinRaw(t, i, end);
            return i;
        }
    }
    return -1;
}

// Companions often get no verdict at all: their companionship is the verdict, stated or
// told by what only a companion did.
void readCompanionship(const NarratorTokens &t, qsizetype sEnd, TaqribEntry &e, qsizetype &nameEnd)
{
    for (qsizetype i = 1; i < sEnd && e.gradeLevel == 0; ++i) {
        if (const auto len = phraseAt(t, i, sEnd, rijal_words::companionPhrases());
            len && !doubted(t, i)) {
            e.gradeLevel = 1;
            e.gradeAr = joinRaw(t, i, i + *len);
            nameEnd = std::min(nameEnd, i);
        }
    }
    for (qsizetype i = 1; i < sEnd && e.gradeLevel == 0; ++i) {
        const auto len = phraseAt(t, i, sEnd, rijal_words::inferredCompanionPhrases());
        if (!len || doubted(t, i))
            continue;
        // "أمير المؤمنين في الحديث" praises a scholar, not a caliph.
        if (i + *len < sEnd && t.at(i + *len).norm == QStringLiteral("في"))
            continue;
        e.gradeLevel = 1;
        e.companionInferred = true;
        e.gradeAr = QStringLiteral("صحابي (مستنبط: %1)").arg(joinRaw(t, i, i + *len));
        nameEnd = std::min(nameEnd, i);
    }
}

// Ibn Hajar names the veterans of both eras "مخضرم" instead of writing their generation,
// the second.
void readMukhadram(const NarratorTokens &t, qsizetype sEnd, TaqribEntry &e)
{
    static const QString mukhadram = normalizeArabic(QStringLiteral("مخضرم"));
    for (qsizetype i = 1; i < sEnd && e.tabaqaRank == 0; ++i) {
        if (t.at(i).norm == mukhadram) {
            e.tabaqaRank = 2;
            e.tabaqaAr = t.at(i).raw;
        }
    }
}

// The name, up to the first word that ends it; returns where it ends.
qsizetype readName(const NarratorTokens &t, qsizetype nameEnd, TaqribEntry &e)
{
    const qsizetype limit = nameEnd;
    // "أبو شيخ", "أم ولد": the second word of a kunya is part of it, whatever it is.
    const qsizetype head = isKunyaWord(t.first().norm) ? std::min(unitEnd(t, 0), nameEnd) : 1;
    for (qsizetype i = head; i < nameEnd; ++i) {
        // "أبو بكر بن أبي شيخ": the word after "أبي" is part of the name.
        if (endsName(t, i) && !isKunyaWord(t.at(i - 1).norm)) {
            nameEnd = i;
            break;
        }
    }
    e.name = withNasabAfterOtherReading(t, nameEnd, limit, withoutNamesakeMark(t.mid(0, nameEnd)));
    e.nameAr = joinRaw(e.name, 0, e.name.size());
    e.parts = parseNameParts(e.name, e.female);
    return nameEnd;
}

// "أبو برزة الأسلمي اسمه نضلة بن عبيد": the ism of a man known by his kunya.
void readIsmOfKunya(const NarratorTokens &t, qsizetype from, qsizetype sEnd, TaqribEntry &e)
{
    for (qsizetype i = from; i < sEnd; ++i) {
        if (!rijal_words::ismWords().contains(t.at(i).norm))
            continue;
        qsizetype k = i + 1;
        if (k >= sEnd || t.at(k).norm.startsWith(QChar(u'و')) || endsName(t, k) ||
            t.at(k).norm == QStringLiteral("على") || t.at(k).norm == QStringLiteral("في"))
            break;
        qsizetype e2 = unitEnd(t, k);
        while (e2 + 1 < sEnd && isIbn(t.at(e2).norm))
            e2 = unitEnd(t, e2 + 1);
        if (e2 > k && e2 <= sEnd)
            e.altNames.append(joinRaw(stripSpellingNotes(t.mid(k, e2 - k)), 0, e2 - k));
        break;
    }
}

} // namespace

TaqribEntry parseTaqribEntry(int number, bool female, const QString &text)
{
    TaqribEntry e;
    e.number = number;
    e.female = female;
    e.text = text;
    const NarratorTokens t = tokenizeEntry(text);
    if (t.isEmpty())
        return e;
    const qsizetype sEnd = siglaStart(t, &e.sigla);

    const Span tabaqa = readTabaqa(t, sEnd, e);
    const Span death = readDeath(t, sEnd, e);
    readBirth(t, sEnd, e);

    // The verdict comes before the generation; without one, before a dated death.
    qsizetype limit = sEnd;
    if (tabaqa.found())
        limit = tabaqa.begin;
    else if (death.found() && e.deathWritten > 0)
        limit = death.begin;

    const qsizetype verdict = readVerdict(t, limit, e);
    qsizetype nameEnd = limit;
    if (verdict >= 0) {
        nameEnd = verdict;
    } else if (tabaqa.found() && tabaqa.end < sEnd) {
        // "متأخر من السابعة مجهول": a verdict right after the generation.
        qsizetype len = 0;
        if (const int level = verdictAt(t, tabaqa.end, sEnd, &len); level > 1) {
            e.gradeLevel = level;
            e.gradeAr = joinRaw(t, tabaqa.end, tabaqa.end + len);
        }
    }
    if (death.found())
        nameEnd = std::min(nameEnd, death.begin);

    if (e.gradeLevel == 0 && e.tabaqaRank <= 1)
        readCompanionship(t, sEnd, e, nameEnd);
    if (e.gradeLevel == 1 && e.tabaqaRank == 0)
        e.tabaqaRank = 1;
    readMukhadram(t, sEnd, e);
    nameEnd = readName(t, nameEnd, e);
    readIsmOfKunya(t, nameEnd, sEnd, e);
    return e;
}

bool parseTaqribCrossRef(const QString &text, TaqribCrossRef *out)
{
    const QSet<QString> &connectors = rijal_words::crossRefConnectors();
    const QSet<QString> &corrections = rijal_words::crossRefCorrections();
    const QSet<QString> &pointers = rijal_words::crossRefPointers();
    const QSet<QString> &targetStops = rijal_words::crossRefTargetStops();
    const NarratorTokens t = tokenizeEntry(text);
    if (t.size() < 2)
        return false;
    for (const NarratorToken &w : t) {
        if (corrections.contains(w.norm))
            return false;
    }
    qsizetype c = -1;
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (connectors.contains(t.at(i).norm)) {
            c = i;
            break;
        }
    }
    qsizetype headEnd = 0;
    qsizetype targetBegin = 0;
    if (c > 0) {
        headEnd = c;
        targetBegin = c + 1;
        if (t.at(c).norm == QStringLiteral("هو") && c + 1 < t.size() &&
            pointers.contains(t.at(c + 1).norm))
            return false; // "هو المتقدم": no name to go by
    } else {
        // "الزهري محمد بن مسلم", "بن أبي حبيبة إبراهيم بن إسماعيل": no connecting word.
        const QString &w = t.first().norm;
        if (isKunyaWord(w) || isIbn(w))
            headEnd = unitEnd(t, isIbn(w) ? 1 : 0);
        else if (w.startsWith(QStringLiteral("ال")))
            headEnd = 1;
        else if (t.size() > 3 && t.at(2).norm == QStringLiteral("بن") &&
                 w != QStringLiteral("عبد") && !t.at(1).norm.startsWith(QStringLiteral("ال")))
            headEnd = 1; // "غندر محمد بن جعفر": a by-name, then the name
        else
            return false;
        while (headEnd < t.size() && t.at(headEnd).norm.startsWith(QStringLiteral("ال")) &&
               isNisba(t.at(headEnd).norm))
            ++headEnd;
        targetBegin = headEnd;
    }
    // "سعيد بن جبير عن رجل … هو الأسود بن يزيد": the man named is the one left unnamed
    // after "عن", not the head; no name of the head's.
    for (qsizetype i = 1; i + 1 < t.size() && i < (c > 0 ? c : t.size()); ++i) {
        if (t.at(i).norm == QStringLiteral("عن") &&
            rijal_words::crossRefUnnamed().contains(t.at(i + 1).norm))
            return false;
    }
    // The head ends before any remark on it: "محمد بن خالد الجهني عن خارجة", "ابن وهب
    // المصري صاحب مالك", "الجارود العبدي قيل".
    for (qsizetype i = 1; i < headEnd; ++i) {
        if (t.at(i).norm == QStringLiteral("عن") || pointers.contains(t.at(i).norm) ||
            (endsName(t, i) && !(i == 1 && isKunyaWord(t.first().norm)))) {
            headEnd = i;
            break;
        }
    }
    qsizetype targetEnd = targetBegin;
    while (targetEnd < t.size()) {
        const QString &w = t.at(targetEnd).norm;
        if (targetStops.contains(w) || isSiglum(w))
            break;
        if (targetEnd > targetBegin && w.startsWith(QChar(u'و')) && w.size() > 2 &&
            !w.startsWith(QStringLiteral("وا")) && w != QStringLiteral("وهب"))
            break; // a second name joined by "و"
        ++targetEnd;
    }
    NarratorTokens head = stripSpellingNotes(t.mid(0, headEnd));
    head = withoutNamesakeMark(head);
    while (head.size() > 1 && isTitle(head.last().norm))
        head.removeLast(); // "أبو اليسر السلمي الصحابي"
    // "بن مكرز شامي": a town written without the article closes no name.
    while (head.size() > 2 && isIbn(head.first().norm) &&
           !head.last().norm.startsWith(QStringLiteral("ال")) &&
           head.last().norm.endsWith(QChar(u'ي')))
        head.removeLast();
    // "بن لعبد الله بن عمر": a son of a man, not a name.
    if (head.size() > 1 && isIbn(head.first().norm) && head.at(1).norm.startsWith(QChar(u'ل')) &&
        rijal_words::compoundNameWords().contains(head.at(1).norm.mid(1)))
        return false;
    NarratorTokens target = stripSpellingNotes(t.mid(targetBegin, targetEnd - targetBegin));
    // A long head is a remark, not a name ("الأنصاري محمد بن عبد الله … وروى عروة").
    if (head.isEmpty() || target.isEmpty() || head.size() > 6 || target.size() > 12)
        return false;

    // "أحمد بن حنبل هو بن محمد بن حنبل": the target repeats the head's ism.
    const QString &h0 = head.first().norm;
    if (isIbn(target.first().norm) && !isIbn(h0) && !isKunyaWord(h0))
        target = head.mid(0, unitEnd(head, 0)) + target;
    // "بن دكين هو الفضل": the head gives the father.
    if (isIbn(h0) && !target.isEmpty()) {
        bool hasIbn = false;
        for (const NarratorToken &w : target)
            hasIbn = hasIbn || isIbn(w.norm);
        if (!hasIbn)
            target += head.mid(0, unitEnd(head, 1));
    }
    out->headTokens = head;
    out->head = joinRaw(head, 0, head.size());
    if (isIbn(h0))
        out->head = QStringLiteral("ابن ") + joinRaw(head, 1, head.size());
    out->headIsKunya = isKunyaWord(h0);
    if (out->headIsKunya)
        out->head = kunyaNominative(out->head);
    out->target = target;
    return true;
}

namespace {

// Splits "شريك وحماد بن زيد وطبقتهما" into the names it lists.
QStringList splitNameList(const NarratorTokens &t, qsizetype from, qsizetype to,
                          const QSet<QString> &isms)
{
    const QSet<QString> &fillers = rijal_words::nameListFillers();
    QStringList out;
    NarratorTokens cur;
    auto flush = [&] {
        if (!cur.isEmpty() && !fillers.contains(cur.first().norm))
            out.append(joinRaw(cur, 0, cur.size()));
        cur.clear();
    };
    for (qsizetype i = from; i < to; ++i) {
        NarratorToken w = t.at(i);
        const QString &n = w.norm;
        if (n.size() > 1 && n.startsWith(QChar(u'و')) && !cur.isEmpty()) {
            const QString rest = n.mid(1);
            // "ووهب" is "و" and Wahb, "وكيع" is Waki': a word is split only when what
            // is left starts a name and the whole is no name itself.
            const bool restStarts = rest.size() > 2 && (isms.contains(rest) || !isms.contains(n) ||
                                                        rest.startsWith(QStringLiteral("ال")));
            if (restStarts && !(isms.contains(n) && !isms.contains(rest))) {
                flush();
                w.raw = w.raw.mid(1);
                w.norm = rest;
            }
        }
        cur.append(w);
    }
    flush();
    return out;
}

} // namespace

KashifEntry parseKashifEntry(int number, const QString &text, const QSet<QString> &isms)
{
    KashifEntry e;
    e.number = number;
    e.text = text;
    const NarratorTokens t = tokenizeEntry(text);
    if (t.isEmpty())
        return e;
    qsizetype sEnd = siglaStart(t, &e.sigla);
    if (sEnd > 1 && !e.sigla.isEmpty() && t.at(sEnd - 1).norm == QStringLiteral("سوي")) {
        // "سوى ق": all the six books but those named.
        const QSet<QString> but = sixBookSigla(e.sigla);
        e.sigla.clear();
        for (const char *b : {"خ", "م", "د", "ت", "س", "ق"}) {
            if (!but.contains(QString::fromUtf8(b)))
                e.sigla.append(QString::fromUtf8(b));
        }
        --sEnd;
    }

    const QSet<QString> &teacherWords = rijal_words::kashifTeacherWords();
    const QSet<QString> &studentWords = rijal_words::kashifStudentWords();
    qsizetype death = -1;
    for (qsizetype i = 1; i < sEnd; ++i) {
        if (!isDeathVerb(t.at(i).norm))
            continue;
        for (qsizetype k = i + 1; k < std::min(sEnd, i + 6); ++k) {
            bool ok = false;
            const int y = t.at(k).norm.toInt(&ok);
            if (ok) {
                e.deathYear = y;
                e.deathHijri = joinRaw(t, i, k + 1);
                death = i;
                break;
            }
        }
        if (death >= 0)
            break;
    }

    qsizetype teachers = -1;
    qsizetype students = -1;
    for (qsizetype i = 1; i < sEnd; ++i) {
        const QString &w = t.at(i).norm;
        if (teachers < 0 && students < 0 && teacherWords.contains(w))
            teachers = i;
        if (studentWords.contains(w)) {
            students = i;
            break;
        }
    }
    qsizetype nameEnd = teachers >= 0 ? teachers : (students >= 0 ? students : sEnd);
    if (death >= 0)
        nameEnd = std::min(nameEnd, death);

    // What the students' list runs into: a verdict, a death, a remark.
    qsizetype verdict = -1;
    const qsizetype scanFrom = students >= 0 ? students + 1 : (teachers >= 0 ? teachers + 1 : 1);
    for (qsizetype i = 1; i < sEnd; ++i) {
        qsizetype len = 0;
        const int level = verdictAt(t, i, sEnd, &len);
        if (level > 0 && (i >= scanFrom || i < nameEnd)) {
            verdict = i;
            e.gradeLevel = level;
            e.gradeAr = joinRaw(t, i, std::min(sEnd, i + len + 3));
            break;
        }
        if (const auto l2 = phraseAt(t, i, sEnd, rijal_words::companionPhrases());
            l2 && !doubted(t, i)) {
            verdict = i;
            e.gradeLevel = 1;
            e.gradeAr = joinRaw(t, i, i + *l2);
            break;
        }
    }
    if (verdict >= 0 && verdict < nameEnd)
        nameEnd = verdict;
    const qsizetype limit = nameEnd;
    const qsizetype head = isKunyaWord(t.first().norm) ? std::min(unitEnd(t, 0), nameEnd) : 1;
    for (qsizetype i = head; i < nameEnd; ++i) {
        if (endsName(t, i) && t.at(i).norm != QStringLiteral("عن") &&
            !isKunyaWord(t.at(i - 1).norm)) {
            nameEnd = i;
            break;
        }
    }
    e.name = withNasabAfterOtherReading(t, nameEnd, limit, withoutNamesakeMark(t.mid(0, nameEnd)));
    e.nameAr = joinRaw(e.name, 0, e.name.size());

    const QSet<QString> &listEnd = rijal_words::kashifListEnd();
    auto listStop = [&](qsizetype from) {
        qsizetype i = from;
        for (; i < sEnd; ++i) {
            qsizetype len = 0;
            bool digits = false;
            t.at(i).norm.toInt(&digits);
            if (digits || listEnd.contains(t.at(i).norm) || verdictAt(t, i, sEnd, &len) > 0 ||
                studentWords.contains(t.at(i).norm))
                break;
        }
        return i;
    };
    if (teachers >= 0) {
        const qsizetype end = students >= 0 ? students : listStop(teachers + 1);
        e.teachers = splitNameList(t, teachers + 1, end, isms);
    }
    if (students >= 0)
        e.students = splitNameList(t, students + 1, listStop(students + 1), isms);
    return e;
}

void parseTaqribLines(const QStringList &lines, RijalBooks &books)
{
    static const QRegularExpression entry(QStringLiteral("^### (\\$\\$?) (\\d+) (.*)$"));
    static const QRegularExpression crossRef(QStringLiteral("^### \\$\\$\\$ (.*)$"));
    for (const QString &l : lines) {
        if (!l.startsWith(QLatin1String("### $")))
            continue;
        if (const auto m = crossRef.match(l); m.hasMatch()) {
            ++books.crossRefLines;
            TaqribCrossRef ref;
            if (parseTaqribCrossRef(m.captured(1), &ref))
                books.crossRefs.append(ref);
            continue;
        }
        if (const auto m = entry.match(l); m.hasMatch()) {
            books.taqrib.append(
                parseTaqribEntry(m.captured(2).toInt(), m.captured(1).size() == 2, m.captured(3)));
        }
    }
}

void parseKashifLines(const QStringList &lines, RijalBooks &books)
{
    static const QRegularExpression entry(QStringLiteral("^# (\\d+) (.*)$"));
    QSet<QString> isms;
    for (const TaqribEntry &e : std::as_const(books.taqrib)) {
        if (!e.name.isEmpty())
            isms.insert(e.name.first().norm);
    }
    for (const QString &l : lines) {
        if (const auto m = entry.match(l); m.hasMatch())
            books.kashif.append(parseKashifEntry(m.captured(1).toInt(), m.captured(2), isms));
    }
}
