import QtQuick
import Solk

// A hairline across the item it sits in; anchor it to the top or the bottom.
Rectangle {
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    height: Theme.size.line
    color: Theme.divider
}
