#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// Word-level text tools for Riyad al-Salihin: its two printings and the Sahih texts are
// compared as sequences of normalised words, and cut at word boundaries.

// Footnote marks inside a text are written as kMarkOpen, the mark's number, kMarkClose.
inline constexpr char16_t kMarkOpen = 0xE000;
inline constexpr char16_t kMarkClose = 0xE001;
QString footnoteMark(int n);

struct RiyadWord
{
    QString text;           // as written, with its punctuation
    QString norm;           // normalised; empty for punctuation alone
    bool lineStart = false; // the word begins a new line of the text
    int mark = 0;           // > 0: not a word but the footnote mark with this number
};

// Splits a text on white space. Punctuation written right after a footnote mark joins
// the word before the mark.
QList<RiyadWord> riyadWords(const QString &text);

// The words [from, to) as text, marks left out, lines kept.
QString joinWords(const QList<RiyadWord> &words, qsizetype from, qsizetype to);

// The normalised words of the words [from, to), marks left out.
QStringList normWords(const QList<RiyadWord> &words, qsizetype from = 0, qsizetype to = -1);
QStringList normWords(const QString &text);

// Shared distinct words over the mean count of distinct words: a cheap first filter.
double wordSetDice(const QStringList &a, const QStringList &b);

// 2 * LCS / (|a| + |b|) over the word sequences. When alignment is given it receives,
// for every word of a, the index of its partner in b or -1.
double wordSimilarity(const QStringList &a, const QStringList &b,
                      std::vector<int> *alignment = nullptr);

// Shared word pairs over the pairs of the shorter text: how far the shorter text is
// found in the longer one, whichever is an excerpt of the other.
double pairContainment(const QStringList &a, const QStringList &b);

// Shared words (counted with repetition) over the words of the shorter text.
double wordContainment(const QStringList &a, const QStringList &b);

// True when at least one Arabic letter in ten carries a vowel mark.
bool isVocalised(const QString &text);
