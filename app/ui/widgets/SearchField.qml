pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import App

// A one-line right-to-left text field: its icon at the right edge, typed text and
// hint starting right beside it, an optional clear button at the left end. Laid out
// in screen coordinates (no mirroring), so the text always starts next to the icon.
T.TextField {
    id: field

    property string iconName: "search"
    // Shows the clear button while this is true (callers decide what "has text" means).
    property bool clearable: false
    property string clearTip: "مسح"
    property string clearButtonName: "clearButton"
    signal cleared()

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    implicitWidth: 200
    implicitHeight: Math.max(contentHeight, hint.implicitHeight) + topPadding + bottomPadding
    font.family: Theme.fontFamily
    font.pixelSize: 17
    rightPadding: 16 + (iconName !== "" ? 32 : 0)
    leftPadding: 16 + (clearable ? 36 : 0)
    topPadding: 12
    bottomPadding: 12
    horizontalAlignment: TextInput.AlignRight
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.textColor
    selectionColor: Theme.selectionColor
    selectedTextColor: Theme.selectedTextColor
    placeholderTextColor: Theme.dimTextColor
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    Accessible.searchEdit: true

    cursorDelegate: Rectangle {
        width: 2
        color: Theme.primaryColor
        visible: field.activeFocus && field.selectionStart === field.selectionEnd
    }

    background: Rectangle {
        radius: Theme.fieldRadius
        color: Theme.surfaceColor
        border.color: field.activeFocus ? Theme.primaryColor : Theme.borderColor
        border.width: field.activeFocus ? 1.8 : 1
    }

    Text {
        id: hint
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideLeft // the end of a right-to-left hint is at its left
        visible: field.length === 0 && field.preeditText === ""
        Accessible.ignored: true
    }
    Icon {
        visible: field.iconName !== ""
        name: field.iconName
        color: Theme.dimTextColor
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
    }
    IconButton {
        objectName: field.clearButtonName
        visible: field.clearable
        iconName: "close"
        tip: field.clearTip
        // Clearing keeps the cursor in the field.
        focusPolicy: Qt.NoFocus
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        onClicked: {
            field.clear();
            field.forceActiveFocus();
            field.cleared();
        }
    }
}
