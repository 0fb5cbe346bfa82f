#pragma once

#include "app_export.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class PreferenceStore;

namespace AppThemeModes {
Q_NAMESPACE_EXPORT(APP_EXPORT)
QML_NAMED_ELEMENT(AppThemeMode)

// The positions are what the preference store keeps; do not reorder.
enum class AppThemeMode { warmPaper = 0, light = 1, dark = 2 };
Q_ENUM_NS(AppThemeMode)
} // namespace AppThemeModes

using AppThemeMode = AppThemeModes::AppThemeMode;

// The user's persistent choices. One object, made by the root and handed to every screen;
// `changed` (`bookmarksChanged` for the bookmarks) fires synchronously on every change so
// the screens redraw before the store is written. Writes are never awaited: a failed one keeps the
// new value in memory and is reported through `persistFailed`.
class APP_EXPORT AppSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppSettings is created by the application and passed down")
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(
        AppThemeModes::AppThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY changed)
    Q_PROPERTY(
        bool showSanadInResults READ showSanadInResults WRITE setShowSanadInResults NOTIFY changed)
    Q_PROPERTY(int bookmarkCount READ bookmarkCount NOTIFY bookmarksChanged)

public:
    static constexpr double defaultFontSize = 22;
    static constexpr double minFontSize = 16;
    static constexpr double maxFontSize = 34;
    static constexpr double fontStep = 2;

    static inline const QString fontSizeKey = QStringLiteral("ornath_font_size");
    static inline const QString themeModeKey = QStringLiteral("ornath_theme_mode");
    static inline const QString showSanadKey = QStringLiteral("ornath_show_sanad");
    static inline const QString bookmarksKey = QStringLiteral("ornath_bookmarks");

    // Without a store nothing is persisted. Duplicate bookmark ids collapse to the first.
    explicit AppSettings(PreferenceStore *prefs = nullptr, double fontSize = defaultFontSize,
                         AppThemeMode themeMode = AppThemeMode::warmPaper,
                         bool showSanadInResults = false, const QList<qint64> &bookmarkedIds = {},
                         QObject *parent = nullptr);

    // Throws what the store throws for a value of the wrong type.
    static std::unique_ptr<AppSettings> load(PreferenceStore *store);

    double fontSize() const { return m_fontSize; }
    AppThemeMode themeMode() const { return m_themeMode; }
    bool showSanadInResults() const { return m_showSanadInResults; }
    int bookmarkCount() const { return int(m_bookmarkOrder.size()); }
    Q_INVOKABLE bool isBookmarked(qint64 hadithId) const
    {
        return m_bookmarkSet.contains(hadithId);
    }
    // In insertion order.
    QList<qint64> bookmarkedHadithIds() const { return m_bookmarkOrder; }

    void setFontSize(double size);
    Q_INVOKABLE void increaseFont();
    Q_INVOKABLE void decreaseFont();
    void setThemeMode(AppThemeMode mode);
    Q_INVOKABLE void cycleThemeMode();
    Q_INVOKABLE void setShowSanadInResults(bool show);
    Q_INVOKABLE void toggleBookmark(qint64 hadithId);

signals:
    void changed();
    void bookmarksChanged();
    void persistFailed(const QString &message);

private:
    void watchWrite(const QFuture<void> &write);

    PreferenceStore *m_prefs;
    double m_fontSize;
    AppThemeMode m_themeMode;
    bool m_showSanadInResults;
    QList<qint64> m_bookmarkOrder;
    QSet<qint64> m_bookmarkSet;
};
