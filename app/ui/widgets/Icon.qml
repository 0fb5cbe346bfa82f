import QtQuick

// One glyph of the Material icon fonts, by its ligature name; a name ending in
// "_outlined" takes the outlined set.
Text {
    property string name
    property real size: 24

    readonly property bool outlined: name.endsWith("_outlined")

    text: outlined ? name.slice(0, -9) : name
    font.family: outlined ? "Material Icons Outlined" : "Material Icons"
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
