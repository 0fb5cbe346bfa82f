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
    // Made on first need: lists hold many of these buttons. The component is left
    // unbound: Qt 6.4 refuses to make a bound one for a button on a page the stack made
    // ("Cannot instantiate bound component outside its creation context"), and the tip
    // never showed there.
    Loader {
        active: button.hovered || button.visualFocus
        sourceComponent: Tip {
            // qmllint disable unqualified
            text: button.tip
            // qmllint enable unqualified
            shown: true
        }
    }
    FocusRing {
        shown: button.visualFocus
        parentRadius: Math.min(button.width, button.height) / 2
    }
}
