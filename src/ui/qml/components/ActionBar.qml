import QtQuick
import QtQuick.Layouts
import Solk

// The row of actions along the bottom of a screen, on a card below a divider: up to `columns`
// buttons to a row, further ones on the next rows.
Rectangle {
    id: root
    default property alias actions: grid.data
    property int columns: 3

    visible: grid.children.length > 0
    implicitHeight: grid.implicitHeight + 2 * Theme.spacing.large
    color: Theme.card

    Divider { anchors.top: parent.top }

    GridLayout {
        id: grid
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.margins: Theme.spacing.large
        columns: Math.min(root.columns, Math.max(1, grid.children.length))
        columnSpacing: Theme.spacing.large
        rowSpacing: Theme.spacing.medium
    }
}
