import QtQuick
import QtQuick.Controls
import App

// One row of the narrator table; the whole row opens the narrator's page.
AbstractButton {
    id: row

    required property var narrator // NarratorRecord
    required property string displayName
    required property string tabaqaText
    required property string deathText
    required property string tierLabel
    required property color tierColor
    required property int hadithCount
    required property int index
    signal chosen(var narrator)

    objectName: "narratorRow" + index
    implicitHeight: 50
    activeFocusOnTab: true
    Accessible.role: Accessible.Row
    Accessible.name: displayName + "، " + tierLabel
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: chosen(narrator)

    background: Rectangle {
        color: row.hovered || row.activeFocus ? Qt.alpha(Theme.primaryColor, 0.06) : "transparent"
        border.color: row.activeFocus ? Theme.primaryColor : "transparent"
        border.width: 2
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.borderColor
        }
    }
    contentItem: Item {
        Row {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12
            Label {
                width: 260
                height: parent.height
                text: row.displayName
                font.bold: true
                font.pixelSize: 16
                elide: Text.ElideRight
                color: Theme.textColor
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                width: 150
                height: parent.height
                text: row.tabaqaText
                elide: Text.ElideRight
                color: Theme.textColor
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                width: 140
                height: parent.height
                text: row.deathText
                elide: Text.ElideRight
                color: Theme.textColor
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
            Item {
                width: 110
                height: parent.height
                Pill {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    text: row.tierLabel
                    bold: true
                    textColor: Theme.readableOnSurface(row.tierColor)
                    fill: Qt.alpha(row.tierColor, 0.12)
                }
            }
            Label {
                width: 90
                height: parent.height
                text: row.hadithCount
                color: Theme.textColor
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
