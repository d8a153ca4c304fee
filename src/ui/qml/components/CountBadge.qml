import QtQuick
import Solk

// A count on a small round badge in the accent colour, over the corner of a button.
Rectangle {
    id: root
    property alias text: label.text
    width: Math.max(height, label.implicitWidth + 2 * Theme.spacing.small)
    height: Theme.size.badge
    radius: height / 2
    color: Theme.accent
    Text {
        id: label
        anchors.centerIn: parent
        color: Theme.text
        font.pixelSize: Theme.font.tiny
        font.bold: true
    }
}
