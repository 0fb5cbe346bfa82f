import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// A labelled pill button with a leading Material icon: filled (primary) or outlined.
AbstractButton {
    id: button

    property string iconName
    property bool filled: false

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    horizontalPadding: 8 // plus the spacing beside each spacer
    implicitHeight: 42
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    font.pixelSize: 16

    background: Rectangle {
        radius: height / 2
        color: button.filled ? (button.hovered ? Qt.darker(Theme.primaryColor, 1.1) : Theme.primaryColor)
                             : (button.hovered ? Qt.alpha(Theme.primaryColor, 0.08) : "transparent")
        border.color: button.filled ? "transparent" : Theme.borderColor
        border.width: 1
        FocusRing {
            shown: button.visualFocus
            parentRadius: parent.radius
        }
    }
    contentItem: RowLayout {
        spacing: 8
        // Spacers keep the icon and label centred when the button is wider than they are.
        Item { Layout.fillWidth: true }
        Icon {
            visible: button.iconName !== ""
            name: button.iconName
            size: 20
            color: button.filled ? Theme.textOnPrimary : Theme.primaryColor
        }
        Label {
            text: button.text
            font: button.font
            color: button.filled ? Theme.textOnPrimary : Theme.primaryColor
        }
        Item { Layout.fillWidth: true }
    }
}
