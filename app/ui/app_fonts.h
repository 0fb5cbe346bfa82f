#pragma once

#include "app_export.h"

#include <QStringList>

// Registers the typefaces packaged with the application (Amiri regular and bold,
// Material Icons filled and outlined) and returns the family names they registered. Safe to call
// more than once; needs a QGuiApplication.
APP_EXPORT QStringList registerAppFonts();
