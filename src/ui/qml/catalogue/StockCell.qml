import QtQuick
import QtQuick.Layouts
import Solk

// One item of a picture grid.
Rectangle {
    id: root
    required property var cell
    required property CatalogueLayout layout
    required property bool compact

    objectName: cell.hidden ? "" : "item-" + cell.m_TxtNo
    visible: !cell.hidden
    implicitHeight: column.implicitHeight + 2 * column.x
    radius: Theme.radius.medium
    color: tap.pressed ? Theme.divider : Theme.card
    border.color: Theme.divider

    ColumnLayout {
        id: column
        x: Theme.spacing.small
        y: Theme.spacing.small
        width: parent.width - 2 * x
        spacing: Theme.spacing.tiny
        Image {
            Layout.fillWidth: true
            Layout.preferredHeight: width
            source: root.cell.hidden ? "" : root.cell.picture
            sourceSize.width: Math.round(width * 2)
            sourceSize.height: Math.round(width * 2)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        Text {
            Layout.fillWidth: true
            // Two lines, always taken, so that the cells of a row line up.
            Layout.minimumHeight: nameMetrics.lineSpacing * 2
            text: root.cell.m_TxtName || ""
            font.pixelSize: root.compact ? Theme.font.small : Theme.font.body
            font.bold: true
            color: Theme.text
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignTop
            FontMetrics {
                id: nameMetrics
                font.pixelSize: root.compact ? Theme.font.small : Theme.font.body
                font.bold: true
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.cell.m_TxtNo || ""
            font.pixelSize: (root.compact ? Theme.font.tiny : Theme.font.small)
            color: Theme.mutedText
            elide: Text.ElideRight
        }
        // Narrow cells put the price on a line of its own.
        GridLayout {
            Layout.fillWidth: true
            columns: root.compact ? 1 : 2
            rowSpacing: 0
            Text {
                Layout.fillWidth: true
                text: (root.cell.m_TxtQty || "") + " " + (root.cell.m_TxtUnit || "")
                font.pixelSize: (root.compact ? Theme.font.tiny : Theme.font.small)
                color: Theme.mutedText
                elide: Text.ElideRight
            }
            Text {
                text: root.cell.m_TxtUnitprice || ""
                font.pixelSize: root.compact ? Theme.font.small : Theme.font.body
                font.bold: true
                color: Theme.primary
            }
        }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: !root.cell.hidden
        onClicked: root.layout.onbtnSelectClick(root.cell.index)
    }
}
