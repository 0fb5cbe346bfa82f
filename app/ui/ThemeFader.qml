import QtQuick
import App

// Follows `theme` (an AppTheme) and writes its colours into the Theme singleton,
// each change cross-faded linearly over 200 ms.
QtObject {
    id: fader

    required property var theme

    property color textColor: theme.textColor
    property color borderColor: theme.borderColor
    property color primaryColor: theme.primaryColor
    property color pageBackground: theme.pageBackground
    property color secondaryColor: theme.secondaryColor
    property color surfaceColor: theme.surfaceColor
    property color containerColor: theme.containerColor
    property color textOnPrimary: theme.onPrimaryColor
    property color textOnSecondary: theme.onSecondaryColor
    property color errorColor: theme.errorColor
    property color tooltipColor: theme.tooltipColor
    property color tooltipTextColor: theme.tooltipTextColor
    property color selectionColor: theme.selectionColor
    property color selectedTextColor: theme.selectedTextColor
    property color focusRingColor: theme.focusRingColor

    Behavior on textColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on borderColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on primaryColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on pageBackground { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on secondaryColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on surfaceColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on containerColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on textOnPrimary { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on textOnSecondary { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on errorColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on tooltipColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on tooltipTextColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on selectionColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on selectedTextColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on focusRingColor { ColorAnimation { duration: 200; easing.type: Easing.Linear } }

    property list<Binding> writers: [
        Binding { target: Theme; property: "dark"; value: fader.theme.dark },
        Binding { target: Theme; property: "textColor"; value: fader.textColor },
        Binding { target: Theme; property: "borderColor"; value: fader.borderColor },
        Binding { target: Theme; property: "primaryColor"; value: fader.primaryColor },
        Binding { target: Theme; property: "pageBackground"; value: fader.pageBackground },
        Binding { target: Theme; property: "secondaryColor"; value: fader.secondaryColor },
        Binding { target: Theme; property: "surfaceColor"; value: fader.surfaceColor },
        Binding { target: Theme; property: "containerColor"; value: fader.containerColor },
        Binding { target: Theme; property: "textOnPrimary"; value: fader.textOnPrimary },
        Binding { target: Theme; property: "textOnSecondary"; value: fader.textOnSecondary },
        Binding { target: Theme; property: "errorColor"; value: fader.errorColor },
        Binding { target: Theme; property: "tooltipColor"; value: fader.tooltipColor },
        Binding { target: Theme; property: "tooltipTextColor"; value: fader.tooltipTextColor },
        Binding { target: Theme; property: "selectionColor"; value: fader.selectionColor },
        Binding { target: Theme; property: "selectedTextColor"; value: fader.selectedTextColor },
        Binding { target: Theme; property: "focusRingColor"; value: fader.focusRingColor }
    ]
}
