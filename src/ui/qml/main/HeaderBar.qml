import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The header: menu and the four quick buttons, with today's date, the cart number and the
// cart's customer below.
Rectangle {
    id: root
    objectName: "headerBar"
    color: Theme.primary
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right }
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            spacing: 0
            IconButton { objectName: "m_Menu"; control: SolkMain.m_Menu; iconName: "menu" }
            Text {
                Layout.fillWidth: true
                text: "Solk"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.titleSize
                font.bold: true
                elide: Text.ElideRight
            }
            IconButton { objectName: "m_SearchStock"; control: SolkMain.m_SearchStock; iconName: "search" }
            IconButton { objectName: "m_SearchCustomer"; control: SolkMain.m_SearchCustomer; iconName: "people" }
            IconButton { objectName: "m_ShowCart"; control: SolkMain.m_ShowCart; iconName: "cart" }
            IconButton { objectName: "m_ShowInvoice"; control: SolkMain.m_ShowInvoice; iconName: "receipt" }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 40
            color: Theme.primaryDark
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 14
                Text {
                    objectName: "m_TxtDate"
                    text: SolkMain.m_TxtDate.text
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.smallSize + 1
                }
                Text {
                    objectName: "m_TxtBillNo"
                    text: SolkMain.m_TxtBillNo.text
                    color: Theme.accent
                    font.pixelSize: Theme.smallSize + 1
                    font.bold: true
                }
                Text {
                    objectName: "m_TxtCustomerName"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: SolkMain.m_TxtCustomerName.text
                    color: Theme.textOnPrimary
                    elide: Text.ElideRight
                    font.pixelSize: Theme.smallSize + 1
                }
            }
        }
    }
}
