#pragma once

#include "isnad/isnad_splitter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class NarratorLinker;

// What the text around a sanad adds to its routes: the tail a joined route shares with
// the routes before it, the tail a back-reference takes from the riwaya it points to, and
// the companion the matn opens on. Every added mention is marked (borrowed, narrative).

// The words of the first `length` characters of a matn, normalised, letters only.
QStringList openingWords(const QString &matn, qsizetype length);

// "قالا", "جميعا", "كلاهما" after a ح: the open routes before the joining one are heard on
// through its tail, which is copied onto them.
void joinSharedTails(IsnadParse &parse);

// The man the opening words of a matn tell of when its narrator met or asked him ("سألت
// عائشة", "كنت جالسا مع عبد الله", "قيل لأسامة", "قال عمر", "أن عائشة قالت"), as a
// mention to close the chain with; nothing when the matn opens otherwise.
std::optional<IsnadMention> narrativeMention(const QString &matnOpening);

// Closes every route that ends on the man the last route ends on with that mention,
// unless the chain already reaches the Prophet.
void appendNarrative(IsnadParse &parse, const IsnadMention &mention);

// After linking: a told man stays only when he is a companion heard by the man before
// him, and a man "أن" brings in after a companion is told of, never a link; a shared tail
// takes one reading in every route that holds it.
// Returns how many told men were dropped.
int settleLinks(IsnadParse &parse, QList<QList<qint64>> &ids, const NarratorLinker &linker);

// "بهذا الإسناد", "بإسناده", "بمثله": the last man of the chain is sought among the linked
// men of the riwaya before (referred); found, he takes that reading and every route that
// ends on him takes the rest of that route, borrowed. Returns whether a tail was found.
bool borrowReferredTail(IsnadParse &parse, QList<QList<qint64>> &ids, int collectionId,
                        const IsnadParse &referred, const QList<QList<qint64>> &referredIds,
                        const NarratorLinker &linker);
