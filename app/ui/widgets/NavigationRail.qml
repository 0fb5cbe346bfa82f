pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The section list of a wide window: icons only, or icons with labels when extended.
Rectangle {
    id: rail

    required property var sections
    required property int selected
    property bool extended: false
    signal chosen(int index)

    implicitWidth: extended ? 200 : 80
    color: Theme.surfaceColor

    ColumnLayout {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 12
        anchors.margins: 8
        spacing: 6

        Repeater {
            model: rail.sections
            delegate: AbstractButton {
                id: destination
                required property var modelData
                required property int index
                readonly property bool isSelected: index === rail.selected
                objectName: "railDestination" + index
                Layout.fillWidth: true
                implicitHeight: rail.extended ? 48 : 56
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: rail.chosen(index)

                Tip {
                    text: destination.modelData.label
                    shown: !rail.extended && (destination.hovered || destination.visualFocus)
                }

                background: Rectangle {
                    radius: rail.extended ? 24 : 16
                    color: destination.isSelected ? Qt.alpha(Theme.primaryColor, 0.14)
                                                  : destination.hovered ? Qt.alpha(Theme.textColor, 0.05)
                                                                        : "transparent"
                    FocusRing {
                        shown: destination.visualFocus
                        parentRadius: parent.radius
                    }
                }
                contentItem: Item {
                    RowLayout {
                        anchors.centerIn: rail.extended ? undefined : parent
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: rail.extended ? parent.left : undefined
                        anchors.leftMargin: 16
                        spacing: 12
                        Icon {
                            name: destination.isSelected ? destination.modelData.selectedIcon
                                                         : destination.modelData.icon
                            color: destination.isSelected ? Theme.primaryColor : Theme.textColor
                        }
                        Label {
                            visible: rail.extended
                            text: destination.modelData.label
                            color: destination.isSelected ? Theme.primaryColor : Theme.textColor
                            font.pixelSize: 17
                            font.bold: destination.isSelected
                        }
                    }
                }
            }
        }
    }
}
