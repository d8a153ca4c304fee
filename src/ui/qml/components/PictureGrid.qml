import QtQuick
import Solk

// The pictures of a content editor from its list controller, `columns` to a line, each cell in
// the picture kind's shape (`pictureAspect`, width over height) with the text under
// `captionKey` below it when one is named. Cells are named `namePrefix` + "Cell" + row.
ListView {
    id: grid
    required property var list
    required property string namePrefix
    property int columns: 1
    property real pictureAspect: 1
    property string captionKey: ""
    readonly property real cellWidth: width / columns

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: list

    delegate: Row {
        id: line
        required property var row
        required property int index
        objectName: grid.namePrefix + "Line" + index
        width: ListView.view.width

        Repeater {
            model: line.row.cells ?? []
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                width: grid.cellWidth
                height: grid.cellWidth / grid.pictureAspect
                        + (grid.captionKey ? Theme.size.iconSmall : Theme.spacing.small * 2)

                Rectangle {
                    objectName: grid.namePrefix + "Cell" + (line.index * grid.columns + cell.index)
                    visible: cell.modelData.shown
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.small
                    radius: Theme.radius.medium
                    color: Theme.card
                    border.color: Theme.divider
                    Image {
                        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: caption.top }
                        anchors.margins: Theme.spacing.small
                        asynchronous: true
                        fillMode: Image.PreserveAspectFit
                        source: cell.modelData.source ?? ""
                        sourceSize.width: Math.max(1, width)
                        sourceSize.height: Math.max(1, height)
                    }
                    Text {
                        id: caption
                        visible: grid.captionKey !== ""
                        height: visible ? implicitHeight : 0
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        anchors.margins: visible ? Theme.spacing.small : 0
                        horizontalAlignment: Text.AlignHCenter
                        text: grid.captionKey ? (cell.modelData[grid.captionKey] ?? "") : ""
                        color: Theme.text
                        font.pixelSize: Theme.font.small
                        elide: Text.ElideRight
                    }
                    TapHandler {
                        onPressedChanged: if (pressed) grid.list.activate(line.index, "press")
                        onTapped: grid.list.activate(line.index, "tap:" + cell.index + ":" + tapCount)
                    }
                }
            }
        }
    }
}
