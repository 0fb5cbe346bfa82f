pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The sanad section: the narrator table and the tree explorer, side by side in one
// state so that switching keeps both.
Item {
    id: screen

    required property OrnathDatabase database
    required property AppSettings settings
    required property StackView stack
    readonly property SanadScreenState sanadState: screenState

    objectName: "sanadScreen"

    SanadScreenState {
        id: screenState
        database: screen.database
        onFailed: message => Messages.show(message, 4000)
    }

    function openNarrator(narrator) {
        stack.push(Qt.resolvedUrl("NarratorDetailScreen.qml"), {
            database: database, settings: settings, narrator: narrator, stack: stack });
    }
    function openHadith(hadith) {
        stack.push(Qt.resolvedUrl("HadithDetailScreen.qml"), {
            database: database, settings: settings, hadith: hadith, stack: stack });
    }

    component Segment: AbstractButton {
        id: segment
        property string iconName
        activeFocusOnTab: true
        Accessible.role: Accessible.PageTab
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: 40
        leftPadding: 18
        rightPadding: 18
        background: Rectangle {
            color: segment.checked ? Qt.alpha(Theme.primaryColor, 0.16)
                                   : segment.hovered ? Qt.alpha(Theme.textColor, 0.05) : "transparent"
            border.color: segment.activeFocus ? Theme.primaryColor : "transparent"
            border.width: 2
            radius: 20
        }
        contentItem: RowLayout {
            spacing: 6
            Icon {
                name: segment.checked ? "check" : segment.iconName
                size: 18
                color: Theme.primaryColor
            }
            Label {
                text: segment.text
                font.pixelSize: 15
                font.bold: segment.checked
                color: Theme.textColor
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 14
        spacing: 12

        Rectangle {
            objectName: "modeSwitch"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: segments.implicitWidth + 4
            implicitHeight: segments.implicitHeight + 4
            radius: height / 2
            color: Theme.surfaceColor
            border.color: Theme.borderColor
            Row {
                id: segments
                anchors.centerIn: parent
                Segment {
                    objectName: "tableMode"
                    checked: screenState.mode === 0
                    onClicked: screenState.mode = 0
                    iconName: "table_chart_outlined"
                    text: "جدول الرواة"
                }
                Segment {
                    objectName: "treeMode"
                    checked: screenState.mode === 1
                    onClicked: screenState.mode = 1
                    iconName: "account_tree_outlined"
                    text: "شجرة السند"
                }
            }
        }

        StackLayout {
            currentIndex: screenState.mode
            Layout.fillWidth: true
            Layout.fillHeight: true

            NarratorTable {
                sanadState: screenState
                onNarratorChosen: narrator => screen.openNarrator(narrator)
            }
            TreeExplorer {
                sanadState: screenState
                onHadithChosen: hadith => screen.openHadith(hadith)
                onNarratorChosen: narrator => screen.openNarrator(narrator)
            }
        }
    }
}
