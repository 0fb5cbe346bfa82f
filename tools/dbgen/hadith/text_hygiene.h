#pragma once

#include <QMap>
#include <QString>

class Report;

// The clean-up every hadith text gets before it is written: marks and punctuation left
// over from the sources' own layout go, the words themselves keep every letter and
// vowel mark.

// Rows changed by each kind of fix, for the build report.
struct HygieneTally
{
    int leadingMarks = 0;    // punctuation or direction marks opening a matn or sanad
    int trailingCommas = 0;  // a sanad ending in a comma
    int emptyQuotePairs = 0; // a pair of direction marks around nothing, the corpus' lost quotes
    int gluedWords = 0;      // two words written as one
    int gluedStops = 0;      // a full stop, comma or closing bracket with the next word glued to it
    int marksForSpaces = 0;  // a direction mark standing between two words instead of a space
    int doubledCommas = 0; // a comma written twice ("السَّاعِدِيَّ،،") or after a space
    int textEndsInComma = 0;       // a matn ending in a comma, what followed it cut away
    QMap<QString, int> gluedForms; // each glued form as written, with how often it was split

    int rows = 0; // rows with any fix
};

// Strips the marks and punctuation that open a text (not its brackets or quotes).
QString stripLeadingMarks(const QString &text);
// Strips the commas that close a chain (or a text).
QString stripTrailingCommas(const QString &text);
// Writes a comma the source doubled ("،،", "، ،") once, and against the word before it
// ("عَائِشَةَ ، أَنَّ").
QString collapseDoubledCommas(const QString &text);
// Replaces each pair of direction marks with nothing but spaces between them by one space.
QString dropEmptyQuotePairs(const QString &text);
// Puts a space between two words the corpus wrote as one; forms gets each form split.
// Besides the listed forms, a word ending in tanwin with a whole word written on after it
// ("نُزُلاًكُلَّمَا") is two words.
QString splitGluedWords(const QString &text, QMap<QString, int> *forms = nullptr);
// Puts a space after a full stop, comma, colon, question mark or closing bracket (with the
// direction marks around it) that the next word is written against ("مَيِّتٌ.قَالَ");
// figures ("3.5") stay.
QString spaceAfterStops(const QString &text);
// A direction mark written between two words where a space belongs becomes the space.
QString spaceForDirectionMarks(const QString &text);

// All of the above on one row's chain and text, counted in tally.
void cleanHadithText(QString &sanad, QString &matn, HygieneTally &tally);

// The rows cleaned per kind, and the glued forms split, under the collection's name.
void reportHygiene(Report &rep, const QString &collection, const HygieneTally &tally);
