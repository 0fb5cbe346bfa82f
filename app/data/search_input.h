#pragma once

#include "app_export.h"

#include <QString>

// What a search runs on, whatever was typed or pasted. Every word of a full-text query
// costs a pass over that word's list of hits, so a pasted page would hold the search
// for seconds; these bounds keep any query as cheap as a long typed one.
//
// Cutting never loses a hadith that the whole text would have found: the words of a
// query must all occur in a hit, so any subset of them matches at least the same hits,
// and the cut falls between words, never inside one.
namespace searchinput {

// Words beyond this add nothing: 12 consecutive words of a hadith already single it out.
inline constexpr int kMaxWords = 24;
// The normalised text is cut here first, before it is split, so that a huge paste costs
// only this much work.
inline constexpr int kMaxChars = 400;

// The normalised words of `text` (see normalizeArabic), at most kMaxChars long and cut
// at a word boundary, each word once in order of first appearance, at most kMaxWords of
// them, joined by single spaces. Empty when nothing searchable is left.
APP_EXPORT QString boundSearchText(const QString &text);

} // namespace searchinput
