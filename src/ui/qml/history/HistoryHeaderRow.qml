import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Solk

// One settled invoice: check box, number, date, customer with the customer number, currency
// and total. Tapping the rest shows its lines.
Rectangle {
    id: root
    required property var row
    required property int index
    readonly property var list: InvoiceHistoryFunctionScript.mLoopListView

    objectName: "historyHeader" + index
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
        anchors.rightMargin: Theme.spacing.large
        spacing: 0

        InvoiceCheckBox {
            objectName: "ImgCheckBox"
            checked: root.row.Imgchecked ?? false
            name: InvoiceHistoryFunctionScript.LaCheck.text + " " + (root.row.m_TxtNo ?? "")
            onTapped: root.act("check")
        }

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
    }

    Divider { anchors.bottom: parent.bottom }
}
