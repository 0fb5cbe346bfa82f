// The lexicon search as a reader types and the book guide's filter per keystroke, over
// the packaged database and catalogue. Each prints its 99th percentile beside that of
// the raw work it stands on: the first full-text query run straight through SQLite,
// and a plain substring scan of the catalogue's texts.

#include "core/arabic_norm.h"
#include "data/catalog_repository.h"
#include "data/ornath_db.h"
#include "sqlite_layer.h"
#include "ui/screens/catalog_screen_state.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

OrnathDatabase &packagedDatabase()
{
    static std::shared_ptr<OrnathDatabase> db =
        OrnathDatabase::openAtPath(QStringLiteral(ORNATH_BUILT_DB));
    return *db;
}

// Every prefix of each word, as the field holds it keystroke by keystroke: words of
// famous hadiths that reach their entry only through the fallbacks, words the first
// attempt finds, and a few that nothing finds.
QStringList typedQueries()
{
    static const QStringList words{
        QStringLiteral("بالنيات"),  QStringLiteral("هجرته"),    QStringLiteral("يصيبها"),
        QStringLiteral("بالنواجذ"), QStringLiteral("يتطاولون"), QStringLiteral("الحفاة"),
        QStringLiteral("غشنا"),     QStringLiteral("الكمأة"),   QStringLiteral("لسانه"),
        QStringLiteral("يستنجي"),   QStringLiteral("خشع"),      QStringLiteral("الصلاة"),
        QStringLiteral("النهاية"),  QStringLiteral("زرافتكم"),  QStringLiteral("قطمير")};
    QStringList out;
    for (const QString &word : words) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            out.append(word.left(n));
    }
    return out;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto at = std::min(values.size() - 1, size_t(p * double(values.size())));
    return values.at(at);
}

// The first attempt's query, straight through SQLite, read to the end.
class RawFts
{
public:
    RawFts()
        : m_db(
              sqlite::Connection::open(QStringLiteral(ORNATH_BUILT_DB), sqlite::OpenMode::ReadOnly))
        , m_stmt(m_db.prepare(QByteArrayView(
              "SELECT e.id, e.dictionary_id, d.slug, d.title_ar, e.letter_ar, e.headword_ar, "
              "e.root_ar, e.definition_ar, e.entry_order FROM dictionary_fts f "
              "JOIN dictionary_entries e ON e.id = f.rowid JOIN dictionaries d ON d.id = "
              "e.dictionary_id WHERE dictionary_fts MATCH ? "
              "ORDER BY bm25(dictionary_fts, 15.0, 12.0, 1.0) LIMIT 60")))
    {}
    int run(const QString &query)
    {
        const QByteArray fts = buildSafeFtsQuery(query, true).toUtf8();
        if (fts.isEmpty())
            return 0;
        m_stmt.bind(1, QByteArrayView(fts));
        int rows = 0;
        while (m_stmt.step()) {
            benchmark::DoNotOptimize(m_stmt.utf8(7).data());
            ++rows;
        }
        m_stmt.reset();
        return rows;
    }

private:
    sqlite::Connection m_db;
    sqlite::Statement m_stmt;
};

// One iteration types every query once; the counters give the spread of single searches.
void BM_lexiconSearchAsYouType(benchmark::State &state)
{
    OrnathDatabase &db = packagedDatabase();
    RawFts raw;
    const QStringList queries = typedQueries();
    std::vector<double> searchMs;
    std::vector<double> rawMs;
    QElapsedTimer timer;
    for (auto _ : state) {
        for (const QString &q : queries) {
            timer.start();
            benchmark::DoNotOptimize(db.searchDictionary(q));
            searchMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            benchmark::DoNotOptimize(raw.run(q));
            rawMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    const double p99 = percentile(searchMs, 0.99);
    const double rawP99 = percentile(rawMs, 0.99);
    state.counters["searches"] = double(searchMs.size());
    state.counters["p50_ms"] = percentile(searchMs, 0.5);
    state.counters["p99_ms"] = p99;
    state.counters["raw_p99_ms"] = rawP99;
    state.counters["p99_ratio_to_raw"] = rawP99 > 0 ? p99 / rawP99 : 0;
}

const CatalogData &packagedCatalogue()
{
    static const CatalogData data = [] {
        QFile file(QStringLiteral(ORNATH_CATALOGUE));
        file.open(QIODevice::ReadOnly);
        return CatalogData::fromJsonText(file.readAll());
    }();
    return data;
}

QStringList typedCatalogueQueries()
{
    static const QStringList words{QStringLiteral("فتح الباري"), QStringLiteral("النووي"),
                                   QStringLiteral("الإصابة"), QStringLiteral("bukhari"),
                                   QStringLiteral("تهذيب الكمال")};
    QStringList out;
    for (const QString &word : words) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            out.append(word.left(n));
    }
    return out;
}

// The same texts searched as they are, without normalising anything.
int rawScan(const QList<CatalogBook> &books, const QString &q)
{
    int kept = 0;
    for (const CatalogBook &b : books) {
        QString text = b.titleAr + u' ' + b.author.nameAr + u' ' + b.summaryAr;
        for (const auto &t : b.titleLocalized)
            text += u' ' + t.second;
        kept += text.contains(q, Qt::CaseInsensitive) ? 1 : 0;
    }
    return kept;
}

// One keystroke: the whole filter over the whole catalogue.
void BM_catalogueFilterPerKeystroke(benchmark::State &state)
{
    const QList<CatalogBook> &books = packagedCatalogue().books;
    const QStringList queries = typedCatalogueQueries();
    std::vector<double> filterUs;
    std::vector<double> rawUs;
    QElapsedTimer timer;
    qsizetype i = 0;
    for (auto _ : state) {
        const QString &q = queries.at(i++ % queries.size());
        timer.start();
        benchmark::DoNotOptimize(CatalogScreenState::filterBooks(books, q, QString()));
        filterUs.push_back(double(timer.nsecsElapsed()) / 1e3);
        state.PauseTiming();
        timer.start();
        benchmark::DoNotOptimize(rawScan(books, q));
        rawUs.push_back(double(timer.nsecsElapsed()) / 1e3);
        state.ResumeTiming();
    }
    const double p99 = percentile(filterUs, 0.99);
    const double rawP99 = percentile(rawUs, 0.99);
    state.counters["books"] = double(books.size());
    state.counters["p99_us"] = p99;
    state.counters["raw_scan_p99_us"] = rawP99;
    state.counters["p99_ratio_to_raw"] = rawP99 > 0 ? p99 / rawP99 : 0;
}

} // namespace

BENCHMARK(BM_lexiconSearchAsYouType)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_catalogueFilterPerKeystroke)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
