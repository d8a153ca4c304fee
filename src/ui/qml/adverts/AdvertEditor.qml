import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The advertisement editor: the selected advertisement large with its stock numbers, the field
// and the picker for a stock number, and every advertisement in a grid, two to a row.
Sheet {
    id: root
    objectName: "AdvertEditor"
    visible: SolkMain.panelSetAdv.shown
    title: AdvDSMgr.m_TxtTitle.text
    closeControl: AdvDSMgr.BtnExit

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium

        Rectangle {
            Layout.fillWidth: true
            // The advertisement's own shape, 1080 by 384.
            Layout.preferredHeight: Math.min(root.width * 384 / 1080, root.height / 5)
            color: Theme.card
            border.color: Theme.divider
            radius: Theme.radius.medium
            ControlImage {
                anchors.fill: parent
                anchors.margins: Theme.spacing.small
                picture: AdvDSMgr.AdvImage
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            LabeledField {
                Layout.fillWidth: true
                field: AdvDSMgr.StockNo
                caption: AdvDSMgr.m_TxtStockNo
            }
            ControlButton { control: AdvDSMgr.BtnSearchStock; Layout.alignment: Qt.AlignBottom }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { control: AdvDSMgr.BtnAdd; highlighted: true; Layout.fillWidth: true }
            ControlButton { control: AdvDSMgr.BtnSub; Layout.fillWidth: true }
        }

        Text {
            text: AdvDSMgr.m_TxtGroupTitle.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
        }
        ListView {
            objectName: "advertGroup"
            Layout.fillWidth: true
            // Three numbers at a time.
            Layout.preferredHeight: Theme.size.touch * 0.75 * 3
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: AdvDSMgr.group
            delegate: Rectangle {
                id: groupRow
                required property var row
                required property int index
                objectName: "advertGroupRow" + index
                width: ListView.view.width
                height: Theme.size.touch * 0.75
                color: index % 2 ? Theme.page : Theme.card
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing.medium
                    verticalAlignment: Text.AlignVCenter
                    text: (groupRow.row.cells && groupRow.row.cells[0].number) ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideRight
                }
                TapHandler {
                    onPressedChanged: if (pressed) AdvDSMgr.group.activate(groupRow.index, "press")
                    onTapped: AdvDSMgr.group.activate(groupRow.index, "tap:0:" + tapCount)
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: Theme.size.line; color: Theme.divider }

        ListView {
            id: grid
            objectName: "advertEditorGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: AdvDSMgr.grid
            readonly property real cellWidth: width / 2

            delegate: Row {
                id: line
                required property var row
                required property int index
                objectName: "advertEditorLine" + index
                width: ListView.view.width

                Repeater {
                    model: line.row.cells ?? []
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        width: grid.cellWidth
                        height: grid.cellWidth * 384 / 1080 + Theme.spacing.small * 2

                        Rectangle {
                            objectName: "advertEditorCell" + (line.index * 2 + cell.index)
                            visible: cell.modelData.shown
                            anchors.fill: parent
                            anchors.margins: Theme.spacing.small
                            radius: Theme.radius.medium
                            color: Theme.card
                            border.color: Theme.divider
                            Image {
                                anchors.fill: parent
                                anchors.margins: Theme.spacing.small
                                asynchronous: true
                                fillMode: Image.PreserveAspectFit
                                source: cell.modelData.source ?? ""
                                sourceSize.width: Math.max(1, width)
                                sourceSize.height: Math.max(1, height)
                            }
                            TapHandler {
                                onPressedChanged: if (pressed) AdvDSMgr.grid.activate(line.index, "press")
                                onTapped: AdvDSMgr.grid.activate(line.index, "tap:" + cell.index + ":" + tapCount)
                            }
                        }
                    }
                }
            }
        }
    }

    actions: [
        ControlButton { control: AdvDSMgr.BtnReadFile; Layout.fillWidth: true },
        ControlButton { control: AdvDSMgr.BtnCamera; Layout.fillWidth: true },
        ControlButton { control: AdvDSMgr.BtnDelete; Layout.fillWidth: true }
    ]

    Text {
        anchors.centerIn: parent
        visible: AdvDSMgr.TxtLoading.shown
        text: AdvDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }
}
