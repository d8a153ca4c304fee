import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The progress of a bulk picture reload, over everything else while it runs.
Item {
    id: root
    objectName: "reloadProgress"
    visible: SolkMain.reloading

    Pane {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.xlarge
        padding: Theme.spacing.xlarge
        Material.elevation: 8
        background: Rectangle { color: Theme.card; radius: Theme.radius.large }

        ColumnLayout {
            width: parent.width
            spacing: Theme.spacing.medium
            ControlText {
                label: SolkMain.m_TxtReloadTitle
                Layout.fillWidth: true
                font.pixelSize: Theme.font.title
                color: Theme.text
            }
            ControlText {
                label: SolkMain.m_MsgText
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.font.small
                color: Theme.mutedText
            }
            ProgressBar {
                objectName: "reloadProgressBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                indeterminate: SolkMain.reloadProgress < 0
                value: Math.max(0, SolkMain.reloadProgress)
            }
        }
    }
}
