pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// Smaller, the current reading size, larger.
RowLayout {
    id: controls

    required property AppSettings settings

    spacing: 0

    component SizeButton: ToolButton {
        id: sizeButton
        property string tip
        implicitWidth: 40
        implicitHeight: 40
        font.bold: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: tip
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: Label {
            // A real minus sign: Amiri's hyphen is a faint dot beside the letter.
            text: sizeButton.text.replace("-", "\u2212")
            font: sizeButton.font
            color: sizeButton.enabled ? Theme.textColor : Qt.alpha(Theme.textColor, 0.38)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Tip {
            text: sizeButton.tip
            shown: sizeButton.hovered || sizeButton.visualFocus
        }
        FocusRing {
            shown: sizeButton.visualFocus
            parentRadius: 20
        }
    }

    SizeButton {
        objectName: "decreaseFont"
        text: "أ-"
        tip: "تصغير الخط"
        font.pixelSize: 16
        enabled: controls.settings.fontSize > 16
        onClicked: controls.settings.decreaseFont()
    }
    Label {
        objectName: "fontSizeLabel"
        // Halves round away from zero.
        text: Math.sign(controls.settings.fontSize) * Math.round(Math.abs(controls.settings.fontSize))
        font.pixelSize: 13
        font.bold: true
        color: Theme.textColor
        Accessible.name: "حجم الخط " + text
    }
    SizeButton {
        objectName: "increaseFont"
        text: "أ+"
        tip: "تكبير الخط"
        font.pixelSize: 18
        enabled: controls.settings.fontSize < 34
        onClicked: controls.settings.increaseFont()
    }
}
