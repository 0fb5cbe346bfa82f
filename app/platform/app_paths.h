#pragma once

#include "app_export.h"

#include <QString>

// Where the program finds what ships with it and where it keeps what it makes.
class APP_EXPORT AppPaths
{
public:
    // The packaged asset folder, found beside the executable in the build tree, an
    // installed prefix or a macOS bundle. When none exists, the build-tree location, so
    // that a missing asset is reported with a concrete path.
    static QString assetDirectory();
    // The per-user application-support folder; it may not exist yet.
    static QString supportDirectory();

    // An empty path restores the lookup beside the executable.
    static void setAssetDirectoryForTesting(const QString &directory);
};
