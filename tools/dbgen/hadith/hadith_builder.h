#pragma once

#include "build_context.h"

// Fills collections, books, hadiths and hadiths_fts from source/hadith.
void buildHadiths(BuildContext &ctx);
