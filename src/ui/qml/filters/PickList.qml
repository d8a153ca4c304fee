import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The shared pick list: the values in use of one field; the value tapped goes back to the form.
Sheet {
    id: root
    objectName: "PickList"
    visible: SolkMain.PanelSelectType.shown
    title: SelectTypeDSMgr.TxTitle.text
    closeControl: SelectTypeDSMgr.BtnCancel

    ListView {
        objectName: "pickValues"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: SelectTypeDSMgr.list
        delegate: Rectangle {
            id: valueRow
            required property var row
            required property int index
            objectName: "pickRow" + index
            width: ListView.view.width
            height: Theme.size.touch + Theme.spacing.small
            color: tap.pressed ? Theme.divider : Theme.card

            Text {
                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.xlarge
                anchors.rightMargin: Theme.spacing.xlarge
                verticalAlignment: Text.AlignVCenter
                text: valueRow.row.name ?? ""
                color: Theme.text
                font.pixelSize: Theme.font.body
                elide: Text.ElideRight
            }
            Divider {
                anchors.bottom: parent.bottom
                anchors.leftMargin: Theme.spacing.xlarge
            }
            TapHandler {
                id: tap
                onPressedChanged: if (pressed) SelectTypeDSMgr.list.activate(valueRow.index, "press")
                onTapped: SelectTypeDSMgr.list.activate(valueRow.index, "tap:0:" + tapCount)
            }
            Accessible.role: Accessible.ListItem
            Accessible.name: valueRow.row.name ?? ""
        }
    }

    actions: [
        ControlButton {
            Layout.fillWidth: true
            control: SelectTypeDSMgr.BtnCancel
        }
    ]
}
