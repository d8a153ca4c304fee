import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// The pull-to-load-more tip after the last row.
Item {
    id: root
    required property var row
    required property real unit

    objectName: "loadMoreTip"
    height: row.height * unit
    clip: true

    Row {
        objectName: "mRoot"
        anchors.centerIn: parent
        spacing: Theme.spacing.medium
        visible: root.row.body === true
        Text {
            objectName: "mArrow"
            visible: root.row.arrow === true
            text: "\u2191"
            font.pixelSize: Theme.font.title
            color: Theme.primary
            anchors.verticalCenter: parent.verticalCenter
        }
        BusyIndicator {
            objectName: "mWaitingIcon"
            visible: root.row.spinner === true
            running: visible
            width: Theme.size.icon
            height: Theme.size.icon
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "mText"
            text: root.row.text || ""
            font.pixelSize: Theme.font.body
            color: Theme.mutedText
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
