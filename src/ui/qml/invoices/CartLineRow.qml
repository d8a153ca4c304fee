import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Solk

// One line of the order: check box, picture, name and number, quantity and price with the
// discounts, and the amount. A tap opens the line in the editor.
Rectangle {
    id: root
    required property var row
    required property int index

    objectName: "cartLine" + index
    height: Math.max(96, texts.implicitHeight + 20)
    color: tap.pressed ? Theme.divider : Theme.card

    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: InvEntryManager.onbtnSelectClick(root.index)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 14
        spacing: 8

        // The check box has its own touch area, apart from the row's.
        Item {
            objectName: "ImgCheckBox" + root.index
            Layout.preferredWidth: Theme.touch
            Layout.fillHeight: true
            Accessible.role: Accessible.CheckBox
            Accessible.checked: root.row.checked === true
            Accessible.name: root.row.m_Partname ?? ""
            Rectangle {
                anchors.centerIn: parent
                width: 26
                height: 26
                radius: 5
                color: root.row.checked ? Theme.primary : Theme.card
                border.color: root.row.checked ? Theme.primary : Theme.mutedText
                border.width: 2
                Text {
                    objectName: "Imgchecked"
                    anchors.centerIn: parent
                    visible: root.row.checked === true
                    text: "✓"
                    color: Theme.textOnPrimary
                    font.pixelSize: 18
                    font.bold: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: InvEntryManager.OnCheckBoxClicked(root.index)
            }
        }
        Image {
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            source: root.row.m_Image ?? ""
            sourceSize.width: 128
            sourceSize.height: 128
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
                text: root.row.m_Partname ?? ""
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.text
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: root.row.m_Partno ?? ""
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: InvEntryManager.m_LaQty.text + "\u00a0" + (root.row.m_Qty ?? "") + "\u00a0"
                      + (root.row.m_Unit ?? "") + "  ×\u00a0" + (root.row.m_Unitprice ?? "")
                font.pixelSize: Theme.smallSize
                color: Theme.text
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Text {
                Layout.fillWidth: true
                // Each caption stays on the line of its value.
                text: InvEntryManager.m_LaDisc.text + "\u00a0" + (root.row.m_Discount ?? "") + "%   "
                      + InvEntryManager.m_LaDealerDisc.text.replace(/ /g, "\u00a0") + "\u00a0"
                      + (root.row.m_DealerDisc ?? "") + "%"
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
                wrapMode: Text.WordWrap
            }
        }
        // A long unrounded amount shrinks rather than crowding out the name.
        Text {
            objectName: "m_Amount"
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: root.width * 0.3
            text: root.row.m_Amount ?? ""
            font.pixelSize: Theme.bodySize + 1
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            horizontalAlignment: Text.AlignRight
            color: Theme.primary
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
}
