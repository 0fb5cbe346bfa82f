pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    width: 1120
    height: 760
    visible: true
    title: "Tessarin"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Label {
        anchors.centerIn: parent
        text: "جاري تهيئة التطبيق..."
    }
}
