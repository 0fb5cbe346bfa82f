pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Dialogs
import App

// An isnad tree drawn as narrator cards joined by arrows, in a viewport that pans and
// zooms. The canvas is laid out once per tree; moving it changes only its transform.
FocusScope {
    id: view

    required property var tree // IsnadTree
    signal narratorTapped(int narratorId)
    readonly property IsnadTreeViewState viewState: treeState
    readonly property Item canvas: canvas

    objectName: "isnadTreeView"
    activeFocusOnTab: true
    Accessible.role: Accessible.Graphic
    Accessible.name: "شجرة السند: " + TextTools.countAr(tree.chainCount, "chain") + "، "
                     + TextTools.countAr(tree.nodeCount, "narrator")

    IsnadTreeViewState {
        id: treeState
        tree: view.tree
        viewportWidth: viewport.width
        viewportHeight: viewport.height
        // The routes through the card under the pointer, else through the focused one.
        highlightedNode: view.hoveredNode !== "" ? view.hoveredNode : view.focusedNode
    }

    // The card under the pointer and the one with the keyboard focus, by node id.
    property string hoveredNode: ""
    property string focusedNode: ""
    property bool hoveringTappable: false
    property Item focusedCard: null

    // Takes the keyboard focus away from any card onto the tree itself, so the zoom and
    // pan keys act at once.
    function focusCanvas() {
        viewport.forceActiveFocus(Qt.MouseFocusReason);
    }

    // + and − zoom, 0 resets, the arrows pan.
    Keys.onPressed: event => {
        const step = 60;
        switch (event.key) {
        case Qt.Key_Plus: case Qt.Key_Equal: treeState.zoomBy(1.18); break;
        case Qt.Key_Minus: case Qt.Key_Underscore: treeState.zoomBy(0.85); break;
        case Qt.Key_0: treeState.resetZoom(); break;
        case Qt.Key_Left: treeState.panBy(step, 0); break;
        case Qt.Key_Right: treeState.panBy(-step, 0); break;
        case Qt.Key_Up: treeState.panBy(0, step); break;
        case Qt.Key_Down: treeState.panBy(0, -step); break;
        default: return;
        }
        event.accepted = true;
    }

    readonly property color viewportColor: Qt.tint(Theme.pageBackground, Qt.alpha(Theme.containerColor, 0.55))

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 2

            Flow {
                objectName: "treeLegend"
                spacing: 8
                Layout.fillWidth: true
                Repeater {
                    model: ["prophet", "sahabi", "thiqah", "saduq", "weak", "compiler"]
                    delegate: Row {
                        id: legendItem
                        required property string modelData
                        spacing: 4
                        height: 24
                        Rectangle {
                            width: 10
                            height: 10
                            radius: 5
                            color: SanadTools.tierColor(legendItem.modelData)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            text: SanadTools.tierLabel(legendItem.modelData)
                            font.pixelSize: 13
                            color: Theme.textColor
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            IconButton {
                objectName: "zoomOutButton"
                iconName: "zoom_out"
                tip: "تصغير"
                onClicked: treeState.zoomBy(0.85)
            }
            IconButton {
                objectName: "resetZoomButton"
                iconName: "center_focus_strong_outlined"
                tip: "إعادة ضبط العرض"
                onClicked: treeState.resetZoom()
            }
            IconButton {
                objectName: "zoomInButton"
                iconName: "zoom_in"
                tip: "تكبير"
                onClicked: treeState.zoomBy(1.18)
            }
            IconButton {
                objectName: "saveTreeButton"
                iconName: "image"
                tip: "حفظ الشجرة كصورة"
                onClicked: saveDialog.open()
            }
        }
        Rectangle {
            color: Theme.borderColor
            implicitHeight: 1
            Layout.fillWidth: true
        }

        Item {
            id: viewport
            objectName: "treeViewport"
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Holds the keyboard focus after a click on the tree; the keys reach the view.
            Accessible.role: Accessible.Graphic
            Accessible.name: view.Accessible.name

            Rectangle {
                anchors.fill: parent
                color: view.viewportColor
            }

            // The canvas is never mirrored: its x runs from the physical left.
            Item {
                id: canvas
                objectName: "isnadCanvas"
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                x: treeState.panX
                y: treeState.panY
                width: treeState.canvasWidth
                height: treeState.canvasHeight
                scale: treeState.scale
                transformOrigin: Item.TopLeft

                Rectangle {
                    anchors.fill: parent
                    color: view.viewportColor
                }
                IsnadLinkLayer {
                    id: linkLayer
                    objectName: "linkLayer"
                    anchors.fill: parent
                    view: treeState
                    color: Theme.dark ? Qt.lighter(Theme.borderColor, 1.6) : Qt.darker(Theme.borderColor, 1.35)
                    strongColor: Theme.primaryColor
                    cardColor: Theme.surfaceColor
                    labelFont: Qt.font({ family: Theme.fontFamily, pixelSize: 12 })
                    hoveredNode: view.hoveredNode
                }
                // The link labels' texts; their boxes are drawn with the links.
                Repeater {
                    model: treeState.labels
                    delegate: Text {
                        required property var modelData
                        x: modelData.x - implicitWidth / 2
                        y: modelData.y - implicitHeight / 2
                        text: modelData.text
                        textFormat: Text.PlainText
                        font: linkLayer.labelFont
                        color: Qt.alpha(Theme.textColor, 0.8)
                    }
                }
                // The cards in view come with the first frame, the others a batch per
                // frame after it.
                Repeater {
                    model: treeState.cardModel
                    delegate: IsnadTreeCard {
                        id: treeCard
                        onActivated: view.narratorTapped(treeCard.narratorId)
                        onActiveFocusChanged: {
                            if (activeFocus) {
                                view.focusedCard = treeCard;
                                view.focusedNode = treeCard.nodeId;
                                treeState.ensureVisible(x, y, width, height);
                            } else if (view.focusedCard === treeCard) {
                                view.focusedCard = null;
                                view.focusedNode = "";
                            }
                        }
                    }
                }
                // One focus ring, around whichever card has the keyboard focus.
                Rectangle {
                    objectName: "treeCardFocusRing"
                    visible: view.focusedCard !== null
                    x: (view.focusedCard ? view.focusedCard.x : 0) - 4
                    y: (view.focusedCard ? view.focusedCard.y : 0) - 4
                    width: 178 + 8
                    height: 74 + 8
                    radius: 15
                    color: "transparent"
                    border.color: Theme.primaryColor
                    border.width: 2
                }

                HoverHandler {
                    cursorShape: view.hoveringTappable ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onPointChanged: {
                        const p = point.position;
                        view.hoveredNode = hovered ? treeState.nodeAt(p.x, p.y) : "";
                        view.hoveringTappable = hovered && treeState.narratorAt(p.x, p.y) !== undefined;
                    }
                    onHoveredChanged: if (!hovered) {
                        view.hoveredNode = "";
                        view.hoveringTappable = false;
                    }
                }
            }

            // A tap on a card that opens a page opens it; anywhere else on the tree, the
            // tree takes the keyboard focus.
            TapHandler {
                onTapped: eventPoint => {
                    const p = canvas.mapFromItem(viewport, eventPoint.position);
                    const narrator = treeState.narratorAt(p.x, p.y);
                    if (narrator !== undefined)
                        view.narratorTapped(narrator);
                    else
                        view.focusCanvas();
                }
            }
            DragHandler {
                id: drag
                target: null
                property vector2d last: Qt.vector2d(0, 0)
                onActiveChanged: {
                    last = Qt.vector2d(0, 0);
                    if (active)
                        view.focusCanvas();
                }
                onActiveTranslationChanged: {
                    treeState.panBy(activeTranslation.x - last.x, activeTranslation.y - last.y);
                    last = activeTranslation;
                }
            }
            // The mouse wheel zooms about the pointer; two fingers on a touchpad pan.
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse
                onWheel: event => treeState.zoomAt(Math.pow(1.0015, event.angleDelta.y),
                                                    event.x, event.y)
            }
            WheelHandler {
                acceptedDevices: PointerDevice.TouchPad
                onWheel: event => treeState.panBy(event.pixelDelta.x, event.pixelDelta.y)
            }
            PinchHandler {
                target: null
                property real last: 1
                onActiveChanged: last = 1
                onActiveScaleChanged: {
                    treeState.zoomAt(activeScale / last, centroid.position.x, centroid.position.y);
                    last = activeScale;
                }
            }
        }
    }

    Connections {
        target: view.Window.window
        enabled: !treeState.cardModel.complete
        function onFrameSwapped() { treeState.cardModel.showMore(12); }
    }

    FileDialog {
        id: saveDialog
        objectName: "saveTreeDialog"
        title: "حفظ الشجرة كصورة"
        fileMode: FileDialog.SaveFile
        nameFilters: ["صورة PNG (*.png)"]
        defaultSuffix: "png"
        onAccepted: view.saveImage(selectedFile)
    }

    // The whole canvas at its own size, whatever part of it the viewport shows.
    function saveImage(file) {
        treeState.cardModel.showAll();
        // The links beyond the viewport are drawn for the grab too.
        linkLayer.wholeCanvas = true;
        const grabbing = canvas.grabToImage(result => {
            linkLayer.wholeCanvas = false;
            const saved = SanadTools.savePng(result.image, file);
            Messages.show(saved ? "حُفظت الشجرة صورةً" : "تعذّر حفظ الصورة", 3000);
        }, Qt.size(canvas.width, canvas.height));
        if (!grabbing) {
            linkLayer.wholeCanvas = false;
            Messages.show("تعذّر حفظ الصورة", 3000);
        }
    }
}
