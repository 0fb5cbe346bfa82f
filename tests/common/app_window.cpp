/*
 * Starts the real QML window inside a test process and drives it from C++. The free functions set
 * process-wide state (renderer, style, fonts, locale, render loop), which has to be in place
 * before an engine loads the window. start() then hands the services to the engine, loads the root
 * window and picks out of its object tree the app state and page stack that the helpers read.
 * Input helpers act on the live window and mostly let the event loop run briefly afterwards, so a
 * test sees the result of its action.
 */
#include "common/app_window.h"

#include "data/ornath_db.h"
#include "platform/platform_services.h"
#include "ui/app_fonts.h"
#include "ui/ornath_app_state.h"
#include "ui/renderer_choice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>

namespace harness {

void prepareApplication()
{
    // Both useHostLocale() and engine() come through here, in either order, so the guard lets the
    // set-up run once per process.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    renderer::choose();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerAppFonts();
}

// Call this before start(), since the window takes its direction, locale and font from these
// application defaults.
void useHostLocale()
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic));
    prepareApplication(); // the font is registered before it is chosen
    QGuiApplication::setFont(QFont(QStringLiteral("Amiri")));
}

void prepareFrameTiming()
{
    qputenv("QSG_RENDER_LOOP", "basic");
    // Starting from the current default format keeps its other settings and changes the swap
    // interval alone.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

const char *rendererName(const QQuickWindow *window)
{
    switch (window->rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software: return "Qt Quick's software renderer";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    case QSGRendererInterface::Vulkan: return "Vulkan";
    default: return "another graphics API";
    }
}

// Spins a local event loop until the window swaps a frame or the timer ends the wait. The timer
// has the loop as its context, so one still pending when the frame came first dies with the loop.
double nextFrame(QQuickWindow *window, const QElapsedTimer &since, int timeoutMs)
{
    QEventLoop loop;
    double at = 0;
    const auto c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        at = since.isValid() ? double(since.nsecsElapsed()) / 1e6 : 0;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // A frame even when nothing changed: requestUpdate() draws only a dirty scene, so a
    // key that moved nothing would wait out the timeout and read as 0.
    window->update();
    loop.exec();
    QObject::disconnect(c);
    return at;
}

// Defined here because the header only forward-declares QQmlApplicationEngine, and unique_ptr
// needs the complete type to delete it.
AppWindow::AppWindow() = default;
AppWindow::~AppWindow() = default;

QQmlApplicationEngine &AppWindow::engine()
{
    if (!m_engine) {
        // The Material style has to be chosen before any Qt Quick Controls are loaded, so this
        // comes before the engine exists.
        prepareApplication();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }
    return *m_engine;
}

bool AppWindow::start(const QString &assets, int readyMs, const QString &prefs)
{
    const QDir home(m_home.path());
    return start(std::make_unique<PlatformServices>(
                     home.filePath(prefs), home.filePath(QStringLiteral("support")), assets),
                 readyMs);
}

bool AppWindow::start(std::unique_ptr<PlatformServices> platform, int readyMs)
{
    m_services = std::move(platform);
    QQmlApplicationEngine &e = engine();
    // Initial properties are applied while the root object is created, so they must be set before
    // load(). QML gets a plain pointer; m_services keeps the ownership.
    e.setInitialProperties({{QStringLiteral("platform"), QVariant::fromValue(m_services.get())}});
    e.load(QUrl(QStringLiteral("qrc:/App/Main.qml")));
    if (!e.rootObjects().isEmpty())
        m_window = qobject_cast<QQuickWindow *>(e.rootObjects().first());
    m_app = m_window ? m_window->findChild<OrnathAppState *>() : nullptr;
    if (!m_app) {
        qWarning("the window did not load");
        return false;
    }
    // With readyMs at 0 this block is skipped: m_stack stays unset and depth() returns 0.
    if (readyMs > 0) {
        // An error screen ends the wait at once.
        if (!QTest::qWaitFor([this] { return m_app->ready() || !m_app->errorText().isEmpty(); },
                             readyMs) ||
            !m_app->ready()) {
            qWarning("the start-up did not finish: %s", qPrintable(m_app->errorText()));
            return false;
        }
        m_stack = m_window->findChild<QQuickItem *>(QStringLiteral("navigation"));
        // A depth of 1 means the stack holds its first page; this wait uses Qt Test's default
        // timeout, not readyMs.
        if (!QTest::qWaitFor([this] { return depth() == 1; })) {
            qWarning("the shell did not show");
            return false;
        }
    }
    if (!QTest::qWaitForWindowExposed(m_window)) {
        qWarning("the window is not on screen");
        return false;
    }
    return true;
}

// Taking from the front and appending children at the back gives the breadth-first order. An
// invisible item is dropped with its whole subtree, and the root itself is matched too.
QList<QQuickItem *> AppWindow::items(QAnyStringView name, QQuickItem *root) const
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending{root ? root : m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *i = pending.takeFirst();
        if (!i->isVisible())
            continue;
        if (i->objectName() == name)
            found.append(i);
        pending.append(i->childItems());
    }
    return found;
}

