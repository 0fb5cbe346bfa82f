/*
 * Loads the narrator catalogue, stores each narrator in narrators and the name forms in
 * narrators_fts, records the two source books, and reports counts. The figures come partly from
 * the catalogue's own statistics and partly from counters kept while the rows are written. Three
 * sample searches then run against the new index, so they must come after the inserts. The same
 * catalogue goes on to linkNarrators at the end.
 */
#include "narrators/narrator_builder.h"

#include "isnad/chain_links.h"
#include "narrators/narrator_catalog.h"

#include "core/arabic_norm.h"

#include <QElapsedTimer>
#include <QMap>

namespace {

QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Fits fields where 0 means unknown, such as a death year or a tabaqa rank; a field where 0 is a
// real value must not go through it.
QVariant intOrNull(int v)
{
    return v == 0 ? QVariant() : QVariant(qint64(v));
}

void writeSources(DbWriter &db)
{
    DbWriter::Statement ins = db.prepare(
        QStringLiteral("INSERT INTO sources (name, work_ar, edition, provenance, licence, used_for)"
                       " VALUES (?, ?, ?, ?, ?, ?)"));
    const QString licence = QStringLiteral(
        "CC BY-NC-SA 4.0 (OpenITI corpus release); attribute \"OpenITI corpus (KITAB project)\"");
    ins.exec({QStringLiteral("Ibn Hajar, Taqrib al-Tahdhib"),
              QStringLiteral("تقريب التهذيب لابن حجر العسقلاني"),
              QStringLiteral("ed. Muhammad Awwama, Dar al-Rashid, Syria, 1406/1986 "
                             "(OpenITI 0852IbnHajarCasqalani.TaqribTahdhib.JK000121-ara1)"),
              QStringLiteral("OpenITI/0875AH @ ca79d33816453932e4b72976a7de62542f44387e"), licence,
              QStringLiteral("narrators")});
    ins.exec({QStringLiteral("al-Dhahabi, al-Kashif"),
              QStringLiteral("الكاشف في معرفة من له رواية في الكتب الستة للذهبي"),
              QStringLiteral("no edition data in the file "
                             "(OpenITI 0748Dhahabi.Kashif.JK000111-ara1)"),
              QStringLiteral("OpenITI/0750AH @ 6f11ba7ea313c9268472ba9b1ce178b677f10c94"), licence,
              QStringLiteral("narrators")});
}

} // namespace

