import QtQuick
import QtQuick.Layouts
import Solk

// The foot of the screen while the server is out of reach or changes wait to be sent: a quiet
// strip, and above it a change the server refused with the choice to fix it or drop it. The
// screens above end where it begins, so it covers nothing.
ColumnLayout {
    spacing: 0

    Rectangle {
        objectName: "panelRefused"
        visible: OfflineCopy.panelRefused.shown
        Layout.fillWidth: true
        implicitHeight: refused.implicitHeight + 2 * Theme.spacing.medium
        color: Theme.errorBack

        ColumnLayout {
            id: refused
            anchors { fill: parent; margins: Theme.spacing.medium }
            spacing: Theme.spacing.small
            ControlText {
                label: OfflineCopy.TxtRefused
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: Theme.errorText
                font.pixelSize: Theme.font.small
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                ControlButton { control: OfflineCopy.btnRefusedOpen }
                ControlButton { control: OfflineCopy.btnRefusedDrop }
            }
        }
    }

    Rectangle {
        objectName: "panelOffline"
        visible: OfflineCopy.panelOffline.shown
        Layout.fillWidth: true
        implicitHeight: texts.implicitHeight + 2 * Theme.spacing.small
        color: Theme.primaryDark

        ColumnLayout {
            id: texts
            anchors {
                left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                leftMargin: Theme.spacing.large; rightMargin: Theme.spacing.large
            }
            spacing: Theme.spacing.tiny
            ControlText {
                label: OfflineCopy.TxtOffline
                visible: text !== ""
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: Theme.textOnPrimary
                font.pixelSize: Theme.font.small
            }
            ControlText {
                label: OfflineCopy.TxtPending
                visible: text !== ""
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: Theme.accent
                font.pixelSize: Theme.font.small
            }
        }
    }
}
