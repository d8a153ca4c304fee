import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Solk

// A titled list of the type group editor, one name per row; the current row is marked.
ColumnLayout {
    id: root
    required property ScrollListControl list
    required property LabelControl caption
    // The rows' object names start with this.
    required property string rowName
    spacing: Theme.spacing.small

    Text {
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.small
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: Theme.card
        border.color: Theme.divider
        radius: Theme.radius.medium
        clip: true

        ListView {
            id: view
            objectName: root.rowName + "List"
            anchors.fill: parent
            anchors.margins: Theme.spacing.small
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.list
            ScrollIndicator.vertical: ScrollIndicator {}
            delegate: Rectangle {
                id: row
                required property var row
                required property int index
                readonly property var cell: (row.row.cells && row.row.cells[0]) ?? ({})
                objectName: root.rowName + index
                width: ListView.view.width
                height: Theme.size.touch * 0.8
                color: cell.current ? Qt.tint(Theme.card, "#331f5f8b") : (index % 2 ? Theme.page : Theme.card)
                radius: Theme.radius.small
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing.medium
                    anchors.rightMargin: Theme.spacing.medium
                    verticalAlignment: Text.AlignVCenter
                    text: row.cell.TypeItemName ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    font.bold: row.cell.current ?? false
                    elide: Text.ElideRight
                }
                TapHandler {
                    onPressedChanged: if (pressed) root.list.activate(row.index, "press")
                    onTapped: root.list.activate(row.index, "tap:0:" + tapCount)
                }
            }
        }
    }
}
