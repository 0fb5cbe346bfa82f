pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The top of a narrator's page: the name card, teachers, students and the hadith filter.
ColumnLayout {
    id: head

    required property var narrator // NarratorRecord
    required property NarratorDetailState details
    signal narratorChosen(int narratorId)

    spacing: 14

    component SectionTitle: Label {
        font.pixelSize: 18
        font.bold: true
        color: Theme.textColor
        Layout.topMargin: 6
        Layout.fillWidth: true
    }
    component RelationChips: Flow {
        id: flow
        property var relations: []
        property string prefix
        signal chosen(int narratorId)
        spacing: 8
        Layout.fillWidth: true
        Repeater {
            model: flow.relations
            delegate: Chip {
                required property var modelData
                required property int index
                objectName: flow.prefix + index
                text: modelData.text
                iconName: "person_outline"
                activeFocusOnTab: true
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: flow.chosen(modelData.id)
            }
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight
        // The raised card's soft shadow.
        Rectangle {
            y: 3
            width: parent.width
            height: parent.height
            radius: Theme.cardRadius
            color: Qt.rgba(0, 0, 0, 0.07)
        }
        Rectangle {
            id: card
            width: parent.width
            implicitHeight: cardBody.implicitHeight + 36
            radius: Theme.cardRadius
            color: Theme.surfaceColor
            border.color: Theme.borderColor

            ColumnLayout {
                id: cardBody
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 12

                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Label {
                        objectName: "narratorFullName"
                        text: head.narrator.nameAr
                        font.family: Theme.fontFamily
                        font.pixelSize: 21
                        font.bold: true
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 21 * 1.5
                        wrapMode: Text.Wrap
                        color: Theme.textColor
                        Layout.fillWidth: true
                    }
                    Pill {
                        objectName: "gradePill"
                        text: SanadTools.tierLabel(head.narrator.gradeTier)
                        bold: true
                        fontSize: 14
                        textColor: Theme.readableOnSurface(SanadTools.tierColor(head.narrator.gradeTier))
                        fill: Qt.alpha(SanadTools.tierColor(head.narrator.gradeTier), 0.12)
                        Layout.alignment: Qt.AlignTop
                    }
                }
                Flow {
                    objectName: "bioFields"
                    spacing: 16
                    Layout.fillWidth: true
                    Repeater {
                        model: head.details.bioFields
                        delegate: Text {
                            required property var modelData
                            textFormat: Text.StyledText
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                            color: Theme.textColor
                            text: "<b><font color=\"" + Theme.primaryColor + "\">" + modelData.label
                                  + ": </font></b>" + modelData.valueHtml
                        }
                    }
                }
                Rectangle {
                    visible: head.details.aboutText !== ""
                    color: Theme.borderColor
                    implicitHeight: 1
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "aboutText"
                    visible: head.details.aboutText !== ""
                    text: head.details.aboutText
                    font.pixelSize: 16
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 16 * 1.7
                    wrapMode: Text.Wrap
                    color: Theme.textColor
                    Layout.fillWidth: true
                }
                Flow {
                    spacing: 8
                    Layout.fillWidth: true
                    Repeater {
                        model: head.details.countTexts
                        delegate: Pill {
                            required property string modelData
                            text: modelData
                            fontSize: 14
                            fill: Qt.tint(Theme.surfaceColor, Qt.alpha(Theme.primaryColor, 0.07))
                        }
                    }
                }
            }
        }
    }

    SectionTitle {
        visible: head.details.teachers.length > 0
        text: "الشيوخ (روى عنهم في الصحيحين)"
    }
    RelationChips {
        visible: head.details.teachers.length > 0
        relations: head.details.teachers
        prefix: "teacherChip"
        onChosen: narratorId => head.narratorChosen(narratorId)
    }
    SectionTitle {
        visible: head.details.students.length > 0
        text: "التلاميذ (رووا عنه في الصحيحين)"
    }
    RelationChips {
        visible: head.details.students.length > 0
        relations: head.details.students
        prefix: "studentChip"
        onChosen: narratorId => head.narratorChosen(narratorId)
    }

    SectionTitle {
        text: "الأحاديث التي رواها"
    }
    Flow {
        spacing: 8
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        Repeater {
            model: head.details.filterChips
            delegate: Chip {
                required property var modelData
                objectName: "hadithFilter" + modelData.collection
                text: modelData.label
                checked: modelData.selected
                activeFocusOnTab: true
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: head.details.selectFilter(modelData.collection)
            }
        }
    }
}
