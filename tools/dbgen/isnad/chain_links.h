#pragma once

#include "build_context.h"
#include "isnad/isnad_splitter.h"
#include "isnad/narrator_link.h"
#include "narrators/narrator_catalog.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The chains of every hadith, read from the database being built, linked to the narrator
// catalogue, and what the build writes from them.

struct ChainSource
{
    qint64 hadithId = 0;
    int collectionId = 0;
    QString hadithNumber;
    QString text;        // the sanad for the two Sahihs, the matn for Riyad al-Salihin
    QString matnOpening; // the Sahihs: the first words of the matn
};

// Every hadith of collections 1 to 3 in id order.
QList<ChainSource> readChainSources(DbWriter &db);

struct LinkedChain
{
    qint64 hadithId = 0;
    int collectionId = 0;
    QString hadithNumber;
    IsnadParse parse;
    QList<QList<qint64>> ids;  // one per mention of each route; 0 when not linked
    int toldDropped = 0;       // men the matn told of who were no companion heard there
    bool borrowedTail = false; // a back-reference took the tail of the riwaya before
};

// Splits and links the chains of al-Bukhari and Muslim (the other rows are skipped). A
// first pass keeps the readings without doubt as evidence for the second.
QList<LinkedChain> linkChains(NarratorLinker &linker, const QList<ChainSource> &sources);

// The linking measured against chains annotated by hand: one line per mention,
// "hadith id <tab> mention number <tab> name as written <tab> narrator id <tab> note";
// id 0 is a man the catalogue lacks (he must stay unlinked), "-" a mention not scored.
struct DevSetScore
{
    int hadiths = 0;
    int scored = 0;
    int correct = 0;
    int unlinked = 0;   // left without id although the catalogue has the man
    int wrong = 0;      // linked to another man, or linked where none should be
    int notFound = 0;   // the annotated name is no longer a mention of the chain
    QStringList errors; // one line per fault, for the report
    // Mentions scored and right per kind of hard name ("سفيان", "حماد" …; "other").
    QMap<QString, std::pair<int, int>> kinds;

    double accuracy() const { return scored ? double(correct) / scored : 0.0; }
};

// The kind a written name belongs to for the score: one of the bare names that need the
// chain to tell the man ("سفيان", "عبد الله", "أبو معاوية" …), else "other".
QString devSetKind(const QString &writtenName);

// Throws std::runtime_error when the file cannot be read or a line is malformed.
DevSetScore scoreDevSet(const QString &path, const QList<LinkedChain> &chains,
                        const NarratorLinker &linker);

// Links every chain of al-Bukhari and Muslim and the companions of Riyad al-Salihin, then
// writes narrator_hadiths, isnad_edges, hadith_isnad_trees and the hadiths' primary
// companions. Scores the hand-annotated chains when the context names them, and writes
// the score and every chain's links to the context's results file when it names one.
void linkNarrators(BuildContext &ctx, const NarratorCatalog &catalog);
