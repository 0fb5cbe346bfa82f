#pragma once

#include "data/models.h"
#include "platform/platform_services.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>

class OrnathAppState;
class QElapsedTimer;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// The application's window started as the host starts it, for the window tests, the
// window benchmarks and the screenshot tool.
namespace harness {

// The renderer, the Material style and the app's fonts, as the host sets them before its
// engine loads.
void prepareApplication();
// The rest of the host's look: right-to-left layout, the Arabic locale, the Amiri font.
void useHostLocale();
// For programs that time frames, before the QGuiApplication: the basic render loop, so one
// thread builds and draws, and no wait for the screen, so a frame costs what it draws.
void prepareFrameTiming();
// Which renderer draws the window, for the benchmarks' reports.
const char *rendererName(const QQuickWindow *window);
// Asks for a frame and waits until it is on screen, at most `timeoutMs`: the time from
// `since` to then; 0 when no frame came or `since` was not started.
double nextFrame(QQuickWindow *window, const QElapsedTimer &since, int timeoutMs = 5000);

// The real window over a fresh home folder, and the helpers a test drives it with. A test
// class derives from it beside QObject and calls start() in its initTestCase.
class AppWindow
{
public:
    AppWindow();
    ~AppWindow();
    AppWindow(const AppWindow &) = delete;
    AppWindow &operator=(const AppWindow &) = delete;

    // The engine the window loads into; made on first use, for components made before.
    QQmlApplicationEngine &engine();

    // Loads the window over the host's services: preferences at `prefs` in the home folder,
    // the support folder beside them, the packaged assets from `assets`. Waits up to
    // `readyMs` for the start-up to finish (0: not at all) and for the shell, then for the
    // window on screen. False, with a warning saying why, when any of it fails.
    bool start(const QString &assets, int readyMs = 10000,
               const QString &prefs = QStringLiteral("prefs.json"));
    // The same over services of the test's own making.
    bool start(std::unique_ptr<PlatformServices> platform, int readyMs = 10000);

    QQuickWindow *window() const { return m_window; }
    OrnathAppState *app() const { return m_app; }

    // The visible items named `name` below `root` (the window's content), in breadth-first
    // order. Delegates have no QObject parent, so this walks the visual tree; popups live
    // in the overlay, which is a child of the content item too.
    QList<QQuickItem *> items(QAnyStringView name, QQuickItem *root = nullptr) const;
    QQuickItem *item(QAnyStringView name, QQuickItem *root = nullptr) const;
    // Presses a button through its clicked signal, then lets the window react.
    void activate(QQuickItem *button) const;
    // A mouse click on the centre of `target`.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) const;
    // Types `text` into the focused item, one key a character.
    void typeText(const QString &text) const;

    // The page stack: its depth, whether it has finished moving pages, its top page.
    int depth() const;
    bool settled() const;
    QQuickItem *page() const;
    QQuickItem *shell() const;

    // The row `index` of a list view when it is made, and whether its top (or bottom) edge
    // is in view.
    static QQuickItem *row(QQuickItem *list, int index);
    static bool rowEdgeInView(QQuickItem *list, int index, bool bottom);
    // The book with the most hadiths, and its collection.
    std::pair<CollectionInfo, BookInfo> longestBook() const;

protected:
    QTemporaryDir m_home;
    QQuickWindow *m_window = nullptr;
    OrnathAppState *m_app = nullptr;
    QQuickItem *m_stack = nullptr;

private:
    // After the home folder, so that the window goes first and the services after it.
    std::unique_ptr<PlatformServices> m_services;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace harness
