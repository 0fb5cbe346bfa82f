#include "theme.h"

AppThemes::AppThemes(QObject *parent)
    : QObject(parent)
{}

AppTheme AppThemes::forMode(AppThemeMode mode)
{
    switch (mode) {
    case AppThemeMode::dark:
        return _build(AppTheme::Brightness::dark, QColor::fromRgba(0xFFF2EFE9),
                      QColor::fromRgba(0xFF343B46), QColor::fromRgba(0xFF4DB696),
                      QColor::fromRgba(0xFF121417), QColor::fromRgba(0xFFD4AC5B),
                      QColor::fromRgba(0xFF1C2026), QColor::fromRgba(0xFF252A32));
    case AppThemeMode::light:
        return _build(AppTheme::Brightness::light, QColor::fromRgba(0xFF111827),
                      QColor::fromRgba(0xFFD9DEE7), QColor::fromRgba(0xFF1B5E4A),
                      QColor::fromRgba(0xFFF7F8FA), QColor::fromRgba(0xFFB68D40),
                      QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFEDEFF3));
    case AppThemeMode::warmPaper:
        break;
    }
    return _build(AppTheme::Brightness::light, QColor::fromRgba(0xFF1F1A14),
                  QColor::fromRgba(0xFFDFD5C5), QColor::fromRgba(0xFF1B5E4A),
                  QColor::fromRgba(0xFFFAF6EE), QColor::fromRgba(0xFFB68D40),
                  QColor::fromRgba(0xFFFFFDF8), QColor::fromRgba(0xFFF3ECE0));
}

AppTheme AppThemes::forMode(int position) const
{
    if (position >= 2)
        return forMode(AppThemeMode::dark);
    if (position == 1)
        return forMode(AppThemeMode::light);
    return forMode(AppThemeMode::warmPaper);
}

AppTheme AppThemes::_build(AppTheme::Brightness brightness, const QColor &textColor,
                           const QColor &borderColor, const QColor &primaryColor,
                           const QColor &pageBackground, const QColor &secondaryColor,
                           const QColor &surfaceColor, const QColor &containerColor)
{
    const bool dark = brightness == AppTheme::Brightness::dark;
    const QColor white = QColor::fromRgba(0xFFFFFFFF);

    AppTheme theme;
    theme.brightness = brightness;
    theme.textColor = textColor;
    theme.borderColor = borderColor;
    theme.primaryColor = primaryColor;
    theme.pageBackground = pageBackground;
    theme.secondaryColor = secondaryColor;
    theme.surfaceColor = surfaceColor;
    theme.containerColor = containerColor;
    theme.onPrimaryColor = dark ? QColor::fromRgba(0xFF0A241C) : white;
    theme.onSecondaryColor = white;
    theme.errorColor = dark ? QColor::fromRgba(0xFFF87171) : QColor::fromRgba(0xFFB91C1C);
    theme.onErrorColor = white;
    return theme;
}
