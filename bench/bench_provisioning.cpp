// The first-run copy of the packaged database (build/assets/db/ornath.sqlite) into a fresh
// support folder, against the system's `cp` of the same file, alone and followed by an
// fsync as the program's copy does. A later start (check and open only) shows what of the
// first run is not the copy.

#include "data/ornath_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kAssets = QStringLiteral(TESSARIN_ASSET_DIR);

QString assetPath()
{
    return QDir(kAssets).filePath(OrnathDatabase::kAssetPath);
}

double maxRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Median seconds of `cp` (and an fsync of the result when `sync` is set), 5 runs.
double cpSeconds(bool sync)
{
    static std::vector<double> cached(2, 0.0);
    if (cached[sync] > 0)
        return cached[sync];
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("copy.sqlite"));
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        QFile::remove(target);
        QElapsedTimer watch;
        watch.start();
        QProcess::execute(QStringLiteral("cp"), {assetPath(), target});
        if (sync) {
            const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY);
            ::fsync(fd);
            ::close(fd);
        }
        runs.push_back(double(watch.nsecsElapsed()) / 1e9);
    }
    std::sort(runs.begin(), runs.end());
    return cached[sync] = runs[runs.size() / 2];
}

void BM_cp(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("copy.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        QProcess::execute(QStringLiteral("cp"), {assetPath(), target});
    }
}

// What the first start does: copy, check and open.
void BM_firstRunCopyAndOpen(benchmark::State &state)
{
    const double rssBefore = maxRssMiB();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir support;
        QObject context;
        state.ResumeTiming();
        auto future = OrnathDatabase::openFromAssets(support.path(), kAssets, {}, &context);
        QEventLoop loop;
        while (!future.isFinished())
            loop.processEvents(QEventLoop::WaitForMoreEvents, 10);
        benchmark::DoNotOptimize(future.result());
        state.PauseTiming();
        future.result()->dispose();
        state.ResumeTiming();
    }
    state.counters["ratio_to_cp"] =
        benchmark::Counter(cpSeconds(false) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ratio_to_cp_fsync"] =
        benchmark::Counter(cpSeconds(true) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_growth_MiB"] = maxRssMiB() - rssBefore;
}

// What every later start does: check and open the copy the first one made.
void BM_laterRunOpen(benchmark::State &state)
{
    QTemporaryDir support;
    QObject context;
    auto first = OrnathDatabase::openFromAssets(support.path(), kAssets, {}, &context);
    QEventLoop loop;
    while (!first.isFinished())
        loop.processEvents(QEventLoop::WaitForMoreEvents, 10);
    first.result()->dispose();
    for (auto _ : state) {
        auto future = OrnathDatabase::openFromAssets(support.path(), kAssets, {}, &context);
        while (!future.isFinished())
            loop.processEvents(QEventLoop::WaitForMoreEvents, 10);
        state.PauseTiming();
        future.result()->dispose();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_laterRunOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_cp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_firstRunCopyAndOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
