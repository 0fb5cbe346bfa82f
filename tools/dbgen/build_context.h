#pragma once

#include "db_writer.h"
#include "report.h"

#include <QDir>

// What every stage of the build gets: where the source texts are, the database
// being written (schema already created, inside one transaction) and the report.
struct BuildContext
{
    QDir source; // the data folder: hadith/, lexicon/, narrators/
    DbWriter &db;
    Report &report;
    QString devSet;       // hand-annotated chains to score the linking on; may be empty
    QString results = {}; // where to write the dev-set score and every chain's links; may be empty
};
