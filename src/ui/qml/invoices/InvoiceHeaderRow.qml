import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// One invoice of the list: check box, number, date, customer, discount, charge and total, the
// add-items button and the arrow that shows or hides its lines. Tapping the rest edits it.
Rectangle {
    id: root
    required property var row
    required property int index
    readonly property var list: InvoiceFunctionScript.mLoopListView

    objectName: "invoiceHeader" + index
    implicitHeight: content.implicitHeight + Theme.spacing.xlarge
    color: body.pressed ? Theme.divider : Theme.card

    function act(action) { list.activate(index, action) }

    TapHandler {
        id: body
        onTapped: root.act("select")
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors.rightMargin: Theme.spacing.small
        spacing: 0

        InvoiceCheckBox {
            objectName: "ImgCheckBox"
            checked: root.row.Imgchecked ?? false
            name: InvoiceFunctionScript.LaCheck.text + " " + (root.row.m_TxtNo ?? "")
            onTapped: root.act("check")
        }

        // The customer has a line of its own and up to two lines of text, so that a long name
        // still tells which customer it is.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.tiny

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                Text {
                    objectName: "m_TxtNo"
                    Layout.fillWidth: true
                    text: root.row.m_TxtNo ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "m_TxtDate"
                    text: root.row.m_TxtDate ?? ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                }
            }
            Text {
                objectName: "m_TxtARName"
                Layout.fillWidth: true
                text: root.row.m_TxtARName ?? ""
                color: Theme.text
                font.pixelSize: Theme.font.body
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            // Discount and charge on a line of their own, so that the currency and the total
            // never cover them.
            Text {
                objectName: "m_TxtDiscount"
                Layout.fillWidth: true
                text: InvoiceFunctionScript.LaDiscount.text + "\u00a0" + (root.row.m_TxtDiscount ?? "")
                      + "  " + InvoiceFunctionScript.LaAddCharge.text.replace(/ /g, "\u00a0") + "\u00a0"
                      + (root.row.m_TxtAddCharge ?? "")
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                wrapMode: Text.WordWrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.small
                Image {
                    objectName: "CurryImg"
                    visible: (root.row.CurryImg ?? "") !== ""
                    source: root.row.CurryImg ?? ""
                    sourceSize.width: Theme.size.smallFlag * 3 / 2
                    sourceSize.height: Theme.size.smallFlag
                    Layout.preferredWidth: Theme.size.smallFlag * 3 / 2
                    Layout.preferredHeight: Theme.size.smallFlag
                }
                Text {
                    objectName: "m_TxCurrency"
                    text: root.row.m_TxCurrency ?? ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                }
                // A long total shrinks rather than pushing the buttons out.
                Text {
                    objectName: "m_TxtInvAmt"
                    Layout.fillWidth: true
                    text: root.row.m_TxtInvAmt ?? ""
                    color: Theme.primary
                    font.pixelSize: Theme.font.body
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.font.minimum
                    horizontalAlignment: Text.AlignRight
                }
            }
        }

        // Add items above the arrow, so that the texts keep the width of the row.
        ColumnLayout {
            spacing: 0
            ToolButton {
                objectName: "mAddButton"
                implicitWidth: Theme.size.touch
                implicitHeight: Theme.size.touch
                icon.source: "qrc:/Images/add.svg"
                icon.color: Theme.primary
                display: AbstractButton.IconOnly
                Accessible.name: InvoiceFunctionScript.LaAddItems.text
                onClicked: root.act("add")
            }
            ToolButton {
                objectName: "ImgArrow"
                implicitWidth: Theme.size.touch
                implicitHeight: Theme.size.touch
                Accessible.name: InvoiceFunctionScript.LaExpand.text
                onClicked: root.act("arrow")
                contentItem: Text {
                    text: "\u203a"
                    rotation: root.row.ImgArrow ?? 90
                    color: Theme.text
                    font.pixelSize: Theme.font.display
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    Divider { anchors.bottom: parent.bottom }
}
