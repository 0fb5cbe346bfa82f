/*
 * Builds the colour set of each theme and supplies the colour arithmetic behind it. Both forMode
 * overloads end in _build: the one taking a position first maps it to a mode, and the one taking a
 * mode passes that mode's seven base colours. _build then fills in the remaining roles, partly
 * from fixed dark or light choices and partly by blending. No state is kept between calls.
 */
#include "theme.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB transfer curve on each channel, then weights the results. The weights add up to
// 1, so black gives 0, white 1 and pure red 0.2126. Alpha plays no part.
qreal relativeLuminance(const QColor &c)
{
    const auto channel = [](qreal v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

qreal contrastRatio(const QColor &a, const QColor &b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 also
    // keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blendColors(const QColor &top, qreal opacity, const QColor &bottom)
{
    const auto mix = [opacity](qreal t, qreal b) { return t * opacity + b * (1 - opacity); };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())),
                            float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())));
}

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
    // Leaves the switch for the shared return below, which thus also serves a value outside the
    // enum.
    case AppThemeMode::warmPaper: break;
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

// The seven colours share one type, so two swapped arguments still compile; the calls in forMode
// must keep exactly this order.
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
    // White on the gold reads at 3:1 or less; a dark ink reaches AA on both golds.
    theme.onSecondaryColor = QColor::fromRgba(0xFF1F1A14);
    theme.errorColor = dark ? QColor::fromRgba(0xFFF87171) : QColor::fromRgba(0xFFB91C1C);
    theme.onErrorColor = white;
    theme.tooltipColor = dark ? QColor::fromRgba(0xFFE6E1D8) : QColor::fromRgba(0xFF2B2A27);
    theme.tooltipTextColor = dark ? QColor::fromRgba(0xFF1F1A14) : white;
    // Mixed into one opaque colour here. In the light theme the red channel is 27 * 0.25 + 255 *
    // 0.75 = 198.
    theme.selectionColor = blendColors(primaryColor, dark ? 0.45 : 0.25, surfaceColor);
    theme.selectedTextColor = textColor;
    theme.focusRingColor = primaryColor;
    return theme;
}
