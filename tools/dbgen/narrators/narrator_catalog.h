#pragma once

#include "narrators/narrator_entry.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The narrator catalogue: every man and woman of Ibn Hajar's Taqrib al-Tahdhib,
// completed by al-Dhahabi's al-Kashif (teachers, students, death years in digits).
// The database builder writes it; the chain linker reuses it to put ids on names.

struct Narrator
{
    qint64 id = 0;      // the Taqrib number, or kashifIdBase + the Kashif number
    QString externalId; // "taqrib:N" or "kashif:N"
    int taqribNumber = 0;
    int kashifNumber = 0;
    bool female = false;

    QString nameAr;
    QString displayNameAr;
    QString shuhraAr;
    QString kunyaAr;
    QString nasabAr;
    QString laqabAr;
    QString tabaqaAr;
    int tabaqaRank = 0; // Ibn Hajar's generation 1..12; 0 when unknown
    QString birthHijri;
    QString deathHijri;
    int deathHijriNum = 0; // 0 when unknown
    // "بضع عشرة": the years the text allows (113..119 → 111, 119); 0 when it gives a year.
    int deathRoughFirst = 0;
    int deathRoughLast = 0;
    QString cityAr;
    QString gradeAr;
    int gradeLevel = 0; // Ibn Hajar's level 1..12, 0 for no verdict
    QString gradeTier;  // sahabi, thiqah, saduq, weak, unknown, compiler
    QString bioAr;

    QString ismAr;           // empty for entries headed by a kunya or "ابن"
    QStringList forefathers; // father, grandfather, … as written
    QStringList nisbas;
    QStringList aliases;       // other names: the Taqrib's cross-references, "اسمه …"
    QStringList crossRefNames; // the names the Taqrib refers to him by ("ابن مسعود")
    QStringList sigla;         // as in the Taqrib: "خ", "م", "ع", "4", "تمييز" …
    QStringList kashifTeachers;
    QStringList kashifStudents;

    // Normalised names by which chains and readers call him: full name, nasab, ism and
    // father, kunya, shuhra, laqab, "ism + nisba", aliases. No duplicates.
    QStringList nameForms;

    // In al-Bukhari's or Muslim's Sahih, by the sigla (ع, خ, م; not خت or مق).
    bool inBukhari() const;
    bool inMuslim() const;
};

struct NarratorCatalog
{
    static constexpr qint64 kashifIdBase = 100000;

    QList<Narrator> narrators; // Taqrib order, then the Kashif-only entries
    QHash<qint64, qsizetype> indexById;

    struct Stats
    {
        int taqribEntries = 0;
        int kashifEntries = 0;
        int kashifMatched = 0;
        int crossRefLines = 0;
        int crossRefsParsed = 0;
        int crossRefsResolved = 0;
        int deathsFromKashif = 0;
        int deathCenturiesFromKashif = 0;
        int deathConflicts = 0;
    } stats;

    const Narrator *find(qint64 id) const;
};

// Reads source/narrators/openiti_taqrib and openiti_kashif. Throws std::runtime_error
// when a book is missing or yields no entries.
NarratorCatalog loadNarratorCatalog(const QDir &narratorsDir);

// Builds the catalogue from the parsed books (what loadNarratorCatalog does after reading).
NarratorCatalog buildNarratorCatalog(const RijalBooks &books);
