import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// One line of an expanded invoice, set in below its header: check box, picture, stock number
// and name, quantity, price, discounts and amount. Tapping the rest edits the line.
Rectangle {
    id: root
    required property var row
    required property int index
    readonly property var list: InvoiceFunctionScript.mLoopListView

    objectName: "invoiceLine" + index
    implicitHeight: Math.max(content.implicitHeight, Theme.size.touch) + Theme.spacing.large
    color: body.pressed ? Theme.divider : Theme.page

    function act(action) { list.activate(index, action) }

    TapHandler {
        id: body
        onTapped: root.act("select")
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors.leftMargin: Theme.spacing.large
        anchors.rightMargin: Theme.spacing.large
        spacing: Theme.spacing.medium

        InvoiceCheckBox {
            objectName: "ImgCheckBox"
            checked: root.row.Imgchecked ?? false
            name: InvoiceFunctionScript.LaCheck.text + " " + (root.row.m_Partno ?? "")
            onTapped: root.act("check")
        }

        Image {
            objectName: "m_Image"
            Layout.preferredWidth: Theme.size.touch
            Layout.preferredHeight: Theme.size.touch
            source: root.row.m_Image ?? ""
            sourceSize.width: 2 * Theme.size.touch
            sourceSize.height: 2 * Theme.size.touch
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }

        // The name has up to two lines below the number; each discount carries its caption.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.tiny
            Text {
                objectName: "m_Partno"
                Layout.fillWidth: true
                text: root.row.m_Partno ?? ""
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                objectName: "m_Partname"
                Layout.fillWidth: true
                text: root.row.m_Partname ?? ""
                color: Theme.text
                font.pixelSize: Theme.font.small
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                Text {
                    objectName: "m_Qty"
                    Layout.fillWidth: true
                    text: (root.row.m_Qty ?? "") + "\u00a0" + (root.row.m_Unit ?? "") + " \u00d7\u00a0"
                          + (root.row.m_Unitprice ?? "")
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                    wrapMode: Text.WordWrap
                }
                // A long unrounded amount shrinks rather than crowding out the quantity.
                Text {
                    objectName: "m_Amount"
                    Layout.maximumWidth: root.width * 0.3
                    text: root.row.m_Amount ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.font.small
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.font.minimum
                    horizontalAlignment: Text.AlignRight
                }
            }
            Text {
                objectName: "m_Discount"
                Layout.fillWidth: true
                // Each caption stays on the line of its value.
                text: InvoiceFunctionScript.LaDisc.text.replace(/ /g, "\u00a0") + "\u00a0"
                      + (root.row.m_Discount ?? "") + "%   "
                      + InvoiceFunctionScript.LaDealerDisc.text.replace(/ /g, "\u00a0") + "\u00a0"
                      + (root.row.m_DealerDisc ?? "") + "%"
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                wrapMode: Text.WordWrap
            }
        }
    }

    Divider {
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.spacing.large
    }
}
