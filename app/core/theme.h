#pragma once

#include "app_export.h"
#include "core/app_settings.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// The one look of the whole application. Screens take colours and sizes from it by
// role. Everything but the colours is the same in every theme, so switching themes never
// moves a layout.
class APP_EXPORT AppTheme
{
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(Brightness brightness MEMBER brightness CONSTANT)
    Q_PROPERTY(bool dark READ isDark CONSTANT)

    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor secondaryColor MEMBER secondaryColor CONSTANT)
    Q_PROPERTY(QColor surfaceColor MEMBER surfaceColor CONSTANT)
    Q_PROPERTY(QColor containerColor MEMBER containerColor CONSTANT)
    Q_PROPERTY(QColor onPrimaryColor MEMBER onPrimaryColor CONSTANT)
    Q_PROPERTY(QColor onSecondaryColor MEMBER onSecondaryColor CONSTANT)
    Q_PROPERTY(QColor errorColor MEMBER errorColor CONSTANT)
    Q_PROPERTY(QColor onErrorColor MEMBER onErrorColor CONSTANT)
    Q_PROPERTY(QColor tooltipColor MEMBER tooltipColor CONSTANT)
    Q_PROPERTY(QColor tooltipTextColor MEMBER tooltipTextColor CONSTANT)
    Q_PROPERTY(QColor selectionColor MEMBER selectionColor CONSTANT)
    Q_PROPERTY(QColor selectedTextColor MEMBER selectedTextColor CONSTANT)
    Q_PROPERTY(QColor focusRingColor MEMBER focusRingColor CONSTANT)

    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(qreal appBarTitleSize MEMBER appBarTitleSize CONSTANT)
    Q_PROPERTY(bool appBarTitleBold MEMBER appBarTitleBold CONSTANT)
    Q_PROPERTY(bool appBarCenterTitle MEMBER appBarCenterTitle CONSTANT)
    Q_PROPERTY(qreal appBarElevation MEMBER appBarElevation CONSTANT)
    Q_PROPERTY(qreal appBarScrolledElevation MEMBER appBarScrolledElevation CONSTANT)
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(qreal cardBorderWidth MEMBER cardBorderWidth CONSTANT)
    Q_PROPERTY(qreal cardElevation MEMBER cardElevation CONSTANT)
    Q_PROPERTY(qreal cardMargin MEMBER cardMargin CONSTANT)
    Q_PROPERTY(qreal textFieldPaddingHorizontal MEMBER textFieldPaddingHorizontal CONSTANT)
    Q_PROPERTY(qreal textFieldPaddingVertical MEMBER textFieldPaddingVertical CONSTANT)
    Q_PROPERTY(qreal textFieldRadius MEMBER textFieldRadius CONSTANT)
    Q_PROPERTY(qreal textFieldBorderWidth MEMBER textFieldBorderWidth CONSTANT)
    Q_PROPERTY(qreal textFieldFocusedBorderWidth MEMBER textFieldFocusedBorderWidth CONSTANT)
    Q_PROPERTY(qreal chipLabelSize MEMBER chipLabelSize CONSTANT)
    Q_PROPERTY(qreal chipBorderWidth MEMBER chipBorderWidth CONSTANT)
    Q_PROPERTY(qreal dividerThickness MEMBER dividerThickness CONSTANT)

public:
    enum class Brightness { light, dark };
    Q_ENUM(Brightness)

    bool isDark() const { return brightness == Brightness::dark; }

    Brightness brightness = Brightness::light;

    // On surfaces: all text and icons, app-bar titles and foregrounds, chip labels.
    QColor textColor;
    // Card, text-field and chip borders, dividers.
    QColor borderColor;
    // Buttons, selection, focused text-field borders, badge icons.
    QColor primaryColor;
    QColor pageBackground;
    // The accent: bookmark icons, highlighted search words.
    QColor secondaryColor;
    // Cards, app bars, the fill of text fields.
    QColor surfaceColor;
    // Badges, pills, the sanad box.
    QColor containerColor;
    QColor onPrimaryColor;
    QColor onSecondaryColor;
    QColor errorColor;
    QColor onErrorColor;
    // Tooltips stand out from every surface: dark on the light themes, light on the dark one.
    QColor tooltipColor;
    QColor tooltipTextColor;
    // Selected text: the primary colour's tint laid on the surface, opaque, so the text
    // keeps its own colour and its contrast.
    QColor selectionColor;
    QColor selectedTextColor;
    // The keyboard focus ring.
    QColor focusRingColor;

    QString fontFamily = QStringLiteral("Amiri");
    qreal appBarTitleSize = 21;
    bool appBarTitleBold = true;
    // The title stands at the start of the bar (the right side in right-to-left layout).
    bool appBarCenterTitle = false;
    qreal appBarElevation = 0;
    // While content scrolls under the bar.
    qreal appBarScrolledElevation = 1;
    qreal cardRadius = 14;
    qreal cardBorderWidth = 1;
    qreal cardElevation = 0;
    // Lists set their own spacing.
    qreal cardMargin = 0;
    qreal textFieldPaddingHorizontal = 16;
    qreal textFieldPaddingVertical = 14;
    qreal textFieldRadius = 14;
    qreal textFieldBorderWidth = 1;
    qreal textFieldFocusedBorderWidth = 1.8;
    qreal chipLabelSize = 15;
    qreal chipBorderWidth = 1;
    qreal dividerThickness = 1;

    friend bool operator==(const AppTheme &, const AppTheme &) = default;
};

// The WCAG contrast ratio of two opaque colours, from 1 (same) to 21 (black on white).
APP_EXPORT qreal contrastRatio(const QColor &a, const QColor &b);
// `top` at `opacity` laid over the opaque `bottom`.
APP_EXPORT QColor blendColors(const QColor &top, qreal opacity, const QColor &bottom);

// Reached from QML as the singleton `AppThemes`: `AppThemes.forMode(settings.themeMode)`.
class APP_EXPORT AppThemes : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppThemes)
    QML_SINGLETON

public:
    explicit AppThemes(QObject *parent = nullptr);

    // Built afresh on every call.
    static AppTheme forMode(AppThemeMode mode);
    // By position: 2 and above dark, 1 light, anything else warm paper.
    Q_INVOKABLE AppTheme forMode(int position) const;

    static AppTheme _build(AppTheme::Brightness brightness, const QColor &textColor,
                           const QColor &borderColor, const QColor &primaryColor,
                           const QColor &pageBackground, const QColor &secondaryColor,
                           const QColor &surfaceColor, const QColor &containerColor);
};
