#pragma once

#include "app_export.h"

#include <QString>
#include <QStringList>

// Guessing the dictionary form of a word as it stands in a hadith. Both functions take
// one word already passed through normalizeArabic (bare alef, final ha for ta marbuta,
// ya for alef maqsura) and give normalised text.

// The word without the particles written onto its front (و ف, ب ك ل, the article,
// "لل") and the pronoun written onto its end (ـه ـها ـهم ـهما ـهن ـكم ـكما ـكن ـنا
// ـني ـك). At least two letters always remain: "بالنيات" → "نيات", "هجرته" → "هجرت",
// "ولد" → "ولد".
APP_EXPORT QString stripArabicClitics(const QString &word);

// The three-letter roots the word most likely comes from, likeliest first: endings
// (ات ون ين ان وا ه ي ت …), the letters of the verb's present tense and of the common
// patterns (م، ت، است، long vowels, the ت of افتعل) are taken off one at a time, and a
// root that is left with a weak or missing letter is offered with و, ي or ا in its
// place, or with its last letter doubled. "بالنيات" gives نوي among its first roots,
// "النواجذ" gives نجذ, "غشنا" gives غشش.
APP_EXPORT QStringList likelyArabicRoots(const QString &word, int limit = 24);
