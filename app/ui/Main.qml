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
        id: content
        anchors.fill: parent
        sourceComponent: app.ready ? shellComponent : startupComponent
    }

    Component {
        id: startupComponent
        StartupScreen {
            progressMessage: app.progressMessage
            errorText: app.errorText
            onRetry: app.bootstrap()
        }
    }

    Component {
        id: shellComponent
        HomeShell {
            database: app.database
            settings: app.settings
            catalog: app.catalog
        }
    }

    Component.onCompleted: app.bootstrap()
}
