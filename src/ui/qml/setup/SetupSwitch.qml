import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A caption with a switch bound to a controller's toggle, named after it. A read-only one only
// shows the state.
RowLayout {
    id: root
    required property ToggleControl toggle
    property bool readOnly: false
    objectName: toggle ? toggle.objectName : ""
    visible: toggle.shown
    spacing: Theme.spacing.large

    Text {
        Layout.fillWidth: true
        text: root.toggle.caption
        color: Theme.text
        font.pixelSize: Theme.font.body
        wrapMode: Text.WordWrap
    }
    Switch {
        id: control
        implicitHeight: Theme.size.touch
        checkable: false
        enabled: !root.readOnly
        checked: root.toggle.on
        Accessible.name: root.toggle.caption
        onClicked: root.toggle.toggle()
        // Drawn without the handle's shadow, which software rendering cannot show.
        indicator: Rectangle {
            x: control.leftPadding
            y: (control.height - height) / 2
            implicitWidth: Theme.size.touch
            implicitHeight: handle.height + 2 * handle.y
            radius: height / 2
            color: control.checked ? Theme.primary : Theme.divider
            opacity: root.readOnly ? 0.8 : 1
            Rectangle {
                id: handle
                x: control.checked ? parent.width - width - y : y
                y: Theme.spacing.small
                width: Theme.size.iconSmall
                height: width
                radius: width / 2
                color: Theme.card
            }
        }
    }
}
