import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk
import Solk as App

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
            Layout.leftMargin: Theme.spacing.small
            Layout.rightMargin: Theme.spacing.small
            spacing: 0
            IconButton { control: SolkMain.m_Menu; iconName: "menu" }
            Text {
                Layout.fillWidth: true
                text: "Solk"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.font.title
                font.bold: true
                elide: Text.ElideRight
            }
            IconButton { control: SolkMain.m_SearchStock; iconName: "search" }
            IconButton { control: SolkMain.m_SearchCustomer; iconName: "people" }
            IconButton { control: SolkMain.m_ShowCart; iconName: "cart" }
            IconButton { control: SolkMain.m_ShowInvoice; iconName: "receipt" }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.size.strip
            color: Theme.primaryDark
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.large
                anchors.rightMargin: Theme.spacing.large
                spacing: Theme.spacing.large
                // The working date; a tap opens the date picker.
                ControlText {
                    label: SolkMain.m_TxtDate
                    Layout.fillHeight: true
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.font.small
                    font.underline: true
                    TapHandler { onTapped: App.Calendar.Open() }
                }
                ControlText {
                    label: SolkMain.m_TxtBillNo
                    color: Theme.accent
                    font.pixelSize: Theme.font.small
                    font.bold: true
                }
                ControlText {
                    label: SolkMain.m_TxtCustomerName
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    color: Theme.textOnPrimary
                    elide: Text.ElideRight
                    font.pixelSize: Theme.font.small
                }
            }
        }
    }
}
