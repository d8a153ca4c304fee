import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The catalogue's layout and action buttons along the bottom edge.
Rectangle {
    objectName: "layoutBar"
    color: Theme.card
    implicitHeight: grid.implicitHeight + 4

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.divider
    }

    // One row when every button fits at touch size, else rows of equal buttons: nothing is
    // left past the edge of a narrow phone.
    GridLayout {
        id: grid
        readonly property int count: buttons.count
        readonly property int fitting: Math.max(1, Math.floor(width / Theme.touch))
        readonly property int rows: Math.ceil(count / Math.min(count, fitting))

        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        columns: Math.max(1, Math.ceil(count / rows))
        rowSpacing: 0
        columnSpacing: 0

        Repeater {
            id: buttons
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
                Layout.fillWidth: true
                Layout.minimumWidth: Theme.touch
                control: modelData.control
                iconName: modelData.icon
                icon.color: Theme.primary
            }
        }
    }
}
