import QtQuick
import QtQuick.Controls
import App

// A section whose screen is not part of this build yet: only its title.
Item {
    property string title

    Label {
        anchors.centerIn: parent
        text: parent.title
        color: Theme.dimTextColor
        font.pixelSize: 22
    }
}
