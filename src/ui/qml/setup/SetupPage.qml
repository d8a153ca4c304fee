import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Solk

// One page of the setup panel: its settings in a column that scrolls on a short phone.
Flickable {
    id: root
    required property PanelControl page
    default property alias content: column.data
    visible: page.shown
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentHeight: column.implicitHeight + 2 * Theme.spacing.large
    ScrollIndicator.vertical: ScrollIndicator {}

    ColumnLayout {
        id: column
        x: Theme.spacing.large
        y: Theme.spacing.large
        width: root.width - 2 * Theme.spacing.large
        spacing: Theme.spacing.large
    }
}
