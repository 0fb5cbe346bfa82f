#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The vocabulary of Ibn Hajar's Taqrib and al-Dhahabi's Kashif, kept apart from the rules
// that read their entries. Words are in normalised form (normalizeArabic); a phrase is
// its normalised words, where "*" stands for any one word.

namespace rijal_words {

// A verdict phrase and the level of Ibn Hajar's twelve it gives, longest phrases first.
struct VerdictPhrase
{
    QStringList words;
    int level = 0;
};
const QList<VerdictPhrase> &verdictPhrases();
// What lowers "صدوق" to the fifth level when it follows it closely.
const QSet<QString> &fifthLevelWords();
// Where a verdict ends: a critic quoted after it ("قال", "ذكره").
const QSet<QString> &verdictStops();

// Companionship as the books state it ("له صحبة", "صحابي").
const QList<QStringList> &companionPhrases();
// Deeds and titles that only a companion has; used when no verdict is written.
const QList<QStringList> &inferredCompanionPhrases();
// A word of praise right after a stated companionship ("صحابي مشهور").
const QSet<QString> &companionPraise();
// The words that doubt or deny what follows ("يقال له صحبة", "أخطأ من زعم").
const QSet<QString> &doubtWords();
// "له", "لها" between a doubt and what it doubts.
const QSet<QString> &ownerWords();

// "الأولى" … "العاشرة" with their rank.
const QHash<QString, int> &tabaqaOrdinals();
// "كبار", "صغار", "رؤوس": a part of a generation.
const QSet<QString> &tabaqaQualifiers();

// Verbs of dying ("مات", "توفي", "قتل", "استشهد").
const QSet<QString> &deathVerbs();
// "أو", "وقيل": a second year offered for the same event.
const QSet<QString> &yearAlternatives();
// "بعدها", "تقريبا" after a year.
const QSet<QString> &yearTrailing();
// "بعد", "قبل", "نحو", "بضع" before a year.
const QSet<QString> &yearApproximations();
// Number words with their values ("ثلاث" 3, "تسعين" 90, "مائة" 100).
const QHash<QString, int> &numberWords();

// The words that end the name part of an entry even when no verdict follows.
const QSet<QString> &nameStops();
// Words that begin a name of two words ("عبد الرحمن", "أبي بكر", "ذي الكلاع").
const QSet<QString> &compoundNameWords();
// "اسمه", "اسمها": the ism of a man known by his kunya follows.
const QSet<QString> &ismWords();
// "لقبه", "يلقب": a by-name follows.
const QSet<QString> &laqabWords();
// "المعروف", "يعرف": the name he is known by follows.
const QSet<QString> &knownByWords();
// "بكنيته": known by the kunya already written.
const QSet<QString> &ownKunyaWords();
// Words with the article that are titles or qualities, not nisbas or by-names.
const QSet<QString> &titleWords();
// Nisbas of towns and regions, with the place each names.
const QHash<QString, QString> &cityNisbas();

// The towns and lands of those nisbas ("الكوفة"): a place is no nisba of a man.
const QSet<QString> &placeNames();
// "قاضي الكوفة", "أصله من البصرة": the word after these names a place or an office.
const QSet<QString> &placeGoverningWords();

// The sigla of the six books and their companions at the end of an entry.
const QSet<QString> &siglaWords();
// Words that open a spelling note ("بفتح", "بالتصغير", "مصغر").
const QSet<QString> &spellingNoteStarts();
// Words with which the name resumes after a spelling note ("بن", "أبو", "مولى").
const QSet<QString> &spellingNoteResume();
// Names of letters and marks that a spelling note is made of ("المهملة", "الموحدة").
const QSet<QString> &spellingLetterTerms();

// Cross-references of the Taqrib ("أبو برزة هو نضلة …").
const QSet<QString> &crossRefConnectors();  // "هو", "اسمه"
const QSet<QString> &crossRefCorrections(); // "صوابه": a correction, not a reference
const QSet<QString> &crossRefPointers();    // "تقدم", "يأتي"
// "سعيد بن جبير عن رجل … هو الأسود بن يزيد": after "عن", a man left unnamed or named by
// kinship; the cross-reference names him, not the man before "عن".
const QSet<QString> &crossRefUnnamed();
const QSet<QString> &crossRefTargetStops(); // where the name referred to ends

// al-Kashif's lists of teachers and students.
const QSet<QString> &kashifTeacherWords(); // "عن", "سمع"
const QSet<QString> &kashifStudentWords(); // "وعنه"
const QSet<QString> &kashifListEnd();      // what a list runs into: a remark, a death
const QSet<QString> &nameListFillers();    // "وطبقتهما", "وجماعة": no name

// Particles that a name's key and head read together with the next word ("عبد الله",
// "أبو بكر"), and those too common to tell two names apart.
const QSet<QString> &nameKeyCompounds();
const QSet<QString> &entryHeadCompounds();
const QSet<QString> &weakNameWords();

// Words a shortened name must not end on: "أم محمد والدة محمد بن".
const QSet<QString> &danglingNameWords();

// "بشير بن ثابت الأنصاري آخر", "محمد أيضا": a namesake of the entry before, no name.
const QSet<QString> &namesakeMarks();

// "بضع عشرة", "نيف وعشرين": some units above the tens that follow.
const QSet<QString> &roughNumberWords();

// Words with which an entry turns from the name to the verdict or the generation.
const QSet<QString> &verdictOpeners();

} // namespace rijal_words
