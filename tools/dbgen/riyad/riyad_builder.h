#pragma once

#include "build_context.h"

// Fills Riyad al-Salihin (collection 3): its books, hadiths, search rows and the
// links to the Sahih hadiths, which must already be in the database.
void buildRiyad(BuildContext &ctx);
