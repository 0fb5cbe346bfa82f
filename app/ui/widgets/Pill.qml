import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// A small capsule with an optional icon and a text.
Rectangle {
    id: pill

    property string text
    property string iconName
    property color fill: Theme.containerColor
    property color textColor: Theme.textColor
    property color iconColor: Theme.primaryColor
    property color borderColor: "transparent"
    property bool bold: false
    property real fontSize: 13
    // Wider than this, the text wraps inside the capsule instead of running past its row.
    property real maxWidth: Infinity

    implicitWidth: Math.min(row.implicitWidth + 20, maxWidth)
    implicitHeight: row.implicitHeight + 8
    radius: Math.min(height / 2, 14)
    color: fill
    border.color: borderColor
    border.width: borderColor.a > 0 ? 1 : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon {
            visible: pill.iconName !== ""
            name: pill.iconName
            size: pill.fontSize + 3
            color: pill.iconColor
        }
        Label {
            Layout.maximumWidth: pill.maxWidth - 20 - (pill.iconName !== "" ? pill.fontSize + 7 : 0)
            wrapMode: Text.Wrap
            text: pill.text
            color: pill.textColor
            font.pixelSize: pill.fontSize
            font.bold: pill.bold
        }
    }
}
