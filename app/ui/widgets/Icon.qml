import QtQuick

// One glyph of the Material icon font, by its ligature name. The packaged font has
// the filled set only, so an "_outlined" name draws its filled glyph.
Text {
    property string name
    property real size: 24

    text: name.endsWith("_outlined") ? name.slice(0, -9) : name
    font.family: "Material Icons"
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
