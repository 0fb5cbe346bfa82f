import QtQuick
import QtQuick.Controls
import App

// A tooltip in the theme's tooltip colours (readable in all three themes). Put one
// inside a control and bind `shown` to its hover.
ToolTip {
    id: tip

    property bool shown: false

    visible: shown && text !== ""
    delay: 500
    // Escape belongs to the window (back), never to a hint.
    closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnReleaseOutsideParent
    font.pixelSize: 14
    font.family: Theme.fontFamily
    contentItem: Text {
        text: tip.text
        font: tip.font
        color: Theme.tooltipTextColor
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: 6
        color: Theme.tooltipColor
    }
}
