import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The main screen after sign-in: header, catalogue area, layout bar, menu and the panels.
Rectangle {
    id: root
    objectName: "mainScreen"
    color: Theme.page

    // Anchored, not laid out: the header stays at the top whether or not the catalogue shows,
    // so a tap right after the catalogue comes back meets the header where it is drawn.
    HeaderBar {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: implicitHeight
    }

    CatalogueArea {
        objectName: "panelStock"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: layoutBar.top }
        visible: SolkMain.panelStock.shown
    }

    LayoutBar {
        id: layoutBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: implicitHeight
        visible: SolkMain.panelStock.shown
    }

    StockDetailPanel { anchors.fill: parent }
    TypePanel { anchors.fill: parent }
    BrandPanel { anchors.fill: parent }
    StockSearchPanel { anchors.fill: parent }

    CustomerList { anchors.fill: parent }
    CustomerDetail { anchors.fill: parent }
    CustomerSearch { anchors.fill: parent }
    MemberEditor { anchors.fill: parent }
    CartScreen { anchors.fill: parent }
    InvoiceLists { anchors.fill: parent }
    HistoryScreen { anchors.fill: parent }
    StockEditor { anchors.fill: parent }
    FeaturePanel { panel: SolkMain.panelSetup; title: SolkMain.m_MenuSetup.caption }
    FeaturePanel { panel: SolkMain.panelEditVendor; title: SolkMain.m_MenuVendor.caption }
    BrandEditor { anchors.fill: parent }
    AdvertEditor { anchors.fill: parent }
    TypeGroupEditor { anchors.fill: parent }
    LogoEditor { anchors.fill: parent }

    // The pick list opens over whichever screen asked for it.
    PickList { anchors.fill: parent }
    // The picture editor opens over the editor that called it.
    PictureEditor { anchors.fill: parent }

    // The menu starts right below the header.
    PopupMenu {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }
        anchors.topMargin: header.height
    }

    AboutPanel {
        anchors.fill: parent
    }
    DatePicker { anchors.fill: parent }
}
