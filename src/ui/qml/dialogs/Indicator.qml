import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A small badge at the bottom of the screen that hides itself.
Rectangle {
    id: root
    required property PanelControl panel
    required property string caption
    required property bool busy

    visible: panel.shown
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 90
    width: row.implicitWidth + 32
    height: 48
    radius: 24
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
