import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// Smaller, the current reading size, larger.
RowLayout {
    id: controls

    required property AppSettings settings

    spacing: 0

    ToolButton {
        objectName: "decreaseFont"
        text: "أ-"
        font.pixelSize: 16
        font.bold: true
        enabled: controls.settings.fontSize > 16
        Accessible.name: "تصغير الخط"
        ToolTip.visible: hovered
        ToolTip.text: "تصغير الخط"
        onClicked: controls.settings.decreaseFont()
    }
    Label {
        objectName: "fontSizeLabel"
        // Halves round away from zero.
        text: Math.sign(controls.settings.fontSize) * Math.round(Math.abs(controls.settings.fontSize))
        font.pixelSize: 13
        font.bold: true
        color: Theme.textColor
    }
    ToolButton {
        objectName: "increaseFont"
        text: "أ+"
        font.pixelSize: 18
        font.bold: true
        enabled: controls.settings.fontSize < 34
        Accessible.name: "تكبير الخط"
        ToolTip.visible: hovered
        ToolTip.text: "تكبير الخط"
        onClicked: controls.settings.increaseFont()
    }
}
