// ornath-dbgen: builds the packaged database from the source texts.
//
//   ornath-dbgen --source DIR --output FILE [--dev-set TSV --link-results FILE]
//
// The database is written to FILE.tmp and renamed over FILE only when complete, so a
// failed build never leaves a half database behind.

#include "build_context.h"
#include "db_writer.h"
#include "hadith/hadith_builder.h"
#include "lexicon/lexicon_builder.h"
#include "narrators/narrator_builder.h"
#include "report.h"
#include "riyad/riyad_builder.h"
#include "search/clitic_index.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

// The path is a macro fixed at compile time, so the schema file must still be there when the tool
// runs.
QString readSchema()
{
    QFile f(QStringLiteral(ORNATH_SCHEMA_FILE));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema " + f.fileName().toStdString());
    return QString::fromUtf8(f.readAll());
}

// Collection and book counts follow from the rows, whoever wrote them.
void fillCounts(DbWriter &db)
{
    // Each count is a subquery over the child rows, so a book, collection or dictionary without
    // any gets 0.
    db.exec(QStringLiteral(
        "UPDATE books SET hadith_count = (SELECT COUNT(*) FROM hadiths h WHERE h.book_id = "
        "books.id);"
        "UPDATE collections SET"
        " hadith_count = (SELECT COUNT(*) FROM hadiths h WHERE h.collection_id = collections.id),"
        " book_count = (SELECT COUNT(*) FROM books b WHERE b.collection_id = collections.id);"
        "UPDATE dictionaries SET entry_count ="
        " (SELECT COUNT(*) FROM dictionary_entries e WHERE e.dictionary_id = dictionaries.id);"));
}

// Runs the stages in one transaction, checks and compacts the result, then moves it into place.
// Errors leave as exceptions for main() to report.
void build(const QDir &source, const QString &output, const QString &devSet, const QString &results,
           Report &report)
{
    // Sits beside the output file, so the final rename stays within one folder.
    const QString tmp = output + QStringLiteral(".tmp");
    // A file left by an interrupted run would otherwise be opened again with its old tables in it.
    QFile::remove(tmp);
    QDir().mkpath(QFileInfo(output).absolutePath());
    {
        // The block ends the writer's life before the rename, so the file is no longer held open
        // by then.
        DbWriter db(tmp);
        // The journal stays in memory: a failed stage is rolled back, which SQLite cannot
        // do without a journal.
        db.exec(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;"));
        db.exec(readSchema());
        sqlite::Transaction transaction(db.connection());
        BuildContext ctx{source, db, report, devSet, results};
        buildHadiths(ctx);
        buildRiyad(ctx);
        buildCliticIndex(db);
        buildLexicons(ctx);
        buildNarrators(ctx);
        // Must follow the stages that insert rows, or the counts would miss them; inside the
        // transaction, they are committed together with the rows.
        fillCounts(db);
        // Has to come before the VACUUM below, which SQLite refuses to run inside a transaction.
        transaction.commit();

        report.section(QStringLiteral("Checks"));
        // SQLite answers with the single word "ok" when it finds no problem; other text describes
        // the damage and fails the build while the previous output is still in place.
        const QString integrity = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        report.value(QStringLiteral("integrity_check"), integrity);
        if (integrity != QLatin1String("ok"))
            throw std::runtime_error("integrity check failed: " + integrity.toStdString());
        // Writing this command word to the column named after the table makes the full-text index
        // merge its segments into one, which suits a database that is read after being built once.
        db.exec(QStringLiteral("INSERT INTO hadiths_fts(hadiths_fts) VALUES('optimize')"));
        db.exec(QStringLiteral(
            "INSERT INTO hadiths_clitic_fts(hadiths_clitic_fts) VALUES('optimize')"));
        db.exec(QStringLiteral("INSERT INTO dictionary_fts(dictionary_fts) VALUES('optimize')"));
        // Rewrites the file without free pages, so it comes after the index merges, which leave
        // some behind.
        db.exec(QStringLiteral("VACUUM"));
        db.close();
    }
    // QFile::rename() does not overwrite, so the old database has to go first. Everything that can
    // reject the new one has already run.
    QFile::remove(output);
    if (!QFile::rename(tmp, output))
        throw std::runtime_error("cannot rename " + tmp.toStdString() + " to " +
                                 output.toStdString());
}

} // namespace

// Exit codes: 0 when the database was built, 1 when the build failed, 2 when a required option is
// missing.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the packaged hadith database."));
    parser.addHelpOption();
    QCommandLineOption sourceOpt(QStringLiteral("source"), QStringLiteral("Source data folder."),
                                 QStringLiteral("dir"));
    QCommandLineOption outputOpt(QStringLiteral("output"),
                                 QStringLiteral("Database file to write."), QStringLiteral("file"));
    QCommandLineOption devSetOpt(QStringLiteral("dev-set"),
                                 QStringLiteral("Hand-annotated chains to score the linking on."),
                                 QStringLiteral("file"));
    parser.addOption(sourceOpt);
    parser.addOption(outputOpt);
    QCommandLineOption resultsOpt(
        QStringLiteral("link-results"),
        QStringLiteral("File for the dev-set score and every chain's links."),
        QStringLiteral("file"));
    parser.addOption(devSetOpt);
    parser.addOption(resultsOpt);
    // Prints a message and exits by itself on --help or an unknown option.
    parser.process(app);
    if (!parser.isSet(sourceOpt) || !parser.isSet(outputOpt)) {
        std::fputs("ornath-dbgen: --source and --output are required\n", stderr);
        return 2;
    }
    const QDir source(parser.value(sourceOpt));
    // Made absolute so that build() and the clean-up below derive the same ".tmp" path from it.
    const QString output = QFileInfo(parser.value(outputOpt)).absoluteFilePath();

    QElapsedTimer timer;
    timer.start();
    Report report;
    try {
        // The two dev-set options may be left out; their values are then empty strings.
        build(source, output, parser.value(devSetOpt), parser.value(resultsOpt), report);
    } catch (const std::exception &e) {
        // Stack unwinding has destroyed the writer by now, so the partial file can be deleted.
        QFile::remove(output + QStringLiteral(".tmp"));
        std::fprintf(stderr, "ornath-dbgen: %s\n", e.what());
        return 1;
    }
    report.section(QStringLiteral("Done"));
    report.value(QStringLiteral("size (bytes)"), QFileInfo(output).size());
    report.value(QStringLiteral("time (s)"), QString::number(timer.elapsed() / 1000.0, 'f', 1));
    return 0;
}
