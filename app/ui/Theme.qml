pragma Singleton
import QtQuick

// The colours of the current theme, by role. The root keeps them in step with the
// settings through a ThemeFader, which cross-fades every change over 200 ms.
QtObject {
    property bool dark: false
    readonly property string fontFamily: "Amiri"

    property color textColor: "#1F1A14"
    property color borderColor: "#DFD5C5"
    property color primaryColor: "#1B5E4A"
    property color pageBackground: "#FAF6EE"
    property color secondaryColor: "#B68D40"
    property color surfaceColor: "#FFFDF8"
    property color containerColor: "#F3ECE0"
    property color textOnPrimary: "#FFFFFF"
    property color textOnSecondary: "#1F1A14"
    property color errorColor: "#B91C1C"
    property color tooltipColor: "#2B2A27"
    property color tooltipTextColor: "#FFFFFF"
    property color selectionColor: "#C9D8D0"
    property color selectedTextColor: "#1F1A14"
    property color focusRingColor: "#1B5E4A"
    readonly property color dimTextColor: Qt.alpha(textColor, 0.68)

    // A fixed accent (a grade's colour) as text on the surface: in the dark theme the
    // deep greens and blues are lifted toward white so they stay legible.
    function readableOnSurface(accent: color): color {
        return dark ? Qt.tint(accent, Qt.alpha("#FFFFFF", 0.55)) : accent;
    }

    readonly property real cardRadius: 14
    readonly property real fieldRadius: 14
    readonly property real appBarTitleSize: 21
    readonly property real chipLabelSize: 15
}
