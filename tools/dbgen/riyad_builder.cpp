/*
 * Starts the Riyad al-Salihin section in the build's report.
 */
#include "riyad_builder.h"

void buildRiyad(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Riyad al-Salihin"));
}
