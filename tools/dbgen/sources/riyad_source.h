#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Readers of the Riyad al-Salihin sources: the two Shamela exports (al-Fahl's edition
// with its footnotes, and the vocalised Risala printing) and the sunnah.com scrape.

struct RiyadFootnote
{
    int mark = 0; // the number of its mark in the entry's text (see footnoteMark)
    QString text;
};

struct RiyadEntry
{
    int number = 0;            // the number the source gives the hadith
    QList<int> printedNumbers; // every number of the printed label ("1/1-" gives 1, 1)
    int book = 0;
    QString text; // tags removed, lines kept, footnote marks renumbered for the entry
    QList<RiyadFootnote> footnotes;
};

struct RiyadBook
{
    int number = 0;
    QString title;
};

struct RiyadEdition
{
    QList<RiyadBook> books; // the opening part, before the first kitab heading, is book 0
    QList<RiyadEntry> entries;
};

// Reads a Shamela export (either printing): records, headings, numbered entries and the
// footnotes of each record. Unnumbered records continue the entry before them.
RiyadEdition readShamelaRiyad(const QString &content);

// The hadiths of the sunnah.com scrape, numbered 1..n in kitab order (its opening kitab
// is listed last in the file). Throws std::runtime_error on a malformed document.
QList<RiyadEntry> readRiyadJson(const QByteArray &json);

// The whole of a UTF-8 file; throws std::runtime_error when it cannot be read.
QByteArray readRiyadFile(const QString &path);
