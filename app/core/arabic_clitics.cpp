/*
 * Produces the forms of a normalised word without its attached particles, for the index and for
 * highlighting. Both go through cliticForms, so a word is highlighted by the same forms under
 * which it was indexed. Highlighting first takes the runs of buildHighlightedRuns and then only
 * adds matches to them.
 */
#include "arabic_clitics.h"

namespace {

constexpr qsizetype kShortestForm = 2;

// Longer particles first, so "وال" is tried before "و".
const QStringList &particles()
{
    static const QStringList list{u"وال"_qs, u"فال"_qs, u"بال"_qs, u"كال"_qs, u"لل"_qs,
                                  u"و"_qs,   u"ف"_qs,   u"ب"_qs,   u"ل"_qs,   u"ك"_qs};
    return list;
}

bool isConjunction(const QString &particle)
{
    return particle == u"و"_qs || particle == u"ف"_qs;
}

// Different particles can lead to the same form, so duplicates are dropped; the linear search
// suits these short lists.
void addForm(QStringList &out, const QString &form)
{
    if (form.size() >= kShortestForm && !out.contains(form))
        out.append(form);
}

void stripParticles(const QString &word, bool conjunctionAllowed, QStringList &out)
{
    for (const QString &p : particles()) {
        // After a و the compound particles "وال" and "فال" are barred too, since they begin with a
        // conjunction.
        if (!conjunctionAllowed && (isConjunction(p) || p.startsWith(u'و') || p.startsWith(u'ف')))
            continue;
        if (!word.startsWith(p) || word.size() - p.size() < kShortestForm)
            continue;
        // The loop goes on after a match, so "والكلمه" yields both "كلمه" (without "وال") and
        // "الكلمه" (without "و").
        const QString rest = word.mid(p.size());
        addForm(out, rest);
        if (p == u"لل"_qs)
            addForm(out, u"ال"_qs + rest);
        // "فوالذي", "فوالله": ف may take و after it, و takes no second conjunction.
        if (isConjunction(p))
            stripParticles(rest, p == u"ف"_qs, out);
    }
}

bool matchesQuery(const QString &part, const QStringList &words)
{
    const QStringList forms = cliticForms(part);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &q = words.at(i);
        // Only the last query word, perhaps still being typed, matches as a prefix, and only from
        // two letters, as in _spanForWord.
        const bool prefix = i == words.size() - 1 && q.size() >= 2;
        for (const QString &f : forms) {
            if (f == q || (prefix && f.startsWith(q)))
                return true;
        }
    }
    return false;
}

} // namespace

QStringList cliticForms(const QString &normalizedWord)
{
    QStringList out{normalizedWord};
    stripParticles(normalizedWord, true, out);
    return out;
}

QString cliticIndexText(const QString &normalizedText)
{
    QStringList out;
    for (const QString &w : normalizedText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out += cliticForms(w);
    return out.join(QLatin1Char(' '));
}

QList<HighlightRun> buildParticleHighlightedRuns(const QString &text, const QString &query)
{
    QList<HighlightRun> runs = buildHighlightedRuns(text, query);
    const QStringList words = queryWords(query);
    if (words.isEmpty())
        return runs;
    for (HighlightRun &run : runs) {
        if (run.highlighted)
            continue;
        // A run can hold several words once punctuation becomes spaces; one match highlights the
        // whole run. Whitespace runs give no parts and stay plain.
        const QStringList parts =
            normalizeArabic(run.text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (matchesQuery(part, words)) {
                run.highlighted = true;
                break;
            }
        }
    }
    return runs;
}
