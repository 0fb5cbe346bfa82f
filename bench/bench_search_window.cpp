// The search and the reading list in the real window over the built database (run it
// under Xvfb: `make bench` does).
//  - key_to_paint: a keystroke in the search field until the frame that shows its
//    results is on screen, less the debounce; split into the answer (key to results,
//    less the debounce; the cards are made and laid out there, as the model resets)
//    and the paint (results to frame), the paint once more at the scene graph's sync
//    into polish and drawing (where the glyphs of new letter forms are made:
//    QT_LOGGING_RULES=qt.scenegraph.time.glyph=true shows them).
//  - long_book_end: the End key on the longest book, loaded whole, until the frame
//    showing its last row is on screen.
// The renderer is the one the program chooses (QSG_RHI_BACKEND=opengl forces OpenGL);
// the report names it. Then the memory of the process after start, after the 20
// searches and after the long book: resident set (peak, heap, files), the heap in use
// and SQLite's own.
//
//   bench_search_window [ASSET_DIR]

#include "common/app_window.h"
#include "data/ornath_db.h"
#include "sqlite_layer.h"
#include "ui/screens/search_screen_state.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

harness::AppWindow *g_ui = nullptr;
QQuickWindow *g_window = nullptr;

// Twenty searches as a reader types them, each differing from the one before.
// clang-format off
const char *const kQueries[] = {
    "إنما الأعمال بالنيات", "الله",      "الصلاة",        "من كذب علي",   "الكلمة الطيبة صدقة",
    "ال",                  "الجنة",     "الحياء شعبة",   "رمضان",        "بني الإسلام على خمس",
    "الدين النصيحة",       "المسلم أخو", "صدقة",          "الوضوء",       "يسروا ولا تعسروا",
    "الحج",                "النار",     "لا يؤمن أحدكم", "الصبر",        "كالبنيان",
};
// clang-format on

// Runs the event loop until `done` holds or `ms` pass; whether it held.
template <typename F> bool waitFor(F done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct Memory
{
    double rss = 0, peak = 0, anon = 0, file = 0, heapInUse = 0, sqlite = 0;
};

double kib(const QByteArray &text, const char *key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return 0;
    return text.mid(at + qstrlen(key)).trimmed().split(' ').first().toDouble() / 1024.0;
}

Memory memory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    const QByteArray s = status.readAll();
    const struct mallinfo2 m = mallinfo2();
    return {kib(s, "VmRSS:"),
            kib(s, "VmHWM:"),
            kib(s, "RssAnon:"),
            kib(s, "RssFile:") + kib(s, "RssShmem:"),
            double(m.uordblks + m.hblkhd) / 1048576.0,
            double(sqlite::memoryUsed()) / 1048576.0};
}

std::vector<std::pair<const char *, Memory>> g_memory;

// The resident set by mapping: each file by name, anonymous memory as one line.
void printMappings()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QMap<QString, double> byName;
    QString name;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 5 && f.at(0).contains('-') && !f.at(0).endsWith(':'))
            name = f.size() >= 6 ? QFileInfo(QString::fromUtf8(f.at(5))).fileName()
                                 : QStringLiteral("(anonymous)");
        else if (f.size() >= 2 && f.at(0) == "Rss:")
            byName[name] += f.at(1).toDouble() / 1024.0;
    }
    QList<std::pair<double, QString>> sorted;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    std::printf("\nresident now, largest mappings (MB):\n");
    for (qsizetype i = 0; i < std::min<qsizetype>(10, sorted.size()); ++i)
        std::printf("  %8.1f  %s\n", sorted.at(i).first, qPrintable(sorted.at(i).second));
}

void percentiles(benchmark::State &state, std::vector<double> ms, const char *name)
{
    std::sort(ms.begin(), ms.end());
    state.counters[std::string(name) + "_p50_ms"] = ms[ms.size() / 2];
    state.counters[std::string(name) + "_max_ms"] = ms.back();
}

