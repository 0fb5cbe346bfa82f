pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// The guide to printed books: filtered as the reader types, by category chips.
Item {
    id: screen

    required property CatalogRepository repository
    required property PlatformServices platform
    required property StackView stack

    property alias queryField: field
    readonly property CatalogScreenState guide: screenState

    function openBook(book) {
        stack.push(Qt.resolvedUrl("CatalogBookDetailScreen.qml"),
                   { book: book, platform: platform, stack: stack });
    }

    CatalogScreenState {
        id: screenState
        repository: screen.repository
        query: field.text
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(780, screen.width - 32)
        spacing: 10

        SearchField {
            id: field
            objectName: "catalogField"
            Layout.fillWidth: true
            placeholderText: "ابحث في دليل كتب السنة والتراجم (العنوان، المؤلف، الناشر)..."
            Accessible.name: "البحث في دليل الكتب"
            iconName: "library_books"
        }

        ChipRow {
            Layout.fillWidth: true
            Repeater {
                model: screenState.categoryChips
                delegate: Chip {
                    required property var modelData
                    objectName: "categoryChip_" + (modelData.key || "all")
                    text: modelData.label
                    checked: screenState.selectedCategory === modelData.key
                    onClicked: screenState.selectedCategory = modelData.key
                }
            }
        }

        ListView {
            objectName: "catalogList"
            model: screenState.books
            spacing: 12
            clip: true
            bottomMargin: 16
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: CatalogBookCard {
                width: ListView.view.width
                onOpenRequested: screen.openBook(book)
            }
        }
    }
}
