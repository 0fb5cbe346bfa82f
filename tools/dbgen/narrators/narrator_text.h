#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Reading helpers shared by the two rijal books (both OpenITI mARkdown).

// The logical lines of an OpenITI text after its header: "~~" continuations joined,
// page and milestone markers and the print's line separators removed, whitespace
// collapsed. Throws std::runtime_error when the file cannot be read.
QStringList readOpenItiLines(const QString &path);

// The same cleaning for a text already in memory (the fixtures of the tests).
QStringList openItiLines(const QString &text);

// One word of an entry: as written, and normalised for every comparison.
struct NarratorToken
{
    QString raw;
    QString norm;
};
using NarratorTokens = QList<NarratorToken>;

// Words without any letter or digit (stray punctuation) are dropped.
NarratorTokens tokenizeEntry(const QString &text);

// The written words [from, to) joined by single spaces.
QString joinRaw(const NarratorTokens &tokens, qsizetype from, qsizetype to);
QString joinNorm(const NarratorTokens &tokens, qsizetype from, qsizetype to);

// A set of words in normalised form, written in ordinary spelling at the call site.
QSet<QString> normalizedWords(std::initializer_list<const char *> words);

// A year written in words or digits ("ثمان وتسعين", "إحدى عشرة ومائة", "197").
struct WrittenNumber
{
    int value = 0;
    bool hundredsWritten = false; // the century is part of the text
    qsizetype end = 0;            // the first token after the number
};
// Reads the number that starts at tokens[from]; value 0 when there is none.
WrittenNumber readWrittenNumber(const NarratorTokens &tokens, qsizetype from);

// The sigla of the six books and their satellites, as ending every entry.
bool isSiglum(const QString &norm);
// Which of the six books (خ م د ت س ق) a list of sigla covers, with ع and 4 expanded.
QSet<QString> sixBookSigla(const QStringList &sigla);

// Letter names and spelling notes ("بضم المهملة وتشديد الراء") inserted into names.
bool startsSpellingNote(const QString &norm);
bool continuesSpellingNote(const QString &norm);
