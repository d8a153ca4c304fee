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
    // Above and below the texts.
    readonly property int padding: Theme.spacing.medium

    height: Math.max(Theme.size.picture, texts.implicitHeight) + 2 * padding
    color: tap.pressed ? Theme.divider : Theme.card

    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: InvEntryManager.onbtnSelectClick(root.index)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.small
        anchors.rightMargin: Theme.spacing.large
        spacing: Theme.spacing.medium

        // The check box has its own touch area, apart from the row's.
        InvoiceCheckBox {
            objectName: "ImgCheckBox" + root.index
            Layout.fillHeight: true
            checked: root.row.checked === true
            name: root.row.m_Partname ?? ""
            onTapped: InvEntryManager.OnCheckBoxClicked(root.index)
        }
        Image {
            Layout.preferredWidth: Theme.size.picture
            Layout.preferredHeight: Theme.size.picture
            source: root.row.m_Image ?? ""
            sourceSize.width: 2 * Theme.size.picture
            sourceSize.height: 2 * Theme.size.picture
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
                text: root.row.m_Partname ?? ""
                font.pixelSize: Theme.font.body
                font.bold: true
                color: Theme.text
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                Text {
                    Layout.fillWidth: true
                    text: root.row.m_Partno ?? ""
                    font.pixelSize: Theme.font.small
                    color: Theme.mutedText
                    elide: Text.ElideRight
                }
                // Kept on the device until the server has it.
                Rectangle {
                    objectName: "pending" + root.index
                    visible: (root.row.m_Pending ?? "") !== ""
                    implicitWidth: pendingText.implicitWidth + 2 * Theme.spacing.medium
                    implicitHeight: pendingText.implicitHeight + Theme.spacing.tiny * 2
                    radius: Theme.radius.small
                    color: Theme.accent
                    Text {
                        id: pendingText
                        anchors.centerIn: parent
                        text: root.row.m_Pending ?? ""
                        font.pixelSize: Theme.font.tiny
                        color: Theme.text
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: InvEntryManager.m_LaQty.text + "\u00a0" + (root.row.m_Qty ?? "") + "\u00a0"
                      + (root.row.m_Unit ?? "") + "  ×\u00a0" + (root.row.m_Unitprice ?? "")
                font.pixelSize: Theme.font.small
                color: Theme.text
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Text {
                Layout.fillWidth: true
                // Each caption stays on the line of its value.
                text: InvEntryManager.m_LaDisc.text + "\u00a0" + (root.row.m_Discount ?? "") + "%   "
                      + InvEntryManager.m_LaDealerDisc.text.replace(/ /g, "\u00a0") + "\u00a0"
                      + (root.row.m_DealerDisc ?? "") + "%"
                font.pixelSize: Theme.font.small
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
            font.pixelSize: Theme.font.body
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.font.minimum
            horizontalAlignment: Text.AlignRight
            color: Theme.primary
        }
    }
    Divider { anchors.bottom: parent.bottom }
}
