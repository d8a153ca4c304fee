import QtQuick
import QtQuick.Layouts
import Solk

// A group of settings on a card, under a caption.
Rectangle {
    id: root
    property string title
    default property alias content: column.data
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * Theme.spacing.large
    radius: Theme.radius.medium
    color: Theme.card
    border.color: Theme.divider

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.margins: Theme.spacing.large
        spacing: Theme.spacing.medium
        Text {
            visible: root.title !== ""
            Layout.fillWidth: true
            text: root.title
            color: Theme.text
            font.pixelSize: Theme.font.body
            font.bold: true
            wrapMode: Text.WordWrap
        }
    }
}
