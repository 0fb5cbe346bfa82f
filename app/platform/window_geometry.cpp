/*
 * Restores a window's place and saves it when the window goes away, through one small JSON file.
 * attach() puts a GeometryWatcher on the window and then applies what load() accepts. The watcher
 * follows the normal rectangle through the window's events and, on close or hide, saves it through
 * a temporary store on the same path. A failed load or save is silent for the user: the window
 * just keeps its default place next time, or the older one.
 */
#include "window_geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;
// Bounds positions as well as sizes, so an edge is at most 100000 + 100000 = 200000 and rectangle
// arithmetic stays well within int.
constexpr int kMaxSide = 100000;

bool isWholeNumber(const QJsonValue &v)
{
    return v.isDouble() && v.toInteger(0) == v.toInteger(1);
}

// Available geometry leaves out areas such as task bars, so a window lying wholly behind one does
// not count as visible in load().
QList<QRect> availableScreens()
{
    QList<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.append(screen->availableGeometry());
    return rects;
}

// Follows the window's normal (not maximised) geometry and saves it when the window
// closes; lives as long as the window.
class GeometryWatcher : public QObject
{
public:
    // The window is the parent and deletes the watcher, so m_window needs no guard. The rectangle
    // starts as the current geometry, giving a window that never moves something to save.
    GeometryWatcher(QWindow *window, QString filePath)
        : QObject(window)
        , m_window(window)
        , m_filePath(std::move(filePath))
        , m_normal(window->geometry())
    {
        window->installEventFilter(this);
    }

    // Takes the restored rectangle directly, because eventFilter() ignores moves and resizes of a
    // window that is not yet visible.
    void setNormal(const QRect &rect) { m_normal = rect; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            // A maximised, minimised or full-screen window reports a different rectangle. Skipping
            // those states means a 900 × 600 window closed while maximised is still saved as 900 ×
            // 600 plus the flag.
            if (m_window->windowStates() == Qt::WindowNoState && m_window->isVisible())
                m_normal = m_window->geometry();
            break;
        case QEvent::Close:
        case QEvent::Hide: // closing by the program itself may only hide the window
            WindowGeometryStore(m_filePath)
                .save({m_normal, bool(m_window->windowStates() & Qt::WindowMaximized)});
            break;
        default: break;
        }
        // Returning false lets the event go on to the window; the filter only observes.
        return false;
    }

private:
    QWindow *m_window;
    QString m_filePath;
    QRect m_normal;
};

} // namespace

WindowGeometryStore::WindowGeometryStore(QString filePath)
    : m_filePath(std::move(filePath))
{}

QString WindowGeometryStore::defaultFilePath()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is treated as unset, since the folder would otherwise depend on the working
    // directory.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = base + QLatin1Char('/') + QCoreApplication::applicationName();
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#endif
    return QDir(folder).filePath(QStringLiteral("window.json"));
}

std::optional<WindowGeometry> WindowGeometryStore::load(const QList<QRect> &screens) const
{
    QFile file(m_filePath);
    // What save() writes is far below 4096 bytes, so a larger file is not read into memory at all.
    // A missing file has size 0 and is caught by the failing open.
    if (file.size() > 4096 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    for (const char *key : {"x", "y", "width", "height"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        // The range is checked in 64 bits before the casts to int below, where 4294967296 would
        // turn into 0. A missing key is not a number and is rejected here too.
        if (!isWholeNumber(v) || std::abs(v.toInteger()) > kMaxSide)
            return std::nullopt;
    }
    // The flag may be absent and then means false, but a value of another type rejects the whole
    // file.
    if (o.contains(QLatin1String("maximized")) && !o.value(QLatin1String("maximized")).isBool())
        return std::nullopt;
    WindowGeometry g;
    g.normal = QRect(int(o.value(QLatin1String("x")).toInteger()),
                     int(o.value(QLatin1String("y")).toInteger()),
                     int(o.value(QLatin1String("width")).toInteger()),
                     int(o.value(QLatin1String("height")).toInteger()));
    g.maximized = o.value(QLatin1String("maximized")).toBool(false);
    if (g.normal.width() < kMinWidth || g.normal.height() < kMinHeight)
        return std::nullopt;
    // A window left on a screen that is gone would open out of sight.
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QRect &s) {
        // On a 1920-wide screen at x 0, an 800-wide window at x 1850 shows 70 columns and is
        // refused; at x 1800 it shows 120 and passes if 50 rows are visible. Screens are judged
        // singly, so slivers on two of them do not add up.
        const QRect seen = s.intersected(g.normal);
        return seen.width() >= 100 && seen.height() >= 50;
    });
    if (!onScreen)
        return std::nullopt;
    return g;
}

bool WindowGeometryStore::save(const WindowGeometry &geometry) const
{
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    const QJsonObject o{{QStringLiteral("x"), geometry.normal.x()},
                        {QStringLiteral("y"), geometry.normal.y()},
                        {QStringLiteral("width"), geometry.normal.width()},
                        {QStringLiteral("height"), geometry.normal.height()},
                        {QStringLiteral("maximized"), geometry.maximized}};
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void WindowGeometryStore::attach(QWindow *window) const
{
    if (!window)
        return;
    auto *watcher = new GeometryWatcher(window, m_filePath);
    if (const auto stored = load(availableScreens())) {
        // The normal rectangle goes in before the maximised state, so that the window has a place
        // to return to when it is restored.
        window->setGeometry(stored->normal);
        watcher->setNormal(stored->normal);
        if (stored->maximized)
            window->setWindowStates(Qt::WindowMaximized);
    }
}
