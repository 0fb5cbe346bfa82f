/*
 * Holds the user's settings in memory and passes changes on to a preference store when there is
 * one. load reads the stored values and the constructor completes their repair. The setters then
 * share one path: ignore a value already held, assign it, signal, start the write. toggleBookmark
 * always changes something, so it has no such check. Each write goes through watchWrite, which
 * turns a failure into persistFailed.
 */
#include "app_settings.h"

#include "errors.h"

#include "platform/preference_store.h"

#include <QException>
#include <QFutureWatcher>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

double clampFontSize(double size)
{
    // std::clamp would hand a NaN back, because comparisons with NaN are false.
    if (std::isnan(size))
        return AppSettings::defaultFontSize;
    return std::clamp(size, AppSettings::minFontSize, AppSettings::maxFontSize);
}

AppThemeMode themeModeAt(qint64 position)
{
    // A stored number outside the enum goes to the nearest end: 7 becomes dark, -1 becomes
    // warmPaper.
    return AppThemeMode(std::clamp<qint64>(position, 0, 2));
}

} // namespace

AppSettings::AppSettings(PreferenceStore *prefs, double fontSize, AppThemeMode themeMode,
                         bool showSanadInResults, const QList<qint64> &bookmarkedIds,
                         QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_fontSize(clampFontSize(fontSize))
    , m_themeMode(themeMode)
    , m_showSanadInResults(showSanadInResults)
{
    // The list keeps the order and the set answers lookups; both must hold the same ids, here and
    // in toggleBookmark.
    m_bookmarkOrder.reserve(bookmarkedIds.size());
    for (qint64 id : bookmarkedIds) {
        if (!m_bookmarkSet.contains(id)) {
            m_bookmarkSet.insert(id);
            m_bookmarkOrder.append(id);
        }
    }
}

std::unique_ptr<AppSettings> AppSettings::load(PreferenceStore *store)
{
    if (!store)
        return std::make_unique<AppSettings>();

    const double fontSize = store->getDouble(fontSizeKey).value_or(defaultFontSize);
    const AppThemeMode mode = themeModeAt(store->getInt(themeModeKey).value_or(0));
    const bool showSanad = store->getBool(showSanadKey).value_or(false);

    // Entries that are not integers are dropped here; the next toggle writes the cleaned list.
    QList<qint64> bookmarks;
    for (const QString &entry : store->getStringList(bookmarksKey).value_or(QStringList())) {
        bool ok = false;
        const qint64 id = entry.toLongLong(&ok, 10);
        if (ok)
            bookmarks.append(id);
    }
    return std::make_unique<AppSettings>(store, fontSize, mode, showSanad, std::move(bookmarks));
}

void AppSettings::setFontSize(double size)
{
    // Without this check clampFontSize would turn a NaN into the default and lose the current
    // size.
    if (std::isnan(size))
        return;
    const double clamped = clampFontSize(size);
    // Compared after clamping, so increaseFont at 34 asks for 36, gets 34 again, and neither
    // signals nor writes.
    if (clamped == m_fontSize)
        return;
    m_fontSize = clamped;
    emit changed();
    if (m_prefs)
        watchWrite(m_prefs->setDouble(fontSizeKey, m_fontSize));
}

void AppSettings::increaseFont()
{
    setFontSize(m_fontSize + fontStep);
}

void AppSettings::decreaseFont()
{
    setFontSize(m_fontSize - fontStep);
}

void AppSettings::setThemeMode(AppThemeMode mode)
{
    if (mode == m_themeMode)
        return;
    m_themeMode = mode;
    emit changed();
    if (m_prefs)
        watchWrite(m_prefs->setInt(themeModeKey, qint64(m_themeMode)));
}

void AppSettings::cycleThemeMode()
{
    // Wraps after the last mode: dark gives (2 + 1) % 3 = 0, warmPaper.
    setThemeMode(AppThemeMode((int(m_themeMode) + 1) % 3));
}

void AppSettings::setShowSanadInResults(bool show)
{
    if (show == m_showSanadInResults)
        return;
    m_showSanadInResults = show;
    emit changed();
    if (m_prefs)
        watchWrite(m_prefs->setBool(showSanadKey, m_showSanadInResults));
}

void AppSettings::toggleBookmark(qint64 hadithId)
{
    // remove reports whether the id was present, so it both tests and takes out.
    if (m_bookmarkSet.remove(hadithId)) {
        m_bookmarkOrder.removeOne(hadithId);
    } else {
        m_bookmarkSet.insert(hadithId);
        m_bookmarkOrder.append(hadithId);
    }
    emit bookmarksChanged();
    if (!m_prefs)
        return;
    QStringList entries;
    entries.reserve(m_bookmarkOrder.size());
    for (qint64 id : std::as_const(m_bookmarkOrder))
        entries.append(QString::number(id));
    watchWrite(m_prefs->setStringList(bookmarksKey, entries));
}

// Setters are called from QML and from the event loop, where an exception would end the
// program; a failed write is turned into a signal instead.
void AppSettings::watchWrite(const QFuture<void> &write)
{
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // Deletion waits for the event loop, so the watcher is still usable below.
        watcher->deleteLater();
        try {
            // The future has already finished, so this does not block; it is called to rethrow a
            // stored exception.
            watcher->future().waitForFinished();
        } catch (...) {
            emit persistFailed(describeError(std::current_exception()));
        }
    });
    // Set only after connecting, so the signal of a future that finishes early is not missed.
    watcher->setFuture(write);
}
