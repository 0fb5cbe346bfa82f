import QtQuick
import App
import QtQuick.Controls
import QtQuick.Controls.Material

// The window and the root of the application: start-up, then the home shell.
ApplicationWindow {
    id: window

    required property PlatformServices platform

    width: 1120
    height: 760
    minimumWidth: 420
    minimumHeight: 480
    visible: true
    title: "Tessarin"
    locale: Qt.locale("ar")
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

    Loader {
        id: startup
        anchors.fill: parent
        active: !app.ready
        sourceComponent: StartupScreen {
            progressMessage: app.progressMessage
            errorText: app.errorText
            onRetry: app.bootstrap()
        }
    }

    // The navigation stack: the home shell at the bottom, every other page over it.
    StackView {
        id: stackView
        objectName: "navigation"
        anchors.fill: parent
        visible: app.ready

        Connections {
            target: app
            function onReadyChanged() {
                if (app.ready && stackView.depth === 0)
                    stackView.push(shellComponent, {}, StackView.Immediate);
            }
        }
    }

    Component {
        id: shellComponent
        HomeShell {
            database: app.database
            settings: app.settings
            catalog: app.catalog
            platform: window.platform
            stack: stackView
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
        property alias text: snackbarText.text
        x: (window.width - width) / 2
        y: window.height - height - 24
        padding: 14
        closePolicy: Popup.NoAutoClose
        background: Rectangle {
            radius: 8
            color: Theme.dark ? "#E6E1D8" : "#2B2A27"
        }
        contentItem: Label {
            id: snackbarText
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

    // Back from the page on top of the navigation stack.
    function goBack() {
        if (stackView.depth > 1)
            stackView.pop();
    }

    Component.onCompleted: app.bootstrap()
}
