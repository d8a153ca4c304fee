import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A small badge in the middle of the screen that hides itself: over the list that it speaks
// of, clear of the buttons along the edges. Taps go through it.
Rectangle {
    id: root
    required property PanelControl panel
    required property string caption
    required property bool busy

    visible: panel.shown
    anchors.centerIn: parent
    width: row.implicitWidth + 2 * Theme.spacing.xlarge
    height: Theme.size.touch - Theme.spacing.small
    radius: height / 2
    color: "#dd1d2733"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacing.medium
        BusyIndicator {
            visible: root.busy
            running: root.visible && root.busy
            width: Theme.size.icon
            height: Theme.size.icon
            Material.accent: "#ffffff"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.caption
            color: "#ffffff"
            font.pixelSize: Theme.font.body
        }
    }
}
