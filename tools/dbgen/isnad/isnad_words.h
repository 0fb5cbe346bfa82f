#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The vocabulary of the isnads, kept apart from the rules that read them. Every word is
// in normalised form (normalizeArabic).

namespace isnad_words {

// Words after which a name cannot end: the next word, even past a comma, belongs to it.
const QSet<QString> &nameConnectors();

// Kinship words that stand for a man named before ("عن أبيه"), with the relation they name.
const QHash<QString, QString> &relations();

// Words that stand for a man left unnamed ("رجل", "غير واحد", "بعض أصحابنا").
const QSet<QString> &unnamedWords();

// Names that begin with و and so are not "و + name".
const QSet<QString> &wawNames();

// Transmission words that introduce the next name, with the key stored on the edge.
const QHash<QString, QString> &introVerbs();
// "قالا", "قالوا": several routes join in one teacher.
const QSet<QString> &jointVerbs();
// Words that close a name without introducing the next ("حدثه", "يرفعه").
const QSet<QString> &endVerbs();

// "مثله", "بنحوه": the wording is that of a riwaya given before.
const QSet<QString> &likeWords();

// Words by which a man says he heard the one he names himself (transmission keys).
const QSet<QString> &ownHearingKeys();

// The words of kinship with which al-Kashif lists a relative ("ابنه معتمر").
const QSet<QString> &kashifKinWords();

// Name particles that are no name on their own ("عن أبي" cut at the end of a chain).
const QStringList &nameParticles();

// The Arabic word shown for each transmission key ("an" → "عن").
const QHash<QString, QString> &transmissionWordsAr();

// Bare names that only the chain around them can tell apart; the dev set is scored per kind.
const QStringList &devSetKinds();

} // namespace isnad_words
