import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The app bar of a page: an optional back arrow, the title at the start, actions at the end.
ToolBar {
    id: bar

    property string title
    property bool showBack: false
    default property alias actions: actionRow.data
    signal back()

    // One height on every page, whatever the actions hold.
    implicitHeight: 56

    background: Rectangle {
        color: Theme.surfaceColor
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.borderColor
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        IconButton {
            visible: bar.showBack
            objectName: "backButton"
            iconName: "arrow_forward" // the back arrow points right in a right-to-left layout
            tip: "رجوع"
            onClicked: bar.back()
        }
        Label {
            objectName: "appBarTitle"
            text: bar.title
            Accessible.role: Accessible.Heading
            color: Theme.textColor
            font.family: Theme.fontFamily
            font.pixelSize: Theme.appBarTitleSize
            font.bold: true
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.leftMargin: bar.showBack ? 4 : 12
        }
        RowLayout {
            id: actionRow
            spacing: 2
        }
    }
}
