pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// A message at the bottom of the window that stays until the user closes it: for
// failures that must not pass unnoticed, such as changes that could not be saved.
Popup {
    id: sticky
    objectName: "stickyMessage"

    property string text
    property string detail

    function show(text: string, detail: string) {
        sticky.text = text;
        sticky.detail = detail;
        open();
    }

    parent: Overlay.overlay
    x: (parent ? parent.width - width : 0) / 2
    // Above the place of the transient messages, so that both can show.
    y: (parent ? parent.height - height : 0) - 88
    width: Math.min(560, (parent ? parent.width : 560) - 32)
    padding: 14
    closePolicy: Popup.NoAutoClose
    background: Rectangle {
        radius: 8
        color: Theme.errorColor
    }

    contentItem: RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                text: sticky.text
                color: "#FFFFFF"
                font.pixelSize: 16
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                visible: sticky.detail !== ""
                text: sticky.detail
                color: "#FFFFFF"
                opacity: 0.85
                font.pixelSize: 12
                textFormat: Text.PlainText
                // Technical text reads left to right, whatever the layout.
                LayoutMirroring.enabled: false
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        IconButton {
            objectName: "dismissStickyMessage"
            iconName: "close"
            iconColor: "#FFFFFF"
            tip: "إغلاق"
            Layout.alignment: Qt.AlignTop
            onClicked: sticky.close()
        }
    }
}
