import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// A labelled button with a leading Material icon: filled (primary) or outlined.
AbstractButton {
    id: button

    property string iconName
    property bool filled: false

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 42
    Accessible.name: text
    font.pixelSize: 16

    background: Rectangle {
        radius: height / 2
        color: button.filled ? (button.hovered ? Qt.darker(Theme.primaryColor, 1.1) : Theme.primaryColor)
                             : (button.hovered ? Qt.alpha(Theme.primaryColor, 0.08) : "transparent")
        border.color: button.filled ? "transparent" : Theme.borderColor
        border.width: 1
    }
    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 8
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
        }
    }
}
