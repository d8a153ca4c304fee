import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The brands as a grid of pictures, three to a row; tapping one shows that brand's stock.
Sheet {
    id: root
    objectName: "BrandPanel"
    visible: SolkMain.PnlHotBandSearch.shown
    title: BandBtnDSMgr.m_TxtTitle.text
    closeControl: BandBtnDSMgr.m_BtnBack

    ListView {
        id: grid
        objectName: "brandGrid"
        anchors.fill: parent
        anchors.margins: Theme.spacing.small
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: BandBtnDSMgr.list
        readonly property real cellWidth: width / 3

        delegate: Row {
            id: brandRow
            required property var row
            required property int index
            objectName: "brandRow" + index
            width: ListView.view.width

            Repeater {
                model: brandRow.row.cells ?? []
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellWidth

                    Rectangle {
                        objectName: "brandCell" + (brandRow.index * 3 + cell.index)
                        visible: cell.modelData.shown
                        anchors.fill: parent
                        anchors.margins: Theme.spacing.small
                        radius: Theme.radius.medium
                        color: Theme.card
                        border.color: Theme.divider

                        Image {
                            id: picture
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
                            onPressedChanged: if (pressed) BandBtnDSMgr.list.activate(brandRow.index, "press")
                            onTapped: BandBtnDSMgr.list.activate(brandRow.index, "tap:" + cell.index + ":" + tapCount)
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: cell.modelData.band ?? ""
                    }
                }
            }
        }
    }

    Text {
        anchors.centerIn: parent
        visible: BandBtnDSMgr.TxtLoading.shown
        text: BandBtnDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }
}