void BM_keyToPaint(benchmark::State &state)
{
    auto *search = g_window->findChild<SearchScreenState *>();
    QQuickItem *field = g_ui->item("queryField");
    if (!search || !field) {
        state.SkipWithError("no search screen");
        return;
    }
    const double debounce = search->debounceMs();
    std::vector<double> total, answer, paint, polish, render;
    int i = 0;
    for (auto _ : state) {
        const QString text = QString::fromUtf8(kQueries[i++ % std::size(kQueries)]);
        field->forceActiveFocus();
        field->setProperty("text", text.chopped(1)); // not an edit: nothing is searched
        field->setProperty("cursorPosition", text.size() - 1);
        harness::nextFrame(g_window, QElapsedTimer());
        bool searched = false;
        double answered = 0;
        QElapsedTimer t;
        const auto c = QObject::connect(search, &SearchScreenState::searched, [&] {
            answered = double(t.nsecsElapsed()) / 1e6;
            searched = true;
        });
        t.start();
        QTest::sendKeyEvent(QTest::Click, g_window, Qt::Key_unknown, text.right(1), Qt::NoModifier);
        waitFor([&] { return searched; });
        QObject::disconnect(c);
        double synced = 0;
        const auto s = QObject::connect(g_window, &QQuickWindow::beforeSynchronizing, [&] {
            if (synced == 0)
                synced = double(t.nsecsElapsed()) / 1e6;
        });
        const double painted = harness::nextFrame(g_window, t);
        QObject::disconnect(s);
        total.push_back(painted - debounce);
        answer.push_back(answered - debounce);
        paint.push_back(painted - answered);
        polish.push_back(synced - answered);
        render.push_back(painted - synced);
    }
    percentiles(state, total, "key_to_paint");
    percentiles(state, answer, "answer");
    percentiles(state, paint, "paint");
    percentiles(state, polish, "paint_polish");
    percentiles(state, render, "paint_draw");
    g_memory.emplace_back("after 20 searches", memory());
    // The reader stops typing: the memory of the replaced cards goes back.
    QElapsedTimer pause;
    pause.start();
    waitFor([&] { return pause.elapsed() > SearchScreenState::kTrimDelayMs + 200; });
    g_memory.emplace_back("and a pause", memory());
}
BENCHMARK(BM_keyToPaint)->Unit(benchmark::kMillisecond)->Iterations(std::size(kQueries));

void BM_longBookEnd(benchmark::State &state)
{
    const auto [collection, book] = g_ui->longestBook();
    QQuickItem *stack = g_window->findChild<QQuickItem *>(QStringLiteral("navigation"));
    g_ui->item("homeShell")->setProperty("selectedSection", 1);
    waitFor([] { return g_ui->item("booksScreen") != nullptr; });
    QMetaObject::invokeMethod(g_ui->item("booksScreen"), "openCollection",
                              Q_ARG(QVariant, QVariant::fromValue(collection)));
    waitFor([] { return g_ui->item("bookIndexScreen") != nullptr; });
    QMetaObject::invokeMethod(g_ui->item("bookIndexScreen"), "openBook",
                              Q_ARG(QVariant, QVariant::fromValue(book)));
    QQuickItem *list = nullptr;
    waitFor(
        [&] { return (list = g_ui->item("hadithList")) && list->property("count").toInt() > 0; });
    while (QQuickItem *more = g_ui->item("loadMoreButton")) {
        const int before = list->property("count").toInt();
        QMetaObject::invokeMethod(more, "clicked");
        waitFor([&] { return list->property("count").toInt() > before; });
    }
    const int last = list->property("count").toInt() - 1;
    auto lastInView = [&] { return harness::AppWindow::rowEdgeInView(list, last, true); };
    std::vector<double> ms;
    for (auto _ : state) {
        list->forceActiveFocus();
        QTest::keyClick(g_window, Qt::Key_Home);
        harness::nextFrame(g_window, QElapsedTimer());
        QElapsedTimer t;
        t.start();
        QTest::keyClick(g_window, Qt::Key_End);
        double at = harness::nextFrame(g_window, t);
        while (!lastInView() && t.elapsed() < 5000)
            at = harness::nextFrame(g_window, t);
        ms.push_back(at);
    }
    percentiles(state, ms, "end_to_paint");
    state.counters["rows"] = last + 1;
    g_memory.emplace_back("after the longest book", memory());
    if (stack) {
        QTest::keyClick(g_window, Qt::Key_Escape);
        QTest::keyClick(g_window, Qt::Key_Escape);
        waitFor([&] { return stack->property("depth").toInt() == 1; });
    }
}
BENCHMARK(BM_longBookEnd)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    harness::prepareFrameTiming();
    QGuiApplication app(argc, argv);
    harness::useHostLocale();

    const QString assets = argc > 1 && argv[1][0] != '-' ? QString::fromLocal8Bit(argv[1])
                                                         : QStringLiteral(TESSARIN_ASSET_DIR);
    if (!QFile::exists(assets + QStringLiteral("/db/ornath.sqlite"))) {
        std::fprintf(stderr, "no database under %s\n", qPrintable(assets));
        return 1;
    }
    // The first start copies the database; the figures are of a start after that.
    harness::AppWindow ui;
    if (!ui.start(assets, 120000)) {
        std::fprintf(stderr, "the window did not start\n");
        return 1;
    }
    g_ui = &ui;
    g_window = ui.window();
    g_window->resize(1280, 800);
    for (int i = 0; i < 5; ++i)
        harness::nextFrame(g_window, QElapsedTimer());
    std::printf("renderer: %s\n", harness::rendererName(g_window));
    g_memory.emplace_back("after start", memory());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-24s %9s %9s %9s %9s %9s %9s\n", "memory (MB)", "rss", "peak", "anon", "files",
                "heap", "sqlite");
    for (const auto &[when, m] : g_memory)
        std::printf("%-24s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", when, m.rss, m.peak, m.anon,
                    m.file, m.heapInUse, m.sqlite);
    printMappings();
    return 0;
}
