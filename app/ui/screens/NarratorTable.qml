import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// List headers cannot be built from bound components in this Qt, so this file stays unbound and reads
// its ids from delegates the unbound way.
// qmllint disable unqualified

// The narrator table of the sanad section: search, tier chips and the table itself.
Item {
    id: table

    required property SanadScreenState sanadState
    signal narratorChosen(var narrator)

    objectName: "narratorTable"
    readonly property var columns: [
        { heading: "الراوي", width: 260 },
        { heading: "الطبقة", width: 150 },
        { heading: "الوفاة", width: 140 },
        { heading: "الرتبة", width: 110 },
        { heading: "الأحاديث", width: 90 }
    ]
    readonly property real rowWidth: 260 + 150 + 140 + 110 + 90 + 4 * 12 + 32

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(960, table.width - 32)
        spacing: 10

        SearchField {
            id: field
            objectName: "narratorField"
            Layout.fillWidth: true
            placeholderText: "ابحث عن راوٍ بالاسم أو الشهرة أو الكنية (مثل: أبو هريرة، الزهري، شعبة)..."
            Accessible.name: "البحث عن راوٍ"
            onTextEdited: table.sanadState.setSearchText(text)
            onAccepted: table.sanadState.submitSearch()
            iconName: "person_search"
            clearable: field.text !== ""
            clearButtonName: "narratorClearButton"
            onCleared: table.sanadState.clearSearch()
        }

        ChipRow {
            Layout.fillWidth: true
            Repeater {
                model: [{ label: "الكل", key: "" }, { label: "صحابي", key: "sahabi" },
                        { label: "ثقة", key: "thiqah" }, { label: "صدوق", key: "saduq" },
                        { label: "ضعيف", key: "weak" }]
                delegate: Chip {
                    required property var modelData
                    objectName: "tierChip_" + (modelData.key || "all")
                    text: modelData.label
                    checked: table.sanadState.tierFilter === modelData.key
                    activeFocusOnTab: true
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: table.sanadState.selectTier(modelData.key)
                }
            }
        }

        Label {
            objectName: "narratorHint"
            text: table.sanadState.hintText
            color: Theme.dimTextColor
            font.pixelSize: 14
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }

        Rectangle {
            color: Theme.surfaceColor
            radius: Theme.cardRadius
            border.color: Theme.borderColor
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 16

            ListView {
                id: list
                objectName: "narratorList"
                anchors.fill: parent
                anchors.margins: 1
                model: table.sanadState.narrators
                contentWidth: Math.max(width, table.rowWidth)
                flickableDirection: Flickable.AutoFlickIfNeeded
                boundsBehavior: Flickable.StopAtBounds
                headerPositioning: ListView.OverlayHeader
                clip: true
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}
                // Too narrow for every column: the table opens at its right edge, where
                // the narrator's name stands in right-to-left reading.
                function showFirstColumn() {
                    contentX = originX + Math.max(0, contentWidth - width);
                }
                onWidthChanged: showFirstColumn()
                onContentWidthChanged: showFirstColumn()

                header: Rectangle {
                    z: 2
                    width: list.contentWidth
                    height: 46
                    color: Qt.tint(Theme.surfaceColor, Qt.alpha(Theme.primaryColor, 0.08))
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 12
                        Repeater {
                            model: table.columns
                            delegate: Label {
                                required property var modelData
                                required property int index
                                width: modelData.width
                                height: parent.height
                                text: modelData.heading
                                font.bold: true
                                font.pixelSize: 15
                                color: Theme.textColor
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: index === 4 ? Text.AlignRight : Text.AlignLeft
                            }
                        }
                    }
                }

                delegate: NarratorRow {
                    width: list.contentWidth
                    onChosen: narrator => table.narratorChosen(narrator)
                }
            }
        }
    }
}
