pragma ComponentBehavior: Bound
import QtQuick
import App
import QtQuick.Controls.Material
import QtQuick.Controls

// The window and the root of the application: start-up, then the home shell.
ApplicationWindow {
    id: window

    required property PlatformServices platform

    width: 1120
    height: 760
    minimumWidth: 420
    minimumHeight: 480
    visible: true
    // The window names the page on top: "صحيح البخاري 7 — Tessarin".
    readonly property Page currentPage: stackView.currentItem as Page
    title: currentPage && currentPage.title !== "" ? currentPage.title + " — Tessarin" : "Tessarin"
    font.family: Theme.fontFamily
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primaryColor
    Material.accent: Theme.primaryColor
    Material.background: Theme.pageBackground
    Material.foreground: Theme.textColor
    color: Theme.pageBackground

    OrnathAppState {
        id: app
        platform: window.platform
    }

    ThemeFader {
        theme: app.theme
    }

    StartupScreen {
        anchors.fill: parent
        visible: !app.ready
        progressMessage: app.progressMessage
        errorText: app.errorText
        preferencesFailed: app.preferencesFailed
        onRetry: app.bootstrap()
        onSetPreferencesAside: app.setPreferencesAside()
    }

    // The navigation stack: the home shell at the bottom, every other page over it.
    StackView {
        id: stackView
        objectName: "navigation"
        anchors.fill: parent
        visible: app.ready
        // The page on top takes the keyboard, so its keys and shortcuts work at once.
        onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()

        Connections {
            target: app
            function onReadyChanged() {
                if (app.ready && stackView.depth === 0)
                    stackView.push(Qt.resolvedUrl("HomeShell.qml"), {
                        database: app.database, settings: app.settings, catalog: app.catalog,
                        platform: window.platform, stack: stackView }, StackView.Immediate);
            }
        }
    }

    Shortcut {
        sequences: ["Esc", "Alt+Left"]
        enabled: stackView.depth > 1
        onActivated: window.goBack()
    }

    // The transient messages of the whole window, at its bottom.
    Popup {
        id: snackbar
        objectName: "snackbar"
        property string text
        x: (window.width - width) / 2
        y: window.height - height - 24
        padding: 14
        closePolicy: Popup.NoAutoClose
        background: Rectangle {
            radius: 8
            color: Theme.dark ? "#E6E1D8" : "#2B2A27"
        }
        contentItem: Label {
            text: snackbar.text
            color: Theme.dark ? "#1F1A14" : "#FFFFFF"
            font.pixelSize: 16
        }
        Timer {
            id: snackbarTimer
            onTriggered: snackbar.close()
        }
        Connections {
            target: Messages
            function onRequested(text, milliseconds) {
                snackbar.text = text;
                snackbarTimer.interval = milliseconds;
                snackbar.open();
                snackbarTimer.restart();
            }
        }
    }

    StickyMessage {
        id: stickyMessage
        Connections {
            target: Messages
            function onStickyRequested(text, detail) {
                stickyMessage.show(text, detail);
            }
        }
    }

    Connections {
        target: app
        function onPersistFailed(message) {
            Messages.showSticky("تعذّر حفظ التغييرات على القرص. تبقى في هذه الجلسة، ويُعاد حفظها مع التغيير التالي.", message);
        }
        function onPreferencesSetAside(newPath) {
            Messages.showSticky("نُقل ملف الإعدادات الذي تعذّرت قراءته جانباً، وبدأ البرنامج بالإعدادات الافتراضية:", newPath);
        }
    }

    // Back from the page on top of the navigation stack.
    function goBack() {
        if (stackView.depth > 1)
            stackView.pop();
    }

    Component.onCompleted: app.bootstrap()
}
