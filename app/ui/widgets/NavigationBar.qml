pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The section list of a narrow window, along its bottom edge.
Rectangle {
    id: bar

    required property var sections
    required property int selected
    signal chosen(int index)

    implicitHeight: 68
    color: Theme.surfaceColor

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.borderColor
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: bar.sections
            delegate: AbstractButton {
                id: destination
                required property var modelData
                required property int index
                readonly property bool isSelected: index === bar.selected
                objectName: "barDestination" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: isSelected
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: bar.chosen(index)
                contentItem: ColumnLayout {
                    spacing: 2
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 56
                        height: 30
                        radius: 15
                        color: destination.isSelected ? Qt.alpha(Theme.primaryColor, 0.14) : "transparent"
                        FocusRing {
                            shown: destination.visualFocus
                            parentRadius: parent.radius
                        }
                        Icon {
                            anchors.centerIn: parent
                            name: destination.isSelected ? destination.modelData.selectedIcon
                                                         : destination.modelData.icon
                            color: destination.isSelected ? Theme.primaryColor : Theme.textColor
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: destination.modelData.label
                        font.pixelSize: 13
                        font.bold: destination.isSelected
                        color: destination.isSelected ? Theme.primaryColor : Theme.textColor
                    }
                }
            }
        }
    }
}
