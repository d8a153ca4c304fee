import QtQuick
import Solk

// The frame of an input field: a thicker border in the primary colour while it has the focus,
// and the field's tint, if it has one, behind the text being typed.
Rectangle {
    property bool focused: false
    property string tint
    radius: Theme.radius.small
    color: tint !== "" && focused ? tint : Theme.card
    border.color: focused ? Theme.primary : Theme.divider
    border.width: focused ? Theme.size.thickLine : Theme.size.line
}
