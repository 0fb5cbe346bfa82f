#pragma once

#include <QList>
#include <QString>

// Matching one hadith across two editions or digitisations. The texts differ in vowels,
// letter variants, punctuation, spacing and a few words, so they are compared as sets of
// five-letter shingles of their normalised letters, not character by character.

// The letters a text is compared on: normalizeArabic() with the spaces removed, so that
// "عبدالله" and "عبد الله" agree.
QString matchKey(const QString &text);

// A fixed-size fingerprint of a text: the smallest shingle hashes of its match key.
struct TextSketch
{
    QList<quint32> hashes; // sorted, distinct, at most kSize
    static constexpr int kSize = 64;
};

TextSketch makeSketch(const QString &text);

// An estimate of the Jaccard similarity of the two texts' shingle sets, 0 to 1.
// Two empty sketches are not similar.
double sketchSimilarity(const TextSketch &a, const TextSketch &b);

// All shingle hashes of a text's match key, sorted and distinct (for exact comparisons of
// a few texts; use sketches for many).
QList<quint32> shingleSet(const QString &text);

// The share of part's shingles that whole holds too: near 1 when the text of part is a
// piece of the text of whole (one entry of an edition that another prints inside a
// longer one). 0 when part is empty.
double containment(const QList<quint32> &part, const QList<quint32> &whole);

// Pairs two sequences that are both in reading order: for every element of a, the index
// of its partner in b, or -1. Partners rise strictly, only pairs at least minSimilarity
// alike are made, and the summed similarity of the pairs is the largest possible.
// Costs |a| * |b| comparisons: call it on a window (a kitab), not on a whole collection.
QList<qsizetype> alignInOrder(const QList<TextSketch> &a, const QList<TextSketch> &b,
                              double minSimilarity);
