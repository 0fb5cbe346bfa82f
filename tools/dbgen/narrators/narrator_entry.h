#pragma once

#include "narrators/narrator_text.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Parsers of single entries of Ibn Hajar's Taqrib al-Tahdhib and al-Dhahabi's al-Kashif.

// The parts of a name as the books write it: ism and nasab, kunya, nisbas, laqab.
struct NameParts
{
    enum class Head { Ism, Kunya, Ibn };
    Head head = Head::Ism;
    QString ism;         // "سفيان"; empty when the entry is headed by a kunya or "ابن"
    QStringList chain;   // the forefathers in order: "عيينة", "أبي عمران ميمون"
    QString nasab;       // "سفيان بن عيينة بن أبي عمران ميمون"
    QString kunya;       // always in the nominative: "أبو محمد", "أم سلمة"
    QString laqab;       // given by "لقبه" or a by-name such as "الأعمش"
    QString shuhra;      // "المعروف بابن علية" gives "ابن علية"
    QString city;        // where he settled ("نزيل"), else the last city nisba
    QStringList nisbas;  // "الهلالي", "الكوفي", "المكي"
    QStringList byNames; // other bare words with the article: "الأعور", "الفقيه"
    bool knownByKunya = false;
    QString kunyaByForefather; // "أبو بكر بن أبي شيبة": the kunya with a forefather, as written
};

// Parses a name whose spelling notes are already removed. In a man's name a feminine
// nisba ("الثقفية") belongs to a kinswoman named beside him, not to him.
NameParts parseNameParts(const NarratorTokens &name, bool female = false);

// Removes the spelling notes ("بضم المهملة وتشديد الراء") from a run of name words.
NarratorTokens stripSpellingNotes(const NarratorTokens &name);

// Ibn Hajar's twelve levels (0: no verdict found) and the tier each belongs to.
// Levels 1 (companions) and 2-3 are "sahabi" and "thiqah", 4-6 "saduq", 7-12 "weak".
QString gradeTierForLevel(int level);

struct TaqribEntry
{
    int number = 0; // Awwama's number
    bool female = false;
    QString text;        // the cleaned entry
    NarratorTokens name; // the name part, spelling notes removed
    QString nameAr;
    NameParts parts;
    QStringList altNames; // names given after "اسمه" in an entry headed by a kunya

    int gradeLevel = 0;
    QString gradeAr;
    bool companionInferred = false;

    int tabaqaRank = 0; // 1..12, 0 when not given
    QString tabaqaAr;

    QString birthHijri;
    QString deathHijri;
    int deathWritten = 0; // the year as written, often without its century
    bool deathCenturyWritten = false;
    // "مات سنة بضع عشرة": no year, only its tens (10; 110 with the century written).
    int deathRoughTens = 0;

    QStringList sigla;
};

TaqribEntry parseTaqribEntry(int number, bool female, const QString &text);

// A "$$$" line of the Taqrib: a name that points to the entry where the man is treated.
struct TaqribCrossRef
{
    QString head; // the name as the reader may know it: "الزهري", "أبو سعيد الخدري"
    NarratorTokens headTokens;
    NarratorTokens target; // the name of the entry it points to
    bool headIsKunya = false;
};

// Returns false for lines that are not a usable pointer (corrections, remarks).
bool parseTaqribCrossRef(const QString &text, TaqribCrossRef *out);

struct KashifEntry
{
    int number = 0; // al-Dhahabi's number
    QString text;
    NarratorTokens name;
    QString nameAr;
    QStringList teachers; // as written after "عن" / "سمع"
    QStringList students; // as written after "وعنه"
    int gradeLevel = 0;
    QString gradeAr;
    QString deathHijri;
    int deathYear = 0; // in digits in the book; some lost a digit in the print
    QStringList sigla;
};

// isms: the first words of known names (normalised), to tell "ووهب" (and Wahb) from
// "وكيع" (Waki') when the lists of teachers and students are split at "و".
KashifEntry parseKashifEntry(int number, const QString &text, const QSet<QString> &isms);

// The Taqrib's and the Kashif's lines, in book order.
struct RijalBooks
{
    QList<TaqribEntry> taqrib;
    QList<TaqribCrossRef> crossRefs;
    int crossRefLines = 0;
    QList<KashifEntry> kashif;
};
void parseTaqribLines(const QStringList &lines, RijalBooks &books);
void parseKashifLines(const QStringList &lines, RijalBooks &books);

// "الكوفي", "المكي": a nisba to a town or a land.
bool isCityNisba(const QString &norm);

// Canonical form of a name word for matching: "ابي"/"ابا" read as "ابو", "ابن" as "بن".
QString canonicalNameWord(const QString &norm);
