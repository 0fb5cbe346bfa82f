#pragma once

#include "core/collections.h"
#include "isnad/isnad_splitter.h"
#include "narrators/narrator_catalog.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// Puts catalogue ids on the names of a chain. Each route is decoded as a whole: a name's
// candidates are weighed by how widely the six books cite them, and neighbours by the
// Kashif's teacher and student lists and by generations rising toward the Prophet. A
// name without a candidate, or whose best reading barely beats another, keeps id 0.
class NarratorLinker
{
public:
    // The two compilers' Taqrib numbers.
    static constexpr qint64 kBukhariId = 5727;
    static constexpr qint64 kMuslimId = 6623;

    explicit NarratorLinker(const NarratorCatalog &catalog);

    // One list per route of the parse, one id per mention (0: unlinked).
    // margin: how far the reading kept must beat the next best.
    QList<QList<qint64>> link(const IsnadParse &parse, int collectionId,
                              double margin = kMargin) const;

    // A reading must beat the next best by this much to be kept.
    static constexpr double kMargin = 1.0;
    // What the first pass over the chains calls "without doubt".
    static constexpr double kSureMargin = 3.0;

    // The companion named by an opening "عن فلان رضي الله عنه", when one alone fits; for
    // "وعنه" the companion of the hadith before, previous.
    qint64 openingCompanion(const QString &matnAr, qint64 previous = 0) const;

    const Narrator &narrator(qint64 id) const;

    // Whether the name may be the man with this id: he is among its likeliest readings.
    bool mayBe(const IsnadMention &m, qint64 id, int collectionId) const;

    // Whether al-Kashif's lists name the pair: the teacher among the student's teachers, or
    // the student among the teacher's students.
    bool listed(qint64 student, qint64 teacher) const;

    // How often the linked chains cite each man; openingCompanion prefers the most cited
    // of several companions of one name.
    void setCitations(QHash<qint64, int> cited) { m_cited = std::move(cited); }

    // Counts the teacher-student pairs of a linked route as evidence for later routes.
    void remember(const IsnadRoute &route, const QList<qint64> &ids, int collectionId);

private:
    struct Candidate
    {
        qsizetype index;
        double prior;
    };

    QList<Candidate> candidates(const IsnadMention &m, int collectionId, bool last,
                                bool reachesProphet) const;
    // "عن أبيه", "عن جده", "عن عمه": the kinsman of the man before as his nasab or al-Kashif's
    // list of his teachers names him, when one narrator alone fits.
    void resolveKin(const IsnadRoute &route, QList<qint64> &ids,
                    const QList<QList<Candidate>> &cands, int collectionId) const;
    void rereadAfterKin(const IsnadRoute &route, QList<qint64> &ids,
                        const QList<QList<Candidate>> &cands, double margin) const;
    void toTaqribTwins(QList<qint64> &ids, const QList<QList<Candidate>> &cands) const;
    QList<std::pair<qsizetype, double>> kinsmen(qsizetype son, const QString &relation,
                                                int collectionId) const;
    qsizetype onlyKinsman(qsizetype son, const QString &relation, int collectionId) const;
    // "عن أبيه عن جده" told by the son of father: the grandfather meant.
    qsizetype grandfatherAfterFather(qsizetype father, int collectionId) const;
    // "عمرو بن شعيب عن أبيه عن جده" opening a report: the man the kin words reach.
    qint64 kinChainEnd(const QStringList &words, int collectionId) const;
    // The one man a name read alone means, by a clear margin over the next; -1 if none.
    qsizetype clearlyMeant(const QString &text, const QString &form, int collectionId) const;
    // The men the books describe as the nephew of the man named uncle ("ابن أخي الزهري"):
    // by their own words, or, for a brother's son, by a nasab that runs on through the
    // uncle's father and grandfather.
    QSet<qsizetype> nephewsOf(const QString &uncle, bool sister, int collectionId) const;
    QList<Candidate> nephewCandidates(const IsnadMention &m, int collectionId, bool last,
                                      bool reachesProphet, bool *handled) const;
    QStringList forefathersOf(const Narrator &n) const;
    // Whether a name he usually goes by is, or opens with, a bare kunya or "ابن X" written
    // ("أبو رجاء", "ابن عباس").
    bool knownBy(qsizetype index, const QSet<QString> &written) const;
    // Whether his entry calls him the client ("مولى") of the patron written.
    bool clientOf(qsizetype index, const QString &patron) const;
    QString headOf(const QString &form) const;
    QString plainName(const QString &name) const;
    QStringList spellings(const QString &form) const;
    qsizetype compilerIndex(int collectionId) const; // -1 when the catalogue lacks him
    double transition(qsizetype student, qsizetype teacher, bool *evidence) const;
    // How well a man fits as a teacher the compiler heard himself.
    double fromCompiler(int collectionId, qsizetype teacher) const;

    const NarratorCatalog &m_catalog;
    const QString m_ibn;
    QString m_abu;
    QString m_abd;
    QString m_bin;
    QString m_allah;
    QString m_al;
    QString m_alifHamza;
    qsizetype m_bukhari = -1; // the compilers' places in the catalogue
    qsizetype m_muslim = -1;
    QList<QSet<QString>> m_nisbas;
    QList<QSet<QString>> m_heads;
    QHash<QString, QList<qsizetype>> m_byIsm;   // normalised ism → men
    QHash<QString, QList<qsizetype>> m_byKunya; // normalised kunya ("ابو …") → men
    QHash<QString, QList<qsizetype>>
        m_byFather; // normalised father's name → his sons // the first word of each of his names //
                    // nisbas and other "al-" words of his names
    QSet<QString> m_kunyaCases;
    QSet<QString> m_linkWords; // words a name cannot end on: "بن", "أبو", "عبد" …
    QHash<QString, QList<qsizetype>> m_byForm;
    QHash<QString, QList<qsizetype>> m_byPart; // bare ism, "ابن" + a forefather
    // Teacher-student pairs read without doubt in an earlier pass over the chains.
    QHash<QPair<qsizetype, qsizetype>, int> m_seen;
    QHash<quint64, int> m_sure; // how often each man was read without doubt, by collection
    QHash<qint64, int> m_cited;
    // Whether the Kashif's lists name a (student, teacher) pair: bit 1 teacher, 2 student.
    mutable QHash<quint64, quint8> m_listed;
    QList<QSet<QString>> m_forms;
    QList<QString> m_entryText;   // his normalised name and the opening of his entry, spaced
    QList<QSet<QString>> m_usual; // shuhra and display name
    QHash<QString, QList<qsizetype>> m_bearers; // bare name → the men it means
    // "اخي الزهري", "اخت نمر" (and shorter heads): the men their entries call so.
    QHash<QString, QList<qsizetype>> m_nephewBy;
    QHash<QString, QList<qsizetype>> m_byGrandfather; // normalised grandfather → grandsons
    QSet<quint64> m_habit;                            // (student, teacher) by a student's habit
    QList<QSet<QString>> m_teachers;
    QList<QSet<QString>> m_students;
};
