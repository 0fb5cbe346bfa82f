#pragma once

#include "build_context.h"

// Fills the narrator catalogue (narrators, narrators_fts) from source/narrators.
void buildNarrators(BuildContext &ctx);
