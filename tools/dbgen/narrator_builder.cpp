/*
 * Opens the "Narrators" section of the build report and writes nothing under it.
 */
#include "narrator_builder.h"

void buildNarrators(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Narrators"));
}
