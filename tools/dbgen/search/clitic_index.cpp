/*
 * Reads each row of hadiths and inserts its normalised, clitic-expanded matn and sanad into the
 * search table, so hadiths must be filled first.
 */
#include "search/clitic_index.h"

#include "core/arabic_clitics.h"
#include "core/arabic_norm.h"
#include "db_writer.h"

void buildCliticIndex(DbWriter &db)
{
    DbWriter::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO hadiths_clitic_fts(rowid, matn, sanad) VALUES(?, ?, ?)"));
    db.forEachRow(
        QStringLiteral("SELECT id, matn_ar, sanad_ar FROM hadiths"), [&](const QVariantList &row) {
            // The hadith's id becomes the rowid, which ties both tables together.
            insert.exec({row.at(0), cliticIndexText(normalizeArabic(row.at(1).toString())),
                         cliticIndexText(normalizeArabic(row.at(2).toString()))});
        });
}
