import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The brand editor: the selected brand picture large with its brand names, the field and the
// picker for a brand name, and every brand picture in a grid, three to a row.
Sheet {
    id: root
    objectName: "BrandEditor"
    visible: SolkMain.panelSetBand.shown
    title: BandDSMgr.m_TxtTitle.text
    closeControl: BandDSMgr.BtnQuit

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium

        Rectangle {
            id: large
            Layout.fillWidth: true
            // The brand picture's own shape, 430 by 160.
            Layout.preferredHeight: Math.min(root.width * 160 / 430, root.height / 6)
            color: Theme.card
            border.color: Theme.divider
            radius: Theme.radius.medium
            ControlImage {
                anchors.fill: parent
                anchors.margins: Theme.spacing.small
                picture: BandDSMgr.BandImage
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            LabeledField {
                Layout.fillWidth: true
                field: BandDSMgr.BandName
                caption: BandDSMgr.m_TxtBandName
            }
            ControlButton { control: BandDSMgr.BtnSearchBand; Layout.alignment: Qt.AlignBottom }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { control: BandDSMgr.BtnAdd; highlighted: true; Layout.fillWidth: true }
            ControlButton { control: BandDSMgr.BtnSub; Layout.fillWidth: true }
        }

        Text {
            text: BandDSMgr.m_TxtGroupTitle.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
        }
        ListView {
            id: groupList
            objectName: "brandGroup"
            Layout.fillWidth: true
            // Two names at a time.
            Layout.preferredHeight: Theme.size.touch * 0.75 * 2
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: BandDSMgr.group
            delegate: Rectangle {
                id: groupRow
                required property var row
                required property int index
                objectName: "brandGroupRow" + index
                width: ListView.view.width
                height: Theme.size.touch * 0.75
                color: index % 2 ? Theme.page : Theme.card
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing.medium
                    verticalAlignment: Text.AlignVCenter
                    text: (groupRow.row.cells && groupRow.row.cells[0].band) ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideRight
                }
                TapHandler {
                    onPressedChanged: if (pressed) BandDSMgr.group.activate(groupRow.index, "press")
                    onTapped: BandDSMgr.group.activate(groupRow.index, "tap:0:" + tapCount)
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: Theme.size.line; color: Theme.divider }

        ListView {
            id: grid
            objectName: "brandEditorGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: BandDSMgr.grid
            readonly property real cellWidth: width / 3

            delegate: Row {
                id: line
                required property var row
                required property int index
                objectName: "brandEditorLine" + index
                width: ListView.view.width

                Repeater {
                    model: line.row.cells ?? []
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        width: grid.cellWidth
                        height: grid.cellWidth * 160 / 430 + Theme.size.iconSmall

                        Rectangle {
                            objectName: "brandEditorCell" + (line.index * 3 + cell.index)
                            visible: cell.modelData.shown
                            anchors.fill: parent
                            anchors.margins: Theme.spacing.small
                            radius: Theme.radius.medium
                            color: Theme.card
                            border.color: Theme.divider
                            Image {
                                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: name.top }
                                anchors.margins: Theme.spacing.small
                                asynchronous: true
                                fillMode: Image.PreserveAspectFit
                                source: cell.modelData.source ?? ""
                                sourceSize.width: Math.max(1, width)
                                sourceSize.height: Math.max(1, height)
                            }
                            Text {
                                id: name
                                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                                anchors.margins: Theme.spacing.small
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.modelData.band ?? ""
                                color: Theme.text
                                font.pixelSize: Theme.font.small
                                elide: Text.ElideRight
                            }
                            TapHandler {
                                onPressedChanged: if (pressed) BandDSMgr.grid.activate(line.index, "press")
                                onTapped: BandDSMgr.grid.activate(line.index, "tap:" + cell.index + ":" + tapCount)
                            }
                        }
                    }
                }
            }
        }
    }

    actions: [
        ControlButton { control: BandDSMgr.BtnReadFile; Layout.fillWidth: true },
        ControlButton { control: BandDSMgr.BtnCamera; Layout.fillWidth: true },
        ControlButton { control: BandDSMgr.BtnDelete; Layout.fillWidth: true }
    ]

    Text {
        anchors.centerIn: parent
        visible: BandDSMgr.TxtLoading.shown
        text: BandDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }
}
