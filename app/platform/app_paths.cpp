/*
 * Works out the folders afresh on each call. Only the asset lookup can be redirected, through one
 * process-wide string that the testing setter writes and assetDirectory() reads first.
 */
#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {
QString &assetDirectoryOverride()
{
    static QString directory;
    return directory;
}
} // namespace

QString AppPaths::assetDirectory()
{
    if (!assetDirectoryOverride().isEmpty())
        return assetDirectoryOverride();

    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        appDir + QLatin1String("/../assets"),
        appDir + QLatin1String("/../share/tessarin/assets"),
        appDir + QLatin1String("/../Resources/assets"),
    };
    for (const QString &candidate : candidates) {
        // The first candidate that is a folder wins, so the order of the list is the order of
        // preference; cleanPath then turns "/opt/x/bin/../assets" into "/opt/x/assets".
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.first());
}

QString AppPaths::supportDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void AppPaths::setAssetDirectoryForTesting(const QString &directory)
{
    assetDirectoryOverride() = directory;
}
