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
    // Above and below the picture and the texts.
    readonly property int padding: Theme.spacing.medium

    height: Math.max(picture ? Theme.size.pictureLarge : 0, texts.implicitHeight) + 2 * padding
    color: tap.pressed ? Theme.divider : Theme.card

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.large
        anchors.rightMargin: Theme.spacing.large
        spacing: Theme.spacing.large

        Image {
            visible: root.picture
            Layout.preferredWidth: Theme.size.pictureLarge
            Layout.preferredHeight: Theme.size.pictureLarge
            source: root.picture ? root.cell.picture : ""
            sourceSize.width: 2 * Theme.size.pictureLarge
            sourceSize.height: 2 * Theme.size.pictureLarge
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: Theme.divider
                radius: Theme.radius.small
            }
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: Theme.spacing.tiny
            Text {
                Layout.fillWidth: true
                text: root.cell.m_TxtName
                font.pixelSize: Theme.font.body
                font.bold: true
                color: Theme.text
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                text: root.cell.m_TxtNo
                font.pixelSize: Theme.font.small
                color: Theme.mutedText
            }
            Text {
                text: root.cell.m_TxtQty + " " + root.cell.m_TxtUnit
                font.pixelSize: Theme.font.small
                color: Theme.mutedText
            }
            Repeater {
                model: root.cell.shown
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.cell[modelData]
                    font.pixelSize: Theme.font.small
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
            minimumPixelSize: Theme.font.minimum
            horizontalAlignment: Text.AlignRight
            font.pixelSize: Theme.font.body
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
