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
    width: row.implicitWidth + 2 * Theme.gap + 8
    height: Theme.touch - 4
    radius: height / 2
    color: "#dd1d2733"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        BusyIndicator {
            visible: root.busy
            running: root.visible && root.busy
            width: 28
            height: 28
            Material.accent: "#ffffff"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.caption
            color: "#ffffff"
            font.pixelSize: Theme.bodySize
        }
    }
}
