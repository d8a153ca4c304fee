import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The drop-down menu; entries that need a permission are shown only with it.
Item {
    id: root
    objectName: "panelPopupMenu"
    visible: SolkMain.panelPopupMenu.shown

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: SolkMain.onbtnMenuClick()
        }
    }

    Rectangle {
        id: sheet
        width: Math.min(parent.width * 0.82, Theme.size.menuWidth)
        height: parent.height
        color: Theme.card

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.large
                Layout.bottomMargin: Theme.spacing.small
                leftPadding: Theme.spacing.xlarge
                text: SolkMain.m_TxtMenuTitle.text
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                font.bold: true
            }

            ListView {
                id: entries
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // On a short phone the last entries lie below the fold: say that the menu scrolls.
                ScrollIndicator.vertical: ScrollIndicator {
                    active: true
                    visible: entries.contentHeight > entries.height
                }
                model: [
                    SolkMain.m_MenuSearchCustomer, SolkMain.m_MenuAddStock, SolkMain.m_MenuSearchStock,
                    SolkMain.m_MenuViewInvoice, SolkMain.m_MenuCustInvoice, SolkMain.m_MenuSettledInvoice,
                    SolkMain.m_MenuUnDelInvoice, SolkMain.m_MenuHistoryInvoice, SolkMain.m_MenuSetup,
                    SolkMain.m_MenuVendor, SolkMain.m_MenuMember, SolkMain.m_MenuAdvImage,
                    SolkMain.m_MenuStockBand, SolkMain.m_MenuTypeGroup, SolkMain.m_MenuAbout,
                    SolkMain.m_MenuLogout, SolkMain.m_MenuQuit
                ]
                delegate: ItemDelegate {
                    required property ButtonControl modelData
                    objectName: modelData.objectName
                    width: ListView.view.width
                    height: modelData.shown ? Theme.size.touch : 0
                    visible: modelData.shown
                    enabled: modelData.enabled
                    text: modelData.caption
                    font.pixelSize: Theme.font.body
                    leftPadding: Theme.spacing.xlarge
                    onClicked: modelData.click()
                }
            }
        }
    }
}
