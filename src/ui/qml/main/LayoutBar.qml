import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The catalogue's layout and action buttons along the bottom edge.
Rectangle {
    objectName: "layoutBar"
    color: Theme.card
    implicitHeight: Theme.touch + 4

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.divider
    }

    Flickable {
        anchors.fill: parent
        contentWidth: row.implicitWidth
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: [
                    { control: SolkMain.m_StockLineGraphic, icon: "layout-list-pictures", name: "m_StockLineGraphic" },
                    { control: SolkMain.m_StockLine, icon: "layout-list", name: "m_StockLine" },
                    { control: SolkMain.m_Stock2ColGraphic, icon: "layout-two", name: "m_Stock2ColGraphic" },
                    { control: SolkMain.m_Stock3ColGraphic, icon: "layout-three", name: "m_Stock3ColGraphic" },
                    { control: SolkMain.m_StockOne, icon: "layout-one", name: "m_StockOne" },
                    { control: SolkMain.m_StockHome, icon: "home", name: "m_StockHome" },
                    { control: SolkMain.m_StockAdd, icon: "add", name: "m_StockAdd" },
                    { control: SolkMain.m_StockRefresh, icon: "refresh", name: "m_StockRefresh" },
                    { control: SolkMain.m_StockQuit, icon: "exit", name: "m_StockQuit" }
                ]
                delegate: IconButton {
                    required property var modelData
                    objectName: modelData.name
                    control: modelData.control
                    iconName: modelData.icon
                    icon.color: Theme.primary
                }
            }
        }
    }
}
