#pragma once

#include "lexicon/lexicon_text.h"

// The entry splitters of the lexicons, one per work: each knows how its work marks the
// letters and the entries.

// al-Nihaya: "حرف …" headings set the letter, "باب …" headings only divide it, and a
// "(vocalised root)" heading on its own line (a title span, or bare) starts an entry.
// The entries are filed under the letter of their section.
QList<LexiconEntry> splitNihaya(const QList<ShamelaPage> &pages);

// Mukhtar al-Sihah: an entry starts at a line opening with its root in spaced letters
// and a colon ("أب د: (الْأَبَدُ) …"), at a cross-reference line ("إِبْلِيسُ فِي ب ل س.")
// or at a page that opens with a titled single word. The "بَابُ …" headings give the
// letter. An empty root line is dropped when its root has an entry with text. Everything
// before the first letter heading (the preface) is left out.
QList<LexiconEntry> splitMukhtar(const QList<ShamelaPage> &pages);
