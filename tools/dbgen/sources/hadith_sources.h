#pragma once

#include "sources/shamela_reader.h"

#include <QList>
#include <QSet>
#include <QString>

// One row of an LK corpus file: a hadith with the corpus' own isnad/matn split.
struct LkRow
{
    int kitab = 0;
    QString number; // the corpus' Hadith_number as written, e.g. "2666-2667"
    QString full;   // Arabic_Hadith, the authoritative text
    QString isnad;  // Arabic_Isnad, empty for "nan"
    QString matn;   // Arabic_Matn, empty for "nan"
};

// Every ChapterN.csv of one collection folder of the corpus, kitab by kitab in number
// order, rows in file (reading) order. Throws std::runtime_error on a missing folder,
// file or column.
QList<LkRow> readLkCollection(const QString &dir);

// A numbered entry of the Tawq al-Najat al-Bukhari: its standard numbers (several when one
// entry carries them) and its text without markup.
struct BukhariEntry
{
    QList<int> numbers;
    QString text;
    int notes = 0; // al-Bugha's notes on it: one per hadith the entry prints
};

QList<BukhariEntry> bukhariEntries(const QList<ShamelaRecord> &records);

// A riwaya of Abd al-Baqi's Muslim. A riwaya printed without its number takes the one of
// the riwaya before it, as the edition means it.
struct MuslimEntry
{
    int number = -1;      // Abd al-Baqi's number, -1 in the introduction when none is printed
    bool printed = false; // the number is printed on this riwaya
    bool intro = false;   // in Muslim's own introduction, before كتاب الإيمان
    QString text;         // without markup and without the printed numbers
};

QList<MuslimEntry> muslimEntries(const QList<ShamelaRecord> &records);

// The Abd al-Baqi numbers that the JK digitisation of Muslim prints ("# # N text").
QSet<int> jkMuslimNumbers(const QString &text);

// One riwaya of the JK digitisation: its Abd al-Baqi number and its text.
struct JkRiwaya
{
    int number = 0;
    QString text;
};

// The riwayat of the JK digitisation, each with its lines run together.
QList<JkRiwaya> jkRiwayat(const QString &file);

// A kitab of a collection as the reference tables give it.
struct KitabRange
{
    int kitab = 0;
    QString titleAr;
    double first = 0; // first and last number: standard (al-Bukhari) or Abd al-Baqi (Muslim)
    double last = 0;
};

// reference/bukhari_book_ranges.csv or muslim_book_ranges.csv, by kitab number.
QList<KitabRange> readKitabRanges(const QString &path, const QString &firstColumn,
                                  const QString &lastColumn);
