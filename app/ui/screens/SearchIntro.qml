pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App
import "Scrolling.js" as Scrolling

// What the search section shows before anything is typed.
Flickable {
    id: intro

    signal exampleChosen(string text)

    contentHeight: card.implicitHeight + 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Keys.onPressed: event => event.accepted = Scrolling.handleKey(intro, event)
    function scrollKey(event) {
        return visible && Scrolling.handleKey(intro, event);
    }

    Card {
        id: card
        raised: true
        y: 4
        width: Math.min(780, intro.width - 32)
        x: (intro.width - width) / 2
        implicitHeight: column.implicitHeight + 40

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
