import QtQuick
import QtQuick.Layouts
import Solk

// A catalogue row with one item: with or without its picture.
Rectangle {
    id: root
    required property var row
    required property CatalogueLayout layout
    required property bool picture
    readonly property var cell: row.cells[0]

    objectName: "item-" + cell.m_TxtNo
    height: Math.max(picture ? 112 : 0, texts.implicitHeight + 20)
    color: tap.pressed ? Theme.divider : Theme.card

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 14
        spacing: 12

        Image {
            visible: root.picture
            Layout.preferredWidth: 92
            Layout.preferredHeight: 92
            source: root.picture ? root.cell.picture : ""
            sourceSize.width: 184
            sourceSize.height: 184
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: Theme.divider
                radius: 6
            }
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.cell.m_TxtName
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.text
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                text: root.cell.m_TxtNo
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
            Text {
                text: root.cell.m_TxtQty + " " + root.cell.m_TxtUnit
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
            Repeater {
                model: root.cell.shown
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.cell[modelData]
                    font.pixelSize: Theme.smallSize
                    color: Theme.mutedText
                    elide: Text.ElideRight
                }
            }
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: root.width * 0.3
            text: root.cell.m_TxtUnitprice
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.smallSize - 4
            horizontalAlignment: Text.AlignRight
            font.pixelSize: Theme.bodySize + 1
            font.bold: true
            color: Theme.primary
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
