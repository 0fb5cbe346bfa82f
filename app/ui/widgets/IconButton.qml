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
    Accessible.name: tip
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 500

    contentItem: Icon {
        name: button.iconName
        size: button.iconSize
        color: button.enabled ? button.iconColor : Qt.alpha(button.iconColor, 0.38)
    }
}
