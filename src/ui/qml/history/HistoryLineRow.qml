import QtQuick
import QtQuick.Layouts
import Solk

// One line of a settled invoice: picture, name and number, quantity and price with the
// discounts, and the amount.
Rectangle {
    id: root
    required property var row
    required property int index

    objectName: "historyLine" + index
    readonly property int padding: Theme.spacing.medium

    height: Math.max(Theme.size.picture, texts.implicitHeight) + 2 * padding
    color: Theme.card

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.large
        anchors.rightMargin: Theme.spacing.large
        spacing: Theme.spacing.medium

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
                objectName: "m_Partname"
                Layout.fillWidth: true
                text: root.row.m_Partname ?? ""
                font.pixelSize: Theme.font.body
                font.bold: true
                color: Theme.text
                elide: Text.ElideRight
            }
            Text {
                objectName: "m_Partno"
                Layout.fillWidth: true
                text: root.row.m_Partno ?? ""
                font.pixelSize: Theme.font.small
                color: Theme.mutedText
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: InvoiceHistoryFunctionScript.LaQty.text + "\u00a0" + (root.row.m_Qty ?? "")
                      + "\u00a0" + (root.row.m_Unit ?? "") + "  ×\u00a0" + (root.row.m_Unitprice ?? "")
                font.pixelSize: Theme.font.small
                color: Theme.text
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Text {
                Layout.fillWidth: true
                text: InvoiceHistoryFunctionScript.LaDisc.text + "\u00a0" + (root.row.m_Discount ?? "")
                      + "%   " + InvoiceHistoryFunctionScript.LaDealerDisc.text.replace(/ /g, "\u00a0")
                      + "\u00a0" + (root.row.m_DealerDisc ?? "") + "%"
                font.pixelSize: Theme.font.small
                color: Theme.mutedText
                wrapMode: Text.WordWrap
            }
        }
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
