import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// A choice, filter or action chip: a bordered capsule with an optional icon.
AbstractButton {
    id: chip

    property string iconName

    // Selection follows the bound `checked`, never the click itself.
    checkable: false
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    horizontalPadding: 6 // plus the spacing beside each spacer
    implicitHeight: 36
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    font.pixelSize: Theme.chipLabelSize

    background: Rectangle {
        radius: 8
        color: chip.checked ? Qt.alpha(Theme.primaryColor, 0.14)
                            : chip.hovered ? Qt.alpha(Theme.textColor, 0.05) : Theme.surfaceColor
        border.color: chip.checked ? Theme.primaryColor : Theme.borderColor
        border.width: 1
        FocusRing {
            shown: chip.visualFocus
            parentRadius: parent.radius
        }
    }
    contentItem: RowLayout {
        spacing: 6
        // Spacers keep the icon and label centred when the button is wider than they are.
        Item { Layout.fillWidth: true }
        Icon {
            visible: chip.iconName !== ""
            name: chip.iconName
            size: 18
            color: Theme.primaryColor
        }
        Label {
            text: chip.text
            font: chip.font
            color: Theme.textColor
        }
        Item { Layout.fillWidth: true }
    }
}
