import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Solk

// One catalogue layout: a recycled list whose rows the layout's controller builds.
ListView {
    id: list
    required property CatalogueLayout controller
    // Layout units of the row designs: 1080 across the screen.
    readonly property real unit: width / 1080

    visible: controller.panel.shown
    clip: true
    model: controller.mLoopListView
    boundsBehavior: Flickable.DragOverBounds
    cacheBuffer: 600

    function pullPastEnd() {
        return (contentY + height - (originY + contentHeight)) / unit
    }
    onDraggingChanged: dragging ? model.dragBegin() : model.dragEnd()
    onContentYChanged: if (dragging) model.dragging(pullPastEnd())

    Connections {
        target: list.controller.mLoopListView
        function onScrollRequested(index) { list.positionViewAtIndex(index, ListView.Beginning) }
    }

    delegate: DelegateChooser {
        role: "design"

        DelegateChoice {
            roleValue: "header"
            delegate: Rectangle {
                width: ListView.view.width
                height: Theme.touch + 16
                color: Theme.page
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    ControlButton { objectName: "btnTypeSearch"; control: SolkMain.btnTypeSearch }
                    ControlButton { objectName: "btnBandSearch"; control: SolkMain.btnBandSearch }
                    ControlButton { objectName: "btnAllSearch"; control: SolkMain.btnAllSearch }
                }
            }
        }

        DelegateChoice {
            roleValue: "linepic"
            delegate: StockLineRow {
                width: ListView.view.width
                layout: list.controller
                picture: true
            }
        }

        DelegateChoice {
            roleValue: "line"
            delegate: StockLineRow {
                width: ListView.view.width
                layout: list.controller
                picture: false
            }
        }

        DelegateChoice {
            roleValue: "grid"
            delegate: Item {
                id: gridRow
                required property var row
                width: ListView.view.width
                height: cells.implicitHeight + 8
                Row {
                    id: cells
                    x: 8
                    y: 4
                    spacing: 8
                    Repeater {
                        model: gridRow.row.cells
                        delegate: StockCell {
                            required property var modelData
                            cell: modelData
                            layout: list.controller
                            width: (gridRow.width - 16 - (list.controller.perRow - 1) * 8) / list.controller.perRow
                            compact: list.controller.perRow > 2
                        }
                    }
                }
            }
        }

        DelegateChoice {
            roleValue: "detail"
            delegate: StockDetailRow {
                width: ListView.view.width
                layout: list.controller
            }
        }

        DelegateChoice {
            roleValue: "tip"
            delegate: LoadMoreTip {
                width: ListView.view.width
                unit: list.unit
            }
        }
    }
}
