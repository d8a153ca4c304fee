import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The logo editor: the selected logo large with its picture name, and every logo of the vendor
// in a grid, five to a row.
Sheet {
    id: root
    objectName: "LogoEditor"
    visible: SolkMain.panelSetLogo.shown
    title: LogoDSMgr.m_TxtTitle.text
    closeControl: LogoDSMgr.BtnQuit

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            // A logo is square.
            Layout.preferredWidth: Math.min(root.width - 2 * Theme.spacing.medium, root.height / 4)
            Layout.preferredHeight: Layout.preferredWidth
            color: Theme.card
            border.color: Theme.divider
            radius: Theme.radius.medium
            ControlImage {
                objectName: "logoLarge"
                anchors.fill: parent
                anchors.margins: Theme.spacing.small
                picture: LogoDSMgr.LogoImage
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        Text {
            objectName: "logoName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: LogoDSMgr.LogoImageName.text
            color: Theme.text
            font.pixelSize: Theme.font.body
            elide: Text.ElideMiddle
        }

        ControlButton { control: LogoDSMgr.BtnSave; highlighted: true; Layout.fillWidth: true }

        Rectangle { Layout.fillWidth: true; implicitHeight: Theme.size.line; color: Theme.divider }

        ListView {
            id: grid
            objectName: "logoEditorGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: LogoDSMgr.grid
            readonly property real cellWidth: width / 5

            delegate: Row {
                id: line
                required property var row
                required property int index
                objectName: "logoEditorLine" + index
                width: ListView.view.width

                Repeater {
                    model: line.row.cells ?? []
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        width: grid.cellWidth
                        height: grid.cellWidth

                        Rectangle {
                            objectName: "logoEditorCell" + (line.index * 5 + cell.index)
                            visible: cell.modelData.shown
                            anchors.fill: parent
                            anchors.margins: Theme.spacing.small
                            radius: Theme.radius.medium
                            color: cell.modelData.imageName === LogoDSMgr.LogoImageName.text
                                   ? Theme.divider : Theme.card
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
                                onPressedChanged: if (pressed) LogoDSMgr.grid.activate(line.index, "press")
                                onTapped: LogoDSMgr.grid.activate(line.index, "tap:" + cell.index + ":" + tapCount)
                            }
                        }
                    }
                }
            }
        }
    }

    actions: [
        ControlButton { control: LogoDSMgr.BtnReadFile; Layout.fillWidth: true },
        ControlButton { control: LogoDSMgr.BtnCamera; Layout.fillWidth: true },
        ControlButton { control: LogoDSMgr.BtnDelete; Layout.fillWidth: true }
    ]

    Text {
        anchors.centerIn: parent
        visible: LogoDSMgr.TxtLoading.shown
        text: LogoDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }
}