QQuickItem *AppWindow::item(QAnyStringView name, QQuickItem *root) const
{
    const QList<QQuickItem *> found = items(name, root);
    return found.isEmpty() ? nullptr : found.first();
}

// Invoking the signal by name needs no position on screen, but it would fire on a disabled button
// too, hence the check first. A failed QVERIFY leaves only this helper, so the calling test runs
// on with the failure recorded.
void AppWindow::activate(QQuickItem *button) const
{
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QMetaObject::invokeMethod(button, "clicked");
    QTest::qWait(50);
}

void AppWindow::click(QQuickItem *target, Qt::MouseButton button) const
{
    QVERIFY(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, button, {}, centre.toPoint());
    QTest::qWait(50);
}

void AppWindow::typeText(const QString &text) const
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

int AppWindow::depth() const
{
    return m_stack ? m_stack->property("depth").toInt() : 0;
}

// This and page() read m_stack directly, so they need a start() that succeeded with a positive
// readyMs.
bool AppWindow::settled() const
{
    return !m_stack->property("busy").toBool();
}

QQuickItem *AppWindow::page() const
{
    return m_stack->property("currentItem").value<QQuickItem *>();
}

QQuickItem *AppWindow::shell() const
{
    return m_window->findChild<QQuickItem *>(QStringLiteral("homeShell"));
}

// Goes through the meta-object because the list view's C++ class is not public API. The result
// stays null when the view has no delegate for that index, for instance one scrolled far away.
QQuickItem *AppWindow::row(QQuickItem *list, int index)
{
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                              Q_ARG(int, index));
    return row;
}

bool AppWindow::rowEdgeInView(QQuickItem *list, int index, bool bottom)
{
    const QQuickItem *r = row(list, index);
    if (!r)
        return false;
    // Row positions are in content coordinates, so subtracting contentY gives the place in the
    // viewport. With y 300, height 80, contentY 200 and a list 150 high, the top edge is at 100
    // and in view, the bottom at 180 and not. One pixel of slack absorbs rounding.
    const qreal edge = r->y() + (bottom ? r->height() : 0) - list->property("contentY").toReal();
    return edge >= -1 && edge <= list->height() + 1;
}

// The strict comparison keeps the first of several books with the same count.
std::pair<CollectionInfo, BookInfo> AppWindow::longestBook() const
{
    std::pair<CollectionInfo, BookInfo> longest;
    for (const CollectionInfo &c : m_app->database()->getCollections()) {
        for (const BookInfo &b : m_app->database()->getBooks(c.id)) {
            if (b.hadithCount > longest.second.hadithCount)
                longest = {c, b};
        }
    }
    return longest;
}

} // namespace harness
