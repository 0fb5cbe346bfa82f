#include "common/fixture_db.h"
#include "data/ornath_db.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The fixture database, built once per run.
OrnathDatabase &fixtureDatabase()
{
    static QTemporaryDir dir;
    static std::shared_ptr<OrnathDatabase> db = [] {
        const QString path = dir.filePath(QStringLiteral("bench.sqlite"));
        fixture::build(path, fixture::fixtureSql());
        return OrnathDatabase::openAtPath(path);
    }();
    return *db;
}

void BM_searchHadiths(benchmark::State &state, const char *query)
{
    OrnathDatabase &db = fixtureDatabase();
    const QString q = QString::fromUtf8(query);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.searchHadiths(q));
}

} // namespace

BENCHMARK_CAPTURE(BM_searchHadiths, sixty_hits, "تجريبي");
BENCHMARK_CAPTURE(BM_searchHadiths, prefix_two_words, "الأعمال بالني");
BENCHMARK_CAPTURE(BM_searchHadiths, miss_and_retry, "زرافة");

BENCHMARK_MAIN();
