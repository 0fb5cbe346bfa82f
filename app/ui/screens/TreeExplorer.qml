import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// Loaders cannot build bound components in this Qt, so this file stays unbound and reads
// its ids from delegates the unbound way.
// qmllint disable unqualified

// The tree explorer of the sanad section: a hadith of a Sahih by its number, and its
// isnad tree.
Item {
    id: explorer

    required property SanadScreenState sanadState
    signal hadithChosen(var hadith)
    signal narratorChosen(var narrator)

    objectName: "treeExplorer"
    readonly property bool hasHadith: sanadState.loadedHadith !== undefined
    readonly property bool hasTree: sanadState.loadedTree !== undefined

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Flow {
            spacing: 10
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(960, explorer.width - 32)

            ComboBox {
                id: collectionBox
                objectName: "collectionBox"
                model: explorer.sanadState.treeCollections
                textRole: "text"
                valueRole: "value"
                currentIndex: explorer.sanadState.collectionIndex
                implicitWidth: 180
                font.pixelSize: 16
                Accessible.name: "المجموعة"
                onActivated: explorer.sanadState.selectCollection(collectionBox.currentValue)
            }
            TextField {
                id: numberField
                objectName: "numberField"
                width: 150
                height: 48
                text: explorer.sanadState.hadithNumberText
                font.pixelSize: 16
                horizontalAlignment: TextInput.AlignRight
                inputMethodHints: Qt.ImhDigitsOnly
                Accessible.name: "رقم الحديث"
                color: Theme.textColor
                topPadding: 14
                background: Rectangle {
                    radius: 10
                    color: Theme.surfaceColor
                    border.color: numberField.activeFocus ? Theme.primaryColor : Theme.borderColor
                    border.width: numberField.activeFocus ? 1.8 : 1
                    // The label sits on the field's border, as on an outlined field.
                    Label {
                        x: parent.width - width - 10
                        y: -height / 2
                        LayoutMirroring.enabled: false
                        text: "رقم الحديث"
                        font.pixelSize: 12
                        leftPadding: 4
                        rightPadding: 4
                        color: numberField.activeFocus ? Theme.primaryColor : Theme.dimTextColor
                        background: Rectangle { color: Theme.pageBackground }
                    }
                }
                onTextEdited: explorer.sanadState.hadithNumberText = text
                onAccepted: explorer.sanadState._loadTree()
            }
            ActionButton {
                objectName: "showTreeButton"
                filled: true
                iconName: "account_tree_outlined"
                text: "عرض الشجرة"
                activeFocusOnTab: true
                onClicked: explorer.sanadState._loadTree()
            }
            ActionButton {
                objectName: "hadithTextButton"
                visible: explorer.hasHadith
                iconName: "article_outlined"
                text: "نص الحديث"
                activeFocusOnTab: true
                onClicked: explorer.hadithChosen(explorer.sanadState.loadedHadith)
            }
            Chip {
                objectName: "quickBukhari"
                text: "البخاري #1"
                activeFocusOnTab: true
                onClicked: explorer.sanadState.showHadith(Collection.Bukhari, "1")
            }
            Chip {
                objectName: "quickMuslim"
                text: "مسلم #1"
                activeFocusOnTab: true
                onClicked: explorer.sanadState.showHadith(Collection.Muslim, "1")
            }
        }

        Rectangle {
            visible: explorer.hasHadith
            color: Theme.containerColor
            Layout.fillWidth: true
            implicitHeight: 40
            Label {
                objectName: "treeBand"
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                text: explorer.sanadState.bandText
                elide: Text.ElideRight
                font.pixelSize: 15
                color: Theme.textColor
                horizontalAlignment: Text.AlignLeft
            }
        }

        Label {
            objectName: "noTreeMessage"
            visible: !explorer.hasTree
            text: "أدخل رقم حديث صحيح من البخاري أو مسلم لعرض شجرته."
            color: Theme.dimTextColor
            font.pixelSize: 17
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Loader {
            active: explorer.hasTree
            visible: explorer.hasTree
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: treeView
        }
    }

    Component {
        id: treeView
        IsnadTreeView {
            tree: explorer.sanadState.loadedTree
            onNarratorTapped: narratorId => {
                const narrator = explorer.sanadState.narratorById(narratorId);
                if (narrator)
                    explorer.narratorChosen(narrator);
            }
        }
    }
}
