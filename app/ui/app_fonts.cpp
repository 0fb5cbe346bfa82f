/*
 * Loads the packaged fonts from resources on the first call and keeps their family names in a
 * static list for later calls.
 */
#include "app_fonts.h"

#include <QFontDatabase>

QStringList registerAppFonts()
{
    static const QStringList files{
        QStringLiteral(":/tessarin/fonts/Amiri-Regular.ttf"),
        QStringLiteral(":/tessarin/fonts/Amiri-Bold.ttf"),
        QStringLiteral(":/tessarin/fonts/MaterialIcons-Regular.ttf"),
        QStringLiteral(":/tessarin/fonts/MaterialIconsOutlined-Regular.woff2")};
    static QStringList families;
    // An empty list means nothing has registered yet, so a call after a complete failure tries
    // again.
    if (!families.isEmpty())
        return families;
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        // A file that fails to load has the id -1 and contributes no families.
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}
