import QtQuick
import QtQuick.Layouts
import Solk

// What the vendor's customers may see.
SetupPage {
    objectName: "m_Page4"
    page: PageSelecter.m_Page4

    SetupSection {
        SetupSwitch { Layout.fillWidth: true; toggle: PageSelecter.TgViewStock }
        SetupSwitch { Layout.fillWidth: true; toggle: PageSelecter.TgViewQty }
    }
}
