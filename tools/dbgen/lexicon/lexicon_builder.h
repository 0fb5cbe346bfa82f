#pragma once

#include "build_context.h"

// Fills dictionaries, dictionary_entries and dictionary_fts from source/lexicon.
void buildLexicons(BuildContext &ctx);
