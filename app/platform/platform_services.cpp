/*
 * Holds three paths fixed at construction, opens preference stores from the first and passes web
 * addresses to the desktop.
 */
#include "platform_services.h"

#include "app_paths.h"
#include "preference_store.h"

#include <QDesktopServices>
#include <QUrl>

PlatformServices::PlatformServices(QString preferencesFile, QString supportDirectory,
                                   QString assetDirectory, QObject *parent)
    : QObject(parent)
    , m_preferencesFile(std::move(preferencesFile))
    , m_supportDirectory(std::move(supportDirectory))
    , m_assetDirectory(std::move(assetDirectory))
{}

std::unique_ptr<PlatformServices> PlatformServices::standard()
{
    return std::make_unique<PlatformServices>(JsonPreferenceStore::defaultFilePath(),
                                              AppPaths::supportDirectory(),
                                              AppPaths::assetDirectory());
}

std::unique_ptr<PreferenceStore> PlatformServices::openPreferenceStore() const
{
    // Each call reads the file into a separate store, which does not see what is later set through
    // another one.
    return JsonPreferenceStore::open(m_preferencesFile);
}

bool PlatformServices::openUrl(const QString &url) const
{
    // Strict parsing refuses a malformed address instead of repairing it. QUrl lowercases the
    // scheme, so "HTTPS" passes the comparison below.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() ||
        (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(parsed);
}
