#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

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

// Openings of a matn after which the narrator names the man he met or asked ("كنت جالسا
// مع", "سألت", "قال"): one list of words each.
const QList<QStringList> &narrativeOpenings();
// "قلت لعائشة", "قيل لأسامة": the man named is the word after, with its ل.
const QSet<QString> &narrativeToWords();
// Words that may come before such an opening ("قال كنت عند …").
const QSet<QString> &narrativeLeads();
// "أن عائشة قالت": what must follow the name after an opening "أن".
const QSet<QString> &narrativeAnnaVerbs();

// The men a bare name means in the two Sahihs ("سفيان": al-Thawri, Ibn Uyayna): a chain
// writes the bare name for one of them and names anyone else more fully. Taqrib numbers,
// the usual one first.
const QHash<QString, QList<qint64>> &bareNameBearers();

// (student, teacher) Taqrib numbers: the man a student's bare name means by his habit, as
// the commentators on the two Sahihs state it (al-Firyabi's سفيان is al-Thawri, Abdan's
// عبد الله Ibn al-Mubarak, Alqama's Ibn Mas'ud, Affan's حماد Ibn Salama).
const QList<std::pair<qint64, qint64>> &habitualTeachers();

// Bare names that only the chain around them can tell apart; the dev set is scored per kind.
const QStringList &devSetKinds();

} // namespace isnad_words
