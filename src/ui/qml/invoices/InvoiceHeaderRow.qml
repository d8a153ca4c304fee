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
    implicitHeight: content.implicitHeight + 16
    color: body.pressed ? Theme.divider : Theme.card

    function act(action) { list.activate(index, action) }

    TapHandler {
        id: body
        onTapped: root.act("select")
    }

    RowLayout {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors.rightMargin: 4
        spacing: 0

        InvoiceCheckBox {
            objectName: "ImgCheckBox"
            checked: root.row.Imgchecked ?? false
            name: InvoiceFunctionScript.LaCheck.text + " " + (root.row.m_TxtNo ?? "")
            onTapped: root.act("check")
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    objectName: "m_TxtNo"
                    text: root.row.m_TxtNo ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "m_TxtDate"
                    text: root.row.m_TxtDate ?? ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    objectName: "m_TxtARName"
                    Layout.fillWidth: true
                    text: root.row.m_TxtARName ?? ""
                    color: Theme.text
                    font.pixelSize: Theme.bodySize
                    elide: Text.ElideRight
                }
                Image {
                    objectName: "CurryImg"
                    visible: (root.row.CurryImg ?? "") !== ""
                    source: root.row.CurryImg ?? ""
                    sourceSize.width: 22
                    sourceSize.height: 16
                    Layout.preferredWidth: 22
                    Layout.preferredHeight: 16
                }
                Text {
                    objectName: "m_TxCurrency"
                    text: root.row.m_TxCurrency ?? ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                }
                Text {
                    objectName: "m_TxtInvAmt"
                    text: root.row.m_TxtInvAmt ?? ""
                    color: Theme.primary
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                }
            }
            Text {
                objectName: "m_TxtDiscount"
                Layout.fillWidth: true
                text: InvoiceFunctionScript.LaDiscount.text + " " + (root.row.m_TxtDiscount ?? "")
                      + "  \u00b7  " + InvoiceFunctionScript.LaAddCharge.text + " "
                      + (root.row.m_TxtAddCharge ?? "")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }

        ToolButton {
            objectName: "mAddButton"
            implicitWidth: Theme.touch
            implicitHeight: Theme.touch
            icon.source: "qrc:/Images/add.svg"
            icon.color: Theme.primary
            display: AbstractButton.IconOnly
            Accessible.name: InvoiceFunctionScript.LaAddItems.text
            onClicked: root.act("add")
        }

        ToolButton {
            objectName: "ImgArrow"
            implicitWidth: Theme.touch
            implicitHeight: Theme.touch
            Accessible.name: InvoiceFunctionScript.LaExpand.text
            onClicked: root.act("arrow")
            contentItem: Text {
                text: "\u203a"
                rotation: root.row.ImgArrow ?? 90
                color: Theme.text
                font.pixelSize: 30
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
}
