// The narrator and isnad-tree paths over the real packaged database, each beside the
// raw SQL it stands on: the "x_raw_sql" counter is the app's time over SQLite's alone.
//
//   bench_sanad [DATABASE]   (default: ../assets/db/ornath.sqlite beside the program)

#include "core/arabic_norm.h"
#include "data/ornath_db.h"
#include "sqlite_layer.h"
#include "ui/screens/narrator_detail_state.h"
#include "ui/widgets/isnad_tree_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <variant>
#include <vector>

namespace {

// Set by main before any benchmark runs; database() and each Raw open this path.
QString g_path;
using Clock = std::chrono::steady_clock;

// Counts only the time the calling thread spends on a processor, so waiting and the work of other
// threads are left out.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Opened on the first call and kept until the program ends, so a later change of g_path has no
// effect here.
OrnathDatabase &database()
{
    static std::shared_ptr<OrnathDatabase> db = OrnathDatabase::openAtPath(g_path);
    return *db;
}

// A second, bare connection for the baselines: prepare, bind, step every row, read
// every column as SQLite hands it over.
class Raw
{
public:
    Raw()
        : m_db(sqlite::Connection::open(g_path, sqlite::OpenMode::ReadOnly))
    {}

    // The first column of the last row as an integer, or 0 when the query gives no row; the
    // callers limit their queries to one row.
    qint64 scalar(const char *sql)
    {
        qint64 v = 0;
        run(sql, {}, [&](const sqlite::Statement &s) { v = s.int64(0); });
        return v;
    }
    template <typename F>
    void run(const char *sql, std::initializer_list<std::variant<qint64, QByteArray>> params, F row)
    {
        // Prepared afresh on each call, so a baseline timed around run includes the cost of
        // preparing the statement.
        sqlite::Statement s = m_db.prepare(QByteArrayView(sql));
        // SQLite numbers its parameters from 1, in the order of the question marks.
        int i = 1;
        for (const auto &p : params) {
            if (const auto *n = std::get_if<qint64>(&p))
                s.bind(i++, *n);
            else
                s.bind(i++, QByteArrayView(std::get<QByteArray>(p)));
        }
        while (s.step())
            row(s);
    }
    void readAll(const char *sql, std::initializer_list<std::variant<qint64, QByteArray>> params)
    {
        run(sql, params, [](const sqlite::Statement &s) {
            // Stepping alone would leave out the cost of fetching the values, so each column is
            // read and kept from being optimised away.
            for (int c = 0; c < s.columnCount(); ++c)
                benchmark::DoNotOptimize(s.utf8(c).data());
        });
    }

private:
    sqlite::Connection m_db;
};

// Both times are totals in seconds over the same iterations, so the counts cancel out: 0.3 s
// against 0.1 s gives 3. A raw time of zero reports 0 instead of dividing by it.
void report(benchmark::State &state, double app, double raw)
{
    state.counters["x_raw_sql"] = raw > 0 ? app / raw : 0;
}

// The largest stored tree: read, JSON parse and layout, against reading its row.
void BM_largestTree(benchmark::State &state)
{
    Raw raw;
    // The second sort key settles ties, so the same database gives the same tree on each run.
    const qint64 id = raw.scalar(
        "SELECT hadith_id FROM hadith_isnad_trees ORDER BY node_count DESC, hadith_id LIMIT 1");
    // Read once outside the timed loop, for the label's sizes.
    const auto tree = database().getIsnadTree(id);
    state.SetLabel(QStringLiteral("hadith %1, %2 nodes, %3 edges")
                       .arg(id)
                       .arg(tree->nodes.size())
                       .arg(tree->edges.size())
                       .toStdString());
    double app = 0, base = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto t = database().getIsnadTree(id);
        benchmark::DoNotOptimize(IsnadTreeLayout::compute(*t));
        app += secondsSince(t0);
        // The baseline runs inside the same iteration but with the benchmark's timer paused, so it
        // reaches only the ratio and not the reported time.
        state.PauseTiming();
        const auto t1 = Clock::now();
        raw.readAll("SELECT hadith_id, node_count, chain_count, max_depth, tree_json "
                    "FROM hadith_isnad_trees WHERE hadith_id = ? LIMIT 1",
                    {id});
        base += secondsSince(t1);
        state.ResumeTiming();
    }
    report(state, app, base);
}
BENCHMARK(BM_largestTree)->Unit(benchmark::kMicrosecond);

