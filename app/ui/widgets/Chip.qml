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
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 36
    Accessible.name: text
    font.pixelSize: Theme.chipLabelSize

    background: Rectangle {
        radius: 8
        color: chip.checked ? Qt.alpha(Theme.primaryColor, 0.14)
                            : chip.hovered ? Qt.alpha(Theme.textColor, 0.05) : Theme.surfaceColor
        border.color: chip.checked ? Theme.primaryColor : Theme.borderColor
        border.width: 1
    }
    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 6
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
        }
    }
}
