#pragma once

#include "app_export.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWindow;

// The main window's size, position and maximised state, as it was at the last close.
struct WindowGeometry
{
    QRect normal; // the window's frame-less geometry when not maximised
    bool maximized = false;

    friend bool operator==(const WindowGeometry &, const WindowGeometry &) = default;
};

// Keeps WindowGeometry between runs in a small JSON file of its own, apart from the
// user's settings. A missing, unreadable or implausible file simply yields nothing,
// and the window keeps its default size and place.
class APP_EXPORT WindowGeometryStore
{
public:
    explicit WindowGeometryStore(QString filePath);

    // "window.json" in the per-user state folder ($XDG_STATE_HOME/Tessarin on Linux,
    // the application-data folder elsewhere); the folder may not exist yet.
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    // The stored geometry if it can still be shown: at least 200 × 150 and overlapping
    // one of `screens` (available geometries) by at least 100 × 50 pixels.
    std::optional<WindowGeometry> load(const QList<QRect> &screens) const;
    // Replaces the file atomically; on any failure (full or read-only disk) the old
    // file stays as it was and false comes back.
    bool save(const WindowGeometry &geometry) const;

    // Gives `window` its stored geometry, then saves the geometry whenever the window
    // closes.
    void attach(QWindow *window) const;

private:
    QString m_filePath;
};
