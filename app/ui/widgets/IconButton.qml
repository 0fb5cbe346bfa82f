pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import App

// A flat round button showing one Material icon; its tooltip is its accessible name.
ToolButton {
    id: button

    property string iconName
    property color iconColor: Theme.textColor
    property string tip
    property real iconSize: 22

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Icon {
        name: button.iconName
        size: button.iconSize
        color: button.enabled ? button.iconColor : Qt.alpha(button.iconColor, 0.38)
    }
    // Made on first need: lists hold many of these buttons.
    Loader {
        active: button.hovered || button.visualFocus
        sourceComponent: Tip {
            text: button.tip
            shown: true
        }
    }
    FocusRing {
        shown: button.visualFocus
        parentRadius: Math.min(button.width, button.height) / 2
    }
}
