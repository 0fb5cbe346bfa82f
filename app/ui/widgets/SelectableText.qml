pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import App

// Read-only text the reader can select, with a context menu: Copy, Select all, then
// any `extraActions` a page adds (they may read `selectedText`).
TextEdit {
    id: selectable

    property list<Action> extraActions
    // What screen readers announce; the plain text by default.
    property string accessibleText

    readOnly: true
    selectByMouse: true
    persistentSelection: true
    wrapMode: TextEdit.Wrap
    font.family: Theme.fontFamily
    color: Theme.textColor
    selectionColor: Theme.selectionColor
    selectedTextColor: Theme.selectedTextColor
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleText !== "" ? accessibleText : getText(0, length)

    Component.onCompleted: TextTools.releaseShortcuts(selectable)

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint, button) => menu.popup()
    }
    Keys.onMenuPressed: menu.popup()

    Menu {
        id: menu
        objectName: "textMenu"
        MenuItem {
            objectName: "copyTextItem"
            text: "نسخ"
            enabled: selectable.selectedText !== ""
            onTriggered: selectable.copy()
        }
        MenuItem {
            objectName: "selectAllItem"
            text: "تحديد الكل"
            onTriggered: selectable.selectAll()
        }
        Instantiator {
            model: selectable.extraActions
            delegate: MenuItem {
                required property Action modelData
                action: modelData
            }
            onObjectAdded: (index, object) => menu.insertItem(2 + index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
