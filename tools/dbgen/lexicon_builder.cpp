/*
 * Writes only the "Lexicons" heading to the report, storing no entries.
 */
#include "lexicon_builder.h"

void buildLexicons(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Lexicons"));
}
