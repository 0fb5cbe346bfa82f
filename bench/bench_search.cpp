/*
 * Times two search paths over the same query classes and prints how much slower or faster one is
 * than the other. main registers a pair of benchmarks per class, named path/class, and both run
 * their query through timed(), which adds percentiles to the library's mean. RatioReporter later
 * splits those names to bring each pair together again, so the name format is shared between main
 * and the reporter.
 */
#include "common/reference_search.h"
#include "data/ornath_db.h"

#include <QFileInfo>
#include <QMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// The hadith search over the built database, each class of query timed for the
// program (OrnathDatabase::searchHadiths, with its attempt with particles) and for
// the plain ranked join through the C API; the ratios are printed at the end.
namespace {

const QString kDatabase = QStringLiteral(ORNATH_BUILT_DB);

struct QueryClass
{
    const char *name;
    const char *query;
    qint64 collection; // 0: all
};

const QueryClass kClasses[] = {
    {"common_word", "الله", 0},     {"two_letter_prefix", "ال", 0},
    {"collection_filter", "ال", 3}, {"phrase", "إنما الأعمال بالنيات", 0},
    {"rare_word", "كالبنيان", 0},   {"miss", "زرافة حاسوب", 0},
};

// Turns the table's 0 into an empty optional, so a collection numbered 0 cannot be asked for here.
std::optional<qint64> filterOf(const QueryClass &c)
{
    return c.collection ? std::optional<qint64>(c.collection) : std::nullopt;
}

// Per-iteration times give the tail as well as the mean.
template <typename F> void timed(benchmark::State &state, F &&f)
{
    // Starts empty on each call, so the percentiles cover only the samples of that one run.
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    // With 200 samples this reads index 198; with a single sample both percentiles read index 0.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_program(benchmark::State &state, QueryClass c)
{
    // Opened once, on the first call and before the timed loop, so the cost of opening stays out
    // of the figures; later classes reuse the same handle.
    static const auto db = OrnathDatabase::openAtPath(kDatabase);
    const QString q = QString::fromUtf8(c.query);
    timed(state, [&] { benchmark::DoNotOptimize(db->searchHadiths(q, filterOf(c))); });
}

void BM_raw(benchmark::State &state, QueryClass c)
{
    static const reference::Database db{kDatabase};
    const QString q = QString::fromUtf8(c.query);
    timed(state, [&] { benchmark::DoNotOptimize(db.search(q, filterOf(c))); });
}

// Prints the usual table, then each class's program time over the raw join's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const std::string name = r.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            // "BM_raw/phrase/min_time:1.000" gives the class "phrase" and the path "BM_raw".
            // Without a second slash, end is npos and substr stops at the end of the name.
            const auto end = name.find('/', slash + 1);
            m_times[QString::fromStdString(name.substr(slash + 1, end - slash - 1))]
                   [QString::fromStdString(name.substr(0, slash))] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-20s %12s %12s %8s\n", "class", "program", "raw join", "ratio");
        // QMap iterates by key, so rows come out sorted by class name, not in the order of
        // kClasses.
        for (auto it = m_times.cbegin(); it != m_times.cend(); ++it) {
            const double p = it->value(QStringLiteral("BM_program"));
            const double r = it->value(QStringLiteral("BM_raw"));
            // A path that did not run, for example because of a benchmark filter, reads as 0, and
            // the test on r avoids dividing by it. Times of 6 and 4 ms print 1.50.
            std::printf("%-20s %12.3f %12.3f %8.2f\n", qPrintable(it.key()), p, r,
                        r > 0 ? p / r : 0);
        }
    }

private:
    QMap<QString, QMap<QString, double>> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    // Checked before anything is registered, since both benchmark functions open this path.
    if (!QFileInfo::exists(kDatabase)) {
        std::fprintf(stderr, "no built database at %s\n", qPrintable(kDatabase));
        return 1;
    }
    for (const QueryClass &c : kClasses) {
        benchmark::RegisterBenchmark((std::string("BM_program/") + c.name).c_str(), BM_program, c)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark((std::string("BM_raw/") + c.name).c_str(), BM_raw, c)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
