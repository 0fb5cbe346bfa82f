import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// Loaders cannot build bound components in this Qt, so this file stays unbound and reads
// its ids from delegates the unbound way.
// qmllint disable unqualified

// The isnad tree of one hadith on a page of its own.
Page {
    id: page

    required property OrnathDatabase database
    required property AppSettings settings
    required property var hadith // HadithRecord
    required property StackView stack

    objectName: "isnadTreeScreen"
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: screenState.title
        showBack: true
        onBack: page.stack.pop()
    }

    IsnadTreeScreenState {
        id: screenState
        database: page.database
        hadith: page.hadith
        onFailed: message => Messages.show(message, 4000)
    }

    function openNarrator(narratorId) {
        const narrator = screenState.narratorById(narratorId);
        if (narrator)
            stack.push(Qt.resolvedUrl("NarratorDetailScreen.qml"), {
                database: database, settings: settings, narrator: narrator, stack: stack });
    }

    Label {
        objectName: "noTreeText"
        visible: screenState.tree === undefined
        anchors.fill: parent
        padding: 24
        text: "لا تتوفر شجرة إسناد مهيكلة لهذا الحديث."
        font.pixelSize: 18
        color: Theme.textColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    ColumnLayout {
        visible: screenState.tree !== undefined
        anchors.fill: parent
        spacing: 0

        Rectangle {
            color: Theme.containerColor
            Layout.fillWidth: true
            implicitHeight: hint.implicitHeight + 16
            Label {
                id: hint
                objectName: "treeHint"
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                text: screenState.hintText
                font.pixelSize: 14
                color: Theme.textColor
                wrapMode: Text.Wrap
            }
        }
        Loader {
            active: screenState.tree !== undefined
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: treeView
        }
    }

    Component {
        id: treeView
        IsnadTreeView {
            tree: screenState.tree
            focus: true
            onNarratorTapped: narratorId => page.openNarrator(narratorId)
        }
    }
}
