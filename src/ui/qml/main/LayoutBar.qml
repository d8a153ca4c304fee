import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The catalogue's layout and action buttons along the bottom edge.
Rectangle {
    objectName: "layoutBar"
    color: Theme.card
    implicitHeight: grid.implicitHeight + Theme.spacing.small

    Divider { anchors.top: parent.top }

    // One row when every button fits at touch size, else rows of equal buttons: nothing is
    // left past the edge of a narrow phone.
    GridLayout {
        id: grid
        readonly property int count: buttons.count
        readonly property int fitting: Math.max(1, Math.floor(width / Theme.size.touch))
        readonly property int rows: Math.ceil(count / Math.min(count, fitting))

        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        columns: Math.max(1, Math.ceil(count / rows))
        rowSpacing: 0
        columnSpacing: 0

        Repeater {
            id: buttons
            model: [
                { control: SolkMain.m_StockLineGraphic, icon: "layout-list-pictures" },
                { control: SolkMain.m_StockLine, icon: "layout-list" },
                { control: SolkMain.m_Stock2ColGraphic, icon: "layout-two" },
                { control: SolkMain.m_Stock3ColGraphic, icon: "layout-three" },
                { control: SolkMain.m_StockOne, icon: "layout-one" },
                { control: SolkMain.m_StockHome, icon: "home" },
                { control: SolkMain.m_StockAdd, icon: "add" },
                { control: SolkMain.m_StockRefresh, icon: "refresh" },
                { control: SolkMain.m_StockQuit, icon: "exit" }
            ]
            delegate: IconButton {
                required property var modelData
                Layout.fillWidth: true
                Layout.minimumWidth: Theme.size.touch
                control: modelData.control
                iconName: modelData.icon
                icon.color: Theme.primary
            }
        }
    }
}
