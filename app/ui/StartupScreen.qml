pragma ComponentBehavior: Bound
import QtQuick
import App
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The start-up page: a spinner with the stage's message, or the error with a retry.
Page {
    id: page

    required property string progressMessage
    required property string errorText
    // The preferences file failed: say so, and offer to start without it.
    property bool preferencesFailed: false
    signal retry()
    signal setPreferencesAside()

    // Stated here as well as on the window, so the page looks the same on its own.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primaryColor
    Material.primary: Theme.primaryColor
    background: Rectangle { color: Theme.pageBackground }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        spacing: 16

        BusyIndicator {
            visible: page.errorText === ""
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            visible: page.errorText === ""
            text: page.progressMessage
            color: Theme.textColor
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Icon {
            visible: page.errorText !== ""
            name: "error_outline"
            size: 56
            color: Theme.errorColor
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            visible: page.errorText !== ""
            text: page.preferencesFailed ? "حدث خطأ أثناء قراءة ملف الإعدادات"
                                         : "حدث خطأ أثناء فتح قاعدة البيانات"
            color: Theme.textColor
            font.pixelSize: 20
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "errorText"
            visible: page.errorText !== ""
            text: page.errorText
            color: Theme.textColor
            // Technical text reads left to right, whatever the layout.
            LayoutMirroring.enabled: false
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ActionButton {
            objectName: "retryButton"
            visible: page.errorText !== ""
            text: "إعادة المحاولة"
            iconName: "refresh"
            filled: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: page.retry()
        }
        Button {
            objectName: "setPreferencesAsideButton"
            visible: page.errorText !== "" && page.preferencesFailed
            text: "نقل ملف الإعدادات جانباً والبدء بالإعدادات الافتراضية"
            flat: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: page.setPreferencesAside()
        }
    }
}
