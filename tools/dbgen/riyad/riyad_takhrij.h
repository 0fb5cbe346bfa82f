#pragma once

#include "riyad/riyad_text.h"
#include "sources/riyad_source.h"

#include <QHash>

#include <QList>
#include <QString>

// Nawawi's citation at the end of a hadith ("متفق عليه", "رواه مسلم", "رواه الترمذي،
// وقال: «حديث حسن»") and al-Fahl's takhrij notes ("أخرجه: البخاري 1/ 2 (1)، ومسلم 6/ 48
// (1907).").

struct TakhrijRefs
{
    QList<int> bukhari; // standard numbers
    QList<int> muslim;  // Abd al-Baqi numbers
    QList<int> riyad;   // "انظر الحديث (16)": the takhrij is that of another Riyad hadith

    bool hasSahih() const { return !bukhari.isEmpty() || !muslim.isEmpty(); }
};

// True for a note that gives the sources of the hadith rather than a gloss.
bool isTakhrijNote(const QString &note);

// The numbers a takhrij note gives: a number in brackets right after a volume/page
// reference of al-Bukhari or Muslim ("مسلم 8/ 71 (2699) (38)" gives 2699, not the
// number within the kitab).
TakhrijRefs parseTakhrijNote(const QString &note);

// The sources a hadith's takhrij notes name; "انظر الحديث (16)" borrows those of another,
// unless the hadith has sources of its own ("أخرجه: أبو داود …"): the reference then
// points from a word of the text to another hadith, not to this one's sources.
TakhrijRefs takhrijOf(const RiyadEntry &e, const QHash<int, TakhrijRefs> &earlier,
                      QList<int> *marks, QStringList *notBorrowed);

// The words [begin, end) of a hadith that are Nawawi's citation, or begin = -1.
struct CitationSpan
{
    qsizetype begin = -1;
    qsizetype end = -1;

    bool isValid() const { return begin >= 0 && end > begin; }
};

// Finds the citation: it ends at the mark of a takhrij note when one follows it closely,
// otherwise it is the first "متفق عليه" / "رواه …" sentence outside the quoted words.
// A following "وقال: «حديث حسن»" or "هذا لفظ البخاري" belongs to it.
CitationSpan findCitation(const QList<RiyadWord> &words, const QList<int> &takhrijMarks);

// The citation as stored: its words, the closing full stop and brackets removed.
QString citationText(const QList<RiyadWord> &words, const CitationSpan &span);

// Which of the two Sahihs Nawawi's own citation names: "متفق عليه" both, "رواه مسلم"
// Muslim alone. His attribution decides which Sahih a Riyad hadith links to.
enum class NawawiNames { Neither, Bukhari, Muslim, Both };
NawawiNames nawawiNames(const QString &citation);
