// Frames of the isnad tree view with the largest stored tree, in a real window (run it
// under Xvfb: `make bench` does). Panning and zooming must change only the canvas's
// transform: the "link_rebuilds" counter says how often the link geometry was rebuilt
// meanwhile (0 is right), beside a run that rebuilds it on every frame (the hover
// highlight) for comparison. The swap interval is 0, so a frame costs what it draws.
// The renderer is the one the program chooses (QSG_RHI_BACKEND=opengl forces OpenGL);
// the report names it.
//
//   bench_tree_frames [DATABASE]

#include "common/app_window.h"
#include "data/ornath_db.h"
#include "data/sqlite.h"
#include "ui/widgets/isnad_link_layer.h"
#include "ui/widgets/isnad_tree_view_state.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QQuickWindow *g_window = nullptr;
IsnadTreeViewState *g_view = nullptr;
IsnadLinkLayer *g_links = nullptr;
QObject *g_root = nullptr;

// Asks for a frame and waits until it is on screen; the time it took.
double frame()
{
    QElapsedTimer t;
    t.start();
    harness::nextFrame(g_window, t, 2000);
    return double(t.nsecsElapsed()) / 1e6;
}

void frames(benchmark::State &state, const std::function<void(int)> &change)
{
    std::vector<double> ms;
    const int builds = g_links->geometryBuilds();
    int i = 0;
    for (auto _ : state) {
        change(i++);
        ms.push_back(frame());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[size_t(double(ms.size() - 1) * 0.99)];
    state.counters["fps_p50"] = 1000.0 / ms[ms.size() / 2];
    state.counters["link_rebuilds"] = g_links->geometryBuilds() - builds;
    g_view->resetZoom();
    g_view->setHighlightedNode({});
    frame();
}

void BM_pan(benchmark::State &state)
{
    frames(state, [](int i) { g_view->panBy(i % 40 < 20 ? -7 : 7, i % 40 < 20 ? -4 : 4); });
}
BENCHMARK(BM_pan)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_zoom(benchmark::State &state)
{
    frames(state, [](int i) { g_view->zoomAt(i % 60 < 30 ? 0.97 : 1.03, 400, 300); });
}
BENCHMARK(BM_zoom)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_hoverHighlight(benchmark::State &state)
{
    const QVariantList nodes = g_view->nodes();
    frames(state, [&](int i) {
        g_view->setHighlightedNode(
            nodes.at(i % nodes.size()).toMap().value(QStringLiteral("nodeId")).toString());
    });
}
BENCHMARK(BM_hoverHighlight)->Unit(benchmark::kMillisecond)->Iterations(200);

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A new view of the tree, from creation to its first frame on screen. Beside the wall
// time, the CPU time of the one thread that builds and draws it (the render loop is the
// basic one), which other processes on the machine do not inflate.
void BM_firstFrame(benchmark::State &state)
{
    std::vector<double> ms, cpu, restMs, restCpu;
    std::vector<int> restFrames;
    for (auto _ : state) {
        g_root->setProperty("shown", false);
        frame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer t;
        t.start();
        const double c0 = threadCpuMs();
        g_root->setProperty("shown", true);
        frame();
        cpu.push_back(threadCpuMs() - c0);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        // The cards out of view follow a batch per frame: until the last is made.
        auto *view = g_root->findChild<IsnadTreeViewState *>();
        int more = 0;
        while (view && !view->cardModel()->isComplete() && more < 100) {
            frame();
            ++more;
        }
        restCpu.push_back(threadCpuMs() - c0);
        restMs.push_back(double(t.nsecsElapsed()) / 1e6);
        restFrames.push_back(more);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(restMs.begin(), restMs.end());
    std::sort(restCpu.begin(), restCpu.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["cpu_p50_ms"] = cpu[cpu.size() / 2];
    state.counters["all_cards_p50_ms"] = restMs[restMs.size() / 2];
    state.counters["all_cards_cpu_p50_ms"] = restCpu[restCpu.size() / 2];
    state.counters["frames_after_first"] = restFrames.back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_view = g_root->findChild<IsnadTreeViewState *>();
    g_links = g_root->findChild<IsnadLinkLayer *>();
}
BENCHMARK(BM_firstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    harness::prepareFrameTiming();
    QGuiApplication app(argc, argv);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    harness::prepareApplication();

    const QString path = argc > 1 && argv[1][0] != '-'
                             ? QString::fromLocal8Bit(argv[1])
                             : QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("../assets/db/ornath.sqlite"));
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(path));
        return 1;
    }
    auto db = OrnathDatabase::openAtPath(path);
    // The tree with the most nodes.
    qint64 largest = 0, nodes = -1;
    {
        sql::Connection c = sql::Connection::openReadOnly(path);
        const auto rows =
            c.query(QStringLiteral("SELECT hadith_id, node_count FROM hadith_isnad_trees "
                                   "ORDER BY node_count DESC, hadith_id LIMIT 1"));
        largest = rows.first().integer(QStringLiteral("hadith_id"));
        nodes = rows.first().integer(QStringLiteral("node_count"));
    }
    const auto tree = db->getIsnadTree(largest);
    std::printf("largest tree: hadith %lld, %lld nodes, %lld links\n", largest, nodes,
                qint64(tree->edges.size()));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("tree"), QVariant::fromValue(*tree)}});
    engine.loadData(
        QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport App\n"
                          "ApplicationWindow { id: root\n"
                          "  width: 1280; height: 800; visible: true\n"
                          "  required property var tree\n"
                          "  property bool shown: true\n"
                          "  LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true\n"
                          "  Loader { anchors.fill: parent; active: root.shown\n"
                          "    sourceComponent: IsnadTreeView { tree: root.tree } }\n"
                          "}\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    g_root = engine.rootObjects().first();
    g_window = qobject_cast<QQuickWindow *>(g_root);
    g_view = g_root->findChild<IsnadTreeViewState *>();
    g_links = g_root->findChild<IsnadLinkLayer *>();
    if (!g_window || !g_view || !g_links)
        return 1;
    for (int i = 0; i < 5; ++i)
        frame();
    std::printf("renderer: %s\n", harness::rendererName(g_window));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
