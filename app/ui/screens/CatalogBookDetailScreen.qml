pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App

// One book of the guide: its titles and summary, its author, and every edition with
// its facts and the distributors that sell it.
Page {
    id: page

    required property var book // CatalogBook
    required property PlatformServices platform
    required property StackView stack

    objectName: "catalogBookPage"
    background: Rectangle { color: Theme.pageBackground }
    header: AppBar {
        title: page.book.titleAr
        showBack: true
        onBack: page.stack.pop()
    }

    UrlLauncher {
        id: launcher
        platform: page.platform
        onRefused: message => Messages.show(message, 4000)
    }

    component Card: Rectangle {
        default property alias content: cardColumn.data
        color: Theme.surfaceColor
        radius: Theme.cardRadius
        border.color: Theme.borderColor
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 36
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 18
            spacing: 8
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 40
        clip: true

        ColumnLayout {
            id: body
            y: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(780, page.width - 32)
            spacing: 14

            Card {
                Label {
                    text: page.book.titleAr
                    font.family: Theme.fontFamily
                    font.pixelSize: 23
                    font.bold: true
                    color: Theme.textColor
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Repeater {
                    model: page.book.titleLocalized
                    delegate: Label {
                        required property var modelData
                        text: modelData.code.toUpperCase() + ": " + modelData.title
                        font.pixelSize: 14
                        color: Theme.dimTextColor
                        LayoutMirroring.enabled: false
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
                Label {
                    visible: text !== ""
                    text: page.book.summaryAr
                    font.family: Theme.fontFamily
                    font.pixelSize: 18
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 18 * 1.8
                    color: Theme.textColor
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            Card {
                Label {
                    text: "ترجمة المؤلف: " + page.book.author.nameAr
                    font.pixelSize: 18
                    font.bold: true
                    color: Theme.primaryColor
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    visible: text !== ""
                    text: CatalogFormat.deathLine(page.book.author)
                    color: Qt.alpha(Theme.textColor, 0.75)
                    font.pixelSize: 15
                    Layout.fillWidth: true
                }
                Label {
                    visible: text !== ""
                    text: page.book.author.bioAr
                    font.family: Theme.fontFamily
                    font.pixelSize: 17
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 17 * 1.8
                    color: Theme.textColor
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            Label {
                text: "الطبعات والناشرون والموزعون"
                font.bold: true
                font.pixelSize: 18
                color: Theme.textColor
                Layout.topMargin: 4
                Layout.fillWidth: true
            }

            Repeater {
                model: page.book.editions
                delegate: Card {
                    id: editionCard
                    required property var modelData
                    objectName: "editionCard"
                    Label {
                        text: editionCard.modelData.publisher
                        font.pixelSize: 18
                        font.bold: true
                        color: Theme.textColor
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Label {
                        visible: text !== ""
                        text: editionCard.modelData.muhaqqiqOrTranslator
                        color: Theme.dimTextColor
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Flow {
                        spacing: 6
                        Layout.fillWidth: true
                        Pill { text: "المجلدات: " + editionCard.modelData.volumes }
                        Pill {
                            visible: editionCard.modelData.year !== undefined && editionCard.modelData.year !== null
                            text: "السنة: " + editionCard.modelData.year
                        }
                        Pill {
                            visible: editionCard.modelData.isbn !== undefined && editionCard.modelData.isbn !== null
                            text: "ISBN: " + editionCard.modelData.isbn
                        }
                        Pill {
                            objectName: "editionPrice"
                            visible: text !== "السعر التقديري: "
                            text: "السعر التقديري: " + CatalogFormat.editionPriceText(editionCard.modelData)
                        }
                    }
                    Flow {
                        visible: editionCard.modelData.distributors.length > 0
                        spacing: 8
                        Layout.topMargin: 4
                        Layout.fillWidth: true
                        Repeater {
                            model: editionCard.modelData.distributors
                            delegate: ActionButton {
                                required property var modelData
                                objectName: "distributorButton"
                                iconName: "open_in_new"
                                text: modelData.name + " (" + modelData.region + ")"
                                onClicked: launcher.openUrl(modelData.url)
                            }
                        }
                    }
                }
            }
        }
    }
}
