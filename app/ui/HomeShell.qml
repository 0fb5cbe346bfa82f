pragma ComponentBehavior: Bound
import QtQuick
import App
import QtQuick.Controls
import QtQuick.Layouts

// The main window once start-up is done: an app bar and five sections.
Page {
    id: shell

    required property OrnathDatabase database
    required property AppSettings settings
    required property CatalogRepository catalog

    background: Rectangle { color: Theme.pageBackground }

    Label {
        anchors.centerIn: parent
        text: "البحث السريع في السنة"
        color: Theme.textColor
        font.pixelSize: 24
    }
}
