#pragma once

#include <QString>

// A hadith text cut into its chain of transmission and its text.
struct IsnadSplit
{
    QString sanad;
    QString matn;
};

// Cuts a full text where the matn begins, for texts that no source splits. The chain is
// a run of transmission words (حدثنا، أخبرنا، عن، سمعت، أن…) and names; it ends at the
// first "قال/يقول…" not followed by another transmission word, or just before
// "عن/أن/سمعت/قال النبي / رسول الله". A text that never leaves the chain (a variant that
// only points back, "بهذا الإسناد مثله") is all sanad; one with no chain is all matn.
IsnadSplit splitIsnadMatn(const QString &text);

// Where in full (the authoritative text) the matn begins, given the chain and the matn as
// a source split them from a copy of that text with some punctuation lost or a word
// added. The separating punctuation stays with the chain. -1 when the chain cannot be
// placed.
qsizetype isnadEnd(const QString &full, const QString &isnad, const QString &matn);

// Cuts full at pos: the chain trimmed, the matn trimmed.
IsnadSplit splitAt(const QString &full, qsizetype pos);

// A chain that a source cut inside a name ("عن أبي" | "هريرة، قال …") takes the rest of
// the name back from the matn. Returns whether it changed anything.
bool mendCutName(IsnadSplit &split);

// True when the text carries Arabic vowel marks.
bool hasTashkil(const QString &text);
