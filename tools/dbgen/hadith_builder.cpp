/*
 * Opens the "Hadiths" section of the build report held by the context.
 */
#include "hadith_builder.h"

void buildHadiths(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Hadiths"));
}
