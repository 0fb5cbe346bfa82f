pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// What the search section shows before anything is typed.
Flickable {
    id: intro

    signal exampleChosen(string text)

    contentHeight: card.implicitHeight + 16
    clip: true

    Rectangle {
        id: card
        width: intro.width
        implicitHeight: column.implicitHeight + 40
        radius: Theme.cardRadius
        color: Theme.surfaceColor
        border.color: Theme.borderColor

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 20
            spacing: 12

            Label {
                text: "بحث فوري في دواوين السنة"
                font.pixelSize: 24
                font.bold: true
                color: Theme.textColor
                Layout.fillWidth: true
                wrapMode: Text.Wrap
            }
            Label {
                text: "اكتب بضع كلمات من الحديث كما تنطقها بدون تشكيل، وسيبحث التطبيق في صحيح البخاري وصحيح مسلم ورياض الصالحين معاً في أجزاء من الثانية."
                color: Theme.dimTextColor
                font.pixelSize: 17
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                text: "أمثلة سريعة للتجربة:"
                font.bold: true
                font.pixelSize: 17
                color: Theme.textColor
            }
            Flow {
                spacing: 8
                Layout.fillWidth: true
                Repeater {
                    model: ["إنما الأعمال بالنيات", "لا يؤمن أحدكم", "المسلم من سلم",
                            "الحياء من الإيمان", "من حسن إسلام المرء"]
                    delegate: Chip {
                        required property string modelData
                        objectName: "example_" + modelData
                        text: modelData
                        iconName: "search"
                        onClicked: intro.exampleChosen(modelData)
                    }
                }
            }
        }
    }
}
