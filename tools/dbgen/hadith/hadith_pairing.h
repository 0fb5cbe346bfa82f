#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Pairing the rows of a text corpus with the entries of a printed edition of the same
// collection, both in reading order, so that every row can take the edition's number.

// How the corpus rows and the edition's entries of one collection correspond.
struct Pairing
{
    QList<qsizetype> rowEntry; // per row: the entry it stands for, or -1
    QList<qsizetype> entryRow; // per entry: the row that holds its text, or -1
    int aligned = 0;           // pairs found by the alignment
    int contained = 0;         // entries found inside a row (or a row inside an entry)
};

// The corpus rows (each with its kitab, rows of one kitab together) against the edition's
// entries: each kitab is aligned by text similarity with a window of entries that starts
// after the last pair of the kitab before it. Entries the alignment leaves between two
// pairs are then looked for inside the rows around them, and rows inside entries: one
// text may print as one entry what the other prints as two.
Pairing pairRows(const QList<int> &rowKitabs, const QStringList &rowTexts,
                 const QStringList &entryTexts);

// One place in the reading order: a corpus row (with the entry that numbers it, if any) or
// an entry that only the edition has.
struct Item
{
    qsizetype row = -1;
    qsizetype entry = -1;
};

// The reading order of a collection: every row, with the entries no row holds (those
// that addable accepts) put where the edition has them.
QList<Item> assemble(const Pairing &p, const std::function<bool(qsizetype)> &addable);