// Typing names letter by letter, each prefix one search: the p50 and p99 of a keystroke.
void BM_narratorSearchAsYouType(benchmark::State &state)
{
    Raw raw;
    QStringList prefixes;
    for (const QString &name :
         {u"الزهري"_qs, u"أبو هريرة"_qs, u"شعبة بن الحجاج"_qs, u"سفيان بن عيينة"_qs, u"مالك"_qs,
          u"عائشة"_qs, u"عبد الله بن مسعود"_qs, u"محمد بن بشار"_qs}) {
        // A name of four letters gives four searches, of one to four letters; spaces count as
        // keystrokes too.
        for (qsizetype n = 1; n <= name.size(); ++n)
            prefixes << name.left(n);
    }
    std::vector<double> samples, cpuSamples;
    double app = 0, base = 0;
    for (auto _ : state) {
        for (const QString &p : prefixes) {
            const auto t0 = Clock::now();
            // The CPU clock is read inside the wall-clock span, so the wall time also carries the
            // small cost of these two reads.
            const double c0 = threadCpuSeconds();
            benchmark::DoNotOptimize(database().searchNarrators(p));
            cpuSamples.push_back(threadCpuSeconds() - c0);
            const double s = secondsSince(t0);
            samples.push_back(s);
            app += s;
        }
        state.PauseTiming();
        for (const QString &p : prefixes) {
            const QByteArray fts = buildSafeFtsQuery(p, true).toUtf8();
            // Started after the full-text query is built, so that work is not charged to SQLite.
            const auto t1 = Clock::now();
            // A prefix that yields no full-text query is measured against a plain listing by
            // hadith count, with the same limit of 100 rows.
            if (fts.isEmpty())
                raw.readAll("SELECT * FROM narrators ORDER BY hadith_count_total DESC, id LIMIT ?",
                            {qint64(100)});
            else
                raw.readAll(
                    "SELECT n.* FROM narrators_fts f JOIN narrators n ON n.id = f.rowid "
                    "WHERE narrators_fts MATCH ? ORDER BY n.hadith_count_total DESC LIMIT ?",
                    {fts, qint64(100)});
            base += secondsSince(t1);
        }
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    std::sort(cpuSamples.begin(), cpuSamples.end());
    // Needs the samples sorted. The index is cut to a whole number: with 101 samples, 0.99 picks
    // index 99, the second largest. The factor turns seconds into milliseconds.
    auto at = [&](double q) { return samples[size_t(q * double(samples.size() - 1))] * 1e3; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    // The thread's CPU time per keystroke: what a busy machine does not inflate.
    state.counters["cpu_p99_ms"] = cpuSamples[size_t(0.99 * double(cpuSamples.size() - 1))] * 1e3;
    state.counters["max_ms"] = samples.back() * 1e3;
    // One item is one keystroke, so the reported rate is searches per second.
    state.SetItemsProcessed(qint64(samples.size()));
    report(state, app, base);
}
BENCHMARK(BM_narratorSearchAsYouType)->Unit(benchmark::kMillisecond);

// The page of the most cited narrator: teachers, students and the first 80 hadiths.
void BM_mostCitedNarratorPage(benchmark::State &state)
{
    Raw raw;
    const qint64 id =
        raw.scalar("SELECT id FROM narrators ORDER BY hadith_count_total DESC, id LIMIT 1");
    const auto narrator = database().getNarratorById(id);
    state.SetLabel(QStringLiteral("narrator %1, %2 hadiths")
                       .arg(id)
                       .arg(narrator->hadithCountTotal)
                       .toStdString());
    double app = 0, base = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // A new page each time, so nothing it loaded carries over to the next iteration. It is
        // destroyed at the end of the loop body, after the timer resumes: that cost enters the
        // benchmark's time but not the ratio.
        NarratorDetailState page;
        page.setDatabase(&database());
        page.setNarrator(QVariant::fromValue(*narrator));
        benchmark::DoNotOptimize(page.hadiths()->count());
        app += secondsSince(t0);
        state.PauseTiming();
        const auto t1 = Clock::now();
        // The first query finds the narrator's teachers, the second the students: the same edges
        // read from either end, up to 40 rows each.
        for (const char *relation :
             {"SELECT n.id, n.display_name_ar, n.grade_tier, n.death_hijri, e.occurrence_count "
              "FROM isnad_edges e JOIN narrators n ON n.id = e.teacher_id WHERE e.student_id = ? "
              "ORDER BY e.occurrence_count DESC, n.hadith_count_total DESC LIMIT 40",
              "SELECT n.id, n.display_name_ar, n.grade_tier, n.death_hijri, e.occurrence_count "
              "FROM isnad_edges e JOIN narrators n ON n.id = e.student_id WHERE e.teacher_id = ? "
              "ORDER BY e.occurrence_count DESC, n.hadith_count_total DESC LIMIT 40"})
            raw.readAll(relation, {id});
        raw.readAll("SELECT h.id, h.collection_id, c.slug, c.title_ar, h.book_id, b.title_ar, "
                    "h.hadith_number, h.hadith_order, h.sanad_ar, h.matn_ar, h.has_tashkil, "
                    "h.primary_companion_id, h.source_citation_ar, h.linked_sahih_hadith_id, "
                    "nh.role FROM narrator_hadiths nh JOIN hadiths h ON h.id = nh.hadith_id "
                    "JOIN collections c ON c.id = h.collection_id JOIN books b ON b.id = h.book_id "
                    "WHERE nh.narrator_id = ? ORDER BY nh.collection_id, h.hadith_order "
                    "LIMIT 80 OFFSET 0",
                    {id});
        base += secondsSince(t1);
        state.ResumeTiming();
    }
    report(state, app, base);
}
BENCHMARK(BM_mostCitedNarratorPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must exist before applicationDirPath is asked for below.
    QCoreApplication app(argc, argv);
    // A first argument that starts with a dash is left to the benchmark library, so a database
    // path has to come before any flags.
    g_path = argc > 1 && argv[1][0] != '-'
                 ? QString::fromLocal8Bit(argv[1])
                 : QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("../assets/db/ornath.sqlite"));
    // Stops here with a message, because the benchmarks use the opened database and its rows
    // without checking for them.
    if (!QFile::exists(g_path)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(g_path));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