void buildNarrators(BuildContext &ctx)
{
    ctx.report.section(QStringLiteral("Narrators"));
    QElapsedTimer timer;
    // Started before the load, so the reported time covers parsing and matching the books but not
    // linkNarrators, which runs after the report.
    timer.start();

    // Throws when a text is missing or either book yields fewer than 1000 entries, so no narrator
    // row is written from such a source.
    const NarratorCatalog cat =
        loadNarratorCatalog(QDir(ctx.source.filePath(QStringLiteral("narrators"))));

    // The loop binds by position: a new column needs its name here, a "?", and a value at the same
    // place in exec.
    DbWriter::Statement ins = ctx.db.prepare(QStringLiteral(
        "INSERT INTO narrators (id, external_id, name_ar, display_name_ar, shuhra_ar, kunya_ar,"
        " nasab_ar, laqab_ar, tabaqa_ar, tabaqa_rank, birth_hijri, death_hijri, death_hijri_num,"
        " city_ar, grade_ar, grade_tier, bio_ar)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    DbWriter::Statement fts =
        ctx.db.prepare(QStringLiteral("INSERT INTO narrators_fts (rowid, names) VALUES (?, ?)"));

    // Sorted maps, so the tier and tabaqa lines come in key order on each run.
    QMap<QString, int> byTier;
    QMap<int, int> byTabaqa;
    int withDeath = 0;
    int sahihs = 0;
    int fromKashifOnly = 0;
    for (const Narrator &n : cat.narrators) {
        ins.exec({n.id, n.externalId, n.nameAr, n.displayNameAr, textOrNull(n.shuhraAr),
                  textOrNull(n.kunyaAr), textOrNull(n.nasabAr), textOrNull(n.laqabAr),
                  textOrNull(n.tabaqaAr), intOrNull(n.tabaqaRank), textOrNull(n.birthHijri),
                  textOrNull(n.deathHijri), intOrNull(n.deathHijriNum), textOrNull(n.cityAr),
                  textOrNull(n.gradeAr), n.gradeTier, textOrNull(n.bioAr)});
        // The rowid is the narrator's id, which leads a hit back to the row; the search check
        // below relies on it. The forms are already normalised by fillNameForms.
        fts.exec({n.id, n.nameForms.join(QLatin1Char(' '))});
        byTier[n.gradeTier] += 1;
        byTabaqa[n.tabaqaRank] += 1;
        withDeath += n.deathHijriNum > 0 ? 1 : 0;
        // Counted once even for a man in both books; the siglum "ع" counts for either.
        sahihs += n.inBukhari() || n.inMuslim() ? 1 : 0;
        fromKashifOnly += n.taqribNumber == 0 ? 1 : 0;
    }
    writeSources(ctx.db);

    Report &r = ctx.report;
    const auto &s = cat.stats;
    r.value(QStringLiteral("Taqrib entries"), s.taqribEntries);
    r.value(QStringLiteral("Kashif entries"), s.kashifEntries);
    r.value(QStringLiteral("Kashif entries matched to the Taqrib"), s.kashifMatched);
    r.value(QStringLiteral("narrators written"), qint64(cat.narrators.size()));
    r.value(QStringLiteral("  of them only in the Kashif"), fromKashifOnly);
    r.value(QStringLiteral("  in al-Bukhari or Muslim (sigla)"), sahihs);
    for (auto it = byTier.cbegin(); it != byTier.cend(); ++it)
        r.value(QStringLiteral("  tier %1").arg(it.key()), it.value());
    for (auto it = byTabaqa.cbegin(); it != byTabaqa.cend(); ++it)
        r.value(it.key() == 0 ? QStringLiteral("  tabaqa unknown")
                              : QStringLiteral("  tabaqa %1").arg(it.key()),
                it.value());
    r.value(QStringLiteral("  with death year"), withDeath);
    r.value(QStringLiteral("  without death year"), qint64(cat.narrators.size()) - withDeath);
    // The first figure counts years the Taqrib lacked, the second years moved to another century:
    // 110 in the Taqrib and 210 in the Kashif becomes 210. 110 against 112 keeps 110 and counts as
    // a conflict instead.
    r.value(QStringLiteral("death years from the Kashif (missing / century)"),
            QStringLiteral("%1 / %2").arg(s.deathsFromKashif).arg(s.deathCenturiesFromKashif));
    r.value(QStringLiteral("death years the two books disagree on"), s.deathConflicts);
    // A reference counts as linked once it resolves to one entry, even if its bare ism is then not
    // kept as an alias.
    r.value(QStringLiteral("cross-references (lines / usable / linked)"),
            QStringLiteral("%1 / %2 / %3")
                .arg(s.crossRefLines)
                .arg(s.crossRefsParsed)
                .arg(s.crossRefsResolved));
    // The search hints of the sanad screen: each must find its man among the hits.
    const std::initializer_list<std::pair<const char *, qint64>> hints = {
        {"أبو هريرة", 8426}, {"الزهري", 6296}, {"شعبة", 2790}};
    for (const auto &[hint, id] : hints) {
        const QString q = buildSafeFtsQuery(QString::fromUtf8(hint), false);
        const qint64 hits = ctx.db
                                .scalar(QStringLiteral("SELECT count(*) FROM narrators_fts"
                                                       " WHERE narrators_fts MATCH '%1'")
                                            .arg(q))
                                .toLongLong();
        // A hit count alone does not show that the right man is found, so this asks for his id,
        // the Taqrib entry number. A miss shows in the report and does not stop the build.
        const bool found = ctx.db
                               .scalar(QStringLiteral("SELECT count(*) FROM narrators_fts"
                                                      " WHERE narrators_fts MATCH '%1'"
                                                      " AND rowid = %2")
                                           .arg(q)
                                           .arg(id))
                               .toLongLong() > 0;
        r.value(QStringLiteral("search \"%1\"").arg(QString::fromUtf8(hint)),
                QStringLiteral("%1 hits, %2 %3").arg(hits).arg(found ? "finds" : "MISSES").arg(id));
    }
    r.value(QStringLiteral("time (s)"), QString::number(timer.elapsed() / 1000.0, 'f', 2));

    linkNarrators(ctx, cat);
}
