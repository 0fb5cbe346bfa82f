#pragma once

#include "app_export.h"
#include "core/app_settings.h"
#include "core/theme.h"
#include "data/catalog_repository.h"
#include "data/ornath_db.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class PlatformServices;
class PreferenceStore;

// The root of the application: brings the system up in three stages (settings,
// database, catalogue) and holds what they produced for the root's whole life.
class APP_EXPORT OrnathAppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlatformServices *platform READ platform WRITE setPlatform NOTIFY platformChanged)
    Q_PROPERTY(AppSettings *settings READ settings NOTIFY settingsChanged)
    Q_PROPERTY(AppTheme theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(OrnathDatabase *database READ database NOTIFY readyChanged)
    Q_PROPERTY(CatalogRepository *catalog READ catalog NOTIFY readyChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString progressMessage READ progressMessage NOTIFY progressMessageChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The failure shown is the preferences file's, not the database's.
    Q_PROPERTY(bool preferencesFailed READ preferencesFailed NOTIFY errorTextChanged)

public:
    static const QString kInitialMessage;
    static const QString kLoadingSettingsMessage;

    explicit OrnathAppState(QObject *parent = nullptr);
    ~OrnathAppState() override;

    PlatformServices *platform() const { return m_platform; }
    void setPlatform(PlatformServices *platform);
    AppSettings *settings() const { return m_settings; }
    AppTheme theme() const { return AppThemes::forMode(m_settings->themeMode()); }
    OrnathDatabase *database() const { return m_database.get(); }
    CatalogRepository *catalog() const { return m_catalog.get(); }
    bool ready() const { return m_database && m_catalog; }
    QString progressMessage() const { return m_progressMessage; }
    QString errorText() const { return m_errorText; }
    bool preferencesFailed() const { return m_preferencesFailed; }

    // One start-up attempt; the first runs when the root is shown, the next ones
    // from the retry button. Never throws: a failure ends on the error screen.
    Q_INVOKABLE void bootstrap();
    // The way out of a preferences file that cannot be read: it is renamed beside itself
    // (never deleted) and start-up runs again with the defaults. Announces the new name
    // through preferencesSetAside; a failed rename ends on the error screen.
    Q_INVOKABLE void setPreferencesAside();

signals:
    void platformChanged();
    void settingsChanged();
    void themeChanged();
    void readyChanged();
    void progressMessageChanged();
    void errorTextChanged();
    // A settings change could not be written; the change stays in memory and the next
    // change writes it again.
    void persistFailed(const QString &message);
    void preferencesSetAside(const QString &newPath);

private:
    void setProgress(const QString &message);
    void fail(const QString &message, bool preferences = false);
    void adoptSettings(AppSettings *settings);

    QPointer<PlatformServices> m_platform;
    AppSettings *m_settings = nullptr;
    // Every store opened so far stays open while the root lives: a settings object
    // replaced by a retry may still have a write in flight on its store.
    std::vector<std::unique_ptr<PreferenceStore>> m_stores;
    std::shared_ptr<OrnathDatabase> m_database;
    std::unique_ptr<CatalogRepository> m_catalog;
    QString m_progressMessage;
    QString m_errorText;
    bool m_running = false;
    bool m_preferencesFailed = false;
};
