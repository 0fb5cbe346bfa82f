import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// One book of a collection's index: its number, title and hadith count; opens on a
// click, Enter or Space.
Card {
    id: row

    required property var modelData // BookInfo
    signal opened()

    readonly property var first: modelData.firstHadithNumber
    readonly property var last: modelData.lastHadithNumber
    readonly property string countText: TextTools.countAr(modelData.hadithCount, "hadith")
        + (first !== undefined && first !== null && last !== undefined && last !== null
           ? " (" + first + " – " + last + ")" : "")

    implicitHeight: bookRow.implicitHeight + 24
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: modelData.bookNumber + ". " + modelData.titleAr + "، " + countText
    Accessible.onPressAction: opened()
    Keys.onReturnPressed: opened()
    Keys.onEnterPressed: opened()
    Keys.onSpacePressed: opened()

    TapHandler {
        onTapped: row.opened()
    }
    FocusRing {
        shown: row.activeFocus
        parentRadius: row.radius
    }

    RowLayout {
        id: bookRow
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            width: 40
            height: 40
            radius: 20
            color: Qt.alpha(Theme.primaryColor, 0.12)
            Label {
                anchors.centerIn: parent
                text: row.modelData.bookNumber
                font.bold: true
                color: Theme.primaryColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: row.modelData.titleAr
                font.pointSize: 18.5 * 0.75 // 18.5 pixels: pixel sizes are whole numbers
                font.bold: true
                color: Theme.textColor
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                text: row.countText
                color: Theme.dimTextColor
                font.pixelSize: 14
            }
        }
        Icon {
            name: "chevron_left" // the forward chevron of a right-to-left list
            color: Theme.dimTextColor
        }
    }
}
