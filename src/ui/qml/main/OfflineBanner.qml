import QtQuick
import QtQuick.Layouts
import Solk

// A quiet strip at the foot of the screen while the server is out of reach or changes wait to
// be sent; above it, a change the server refused with the choice to fix it or drop it.
Item {
    id: root

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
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

            RowLayout {
                id: texts
                anchors { fill: parent; leftMargin: Theme.spacing.large; rightMargin: Theme.spacing.large }
                spacing: Theme.spacing.large
                ControlText {
                    label: OfflineCopy.TxtOffline
                    visible: text !== ""
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.font.small
                }
                ControlText {
                    label: OfflineCopy.TxtPending
                    visible: text !== ""
                    Layout.alignment: Qt.AlignRight
                    color: Theme.accent
                    font.pixelSize: Theme.font.small
                }
            }
        }
    }
}
