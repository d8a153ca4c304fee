import QtQuick
import QtQuick.Layouts
import Solk

// One large item per row, with every text of the item.
Rectangle {
    id: root
    required property var row
    required property CatalogueLayout layout
    readonly property var cell: row.cells[0]

    objectName: "item-" + cell.m_TxtNo
    height: column.implicitHeight + 2 * column.y
    color: tap.pressed ? Theme.divider : Theme.card

    ColumnLayout {
        id: column
        x: Theme.spacing.xlarge
        y: Theme.spacing.large
        width: parent.width - 2 * x
        spacing: Theme.spacing.small
        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: width * 0.8
            source: root.cell.picture
            sourceSize.width: Math.round(width * 1.5)
            sourceSize.height: Math.round(width * 1.5)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.cell.m_TxtName
                font.pixelSize: Theme.font.title
                font.bold: true
                color: Theme.text
                wrapMode: Text.WordWrap
            }
            Text {
                text: root.cell.m_TxtUnitprice
                font.pixelSize: Theme.font.title
                font.bold: true
                color: Theme.primary
            }
        }
        Text {
            text: root.cell.m_TxtNo + "   ·   " + root.cell.m_TxtQty + " " + root.cell.m_TxtUnit
            font.pixelSize: Theme.font.body
            color: Theme.mutedText
        }
        Repeater {
            model: root.cell.shown
            delegate: Text {
                required property string modelData
                Layout.fillWidth: true
                visible: text !== ""
                text: root.cell[modelData]
                font.pixelSize: Theme.font.body
                color: Theme.mutedText
                wrapMode: Text.WordWrap
            }
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: root.row.bottomPadding
        color: Theme.divider
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: root.layout.onbtnSelectClick(root.cell.index)
    }
}
