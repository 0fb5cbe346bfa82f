#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Standard numbers for the rows of a collection in reading order, from two sources that
// each number most rows right: the printed edition (its entries, some without their
// number, a few misprinted) and the text corpus (its own numbering, which drifts after a
// row that carries two numbers). Where they disagree, the number whose neighbours agree
// with it wins; a row neither numbers right is placed by its position between the rows
// that are numbered.

// What the sources say of one row.
struct NumberClaims
{
    int editionFirst = 0; // the edition's number of the row; 0 when the edition has none
    int editionLast = 0;  // the last number when the edition's entry carries several
    int corpusFirst = 0;  // the corpus' number; 0 when it has none or it is out of range
    int corpusLast = 0;   // the last number of a corpus range ("2666-2667")
    // How many hadiths the edition's notes count in the entry: an entry that prints two
    // or three hadiths under its first number carries the numbers after it that no
    // other row takes.
    int editionNotes = 0;
};

struct PlacedNumber
{
    enum class How {
        Agreed,     // both sources give it
        Edition,    // only the edition numbers the row
        Corpus,     // only the corpus numbers the row
        EditionWon, // they disagree and the edition's neighbours agree with it
        CorpusWon,  // they disagree and the corpus' neighbours agree with it
        ByPosition, // placed between its numbered neighbours
        Shared,     // no number is free before the next: a further riwaya of the one before
    };
    int first = 0;
    int last = 0; // equals first unless the row carries a range
    How how = How::Shared;
    // Numbers at the end of the range that no source puts on a row of their own: the
    // edition prints the entry under its first number only.
    int held = 0;

    bool isRange() const { return last > first; }
};

// Places a number on every row. Rows before the first numbered row share nothing and
// keep 0. A number no row takes, skipped between two rows that follow each other, is held
// by the row before the gap (up to three such numbers).
QList<PlacedNumber> placeNumbers(const QList<NumberClaims> &claims);

// "3759" or "3759–3760" (an en dash between the first and the last number).
QString numberText(int first, int last);
