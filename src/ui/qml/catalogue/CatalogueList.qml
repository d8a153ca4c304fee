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
                height: Theme.size.touch + Theme.spacing.xlarge
                color: Theme.page
                // Long captions (Russian, German) share the width and wrap rather than
                // pushing the row past the screen.
                RowLayout {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing.medium)
                    spacing: Theme.spacing.medium
                    ControlButton {
                        control: SolkMain.btnTypeSearch
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        Layout.minimumWidth: Math.min(implicitWidth, Theme.size.button)
                    }
                    ControlButton {
                        control: SolkMain.btnBandSearch
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        Layout.minimumWidth: Math.min(implicitWidth, Theme.size.button)
                    }
                    ControlButton {
                        control: SolkMain.btnAllSearch
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        Layout.minimumWidth: Math.min(implicitWidth, Theme.size.button)
                    }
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
                height: cells.implicitHeight + Theme.spacing.medium
                Row {
                    id: cells
                    x: Theme.spacing.medium
                    y: Theme.spacing.small
                    spacing: Theme.spacing.medium
                    Repeater {
                        model: gridRow.row.cells
                        delegate: StockCell {
                            required property var modelData
                            cell: modelData
                            layout: list.controller
                            width: (gridRow.width - 2 * cells.x - (list.controller.perRow - 1) * cells.spacing)
                                   / list.controller.perRow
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
