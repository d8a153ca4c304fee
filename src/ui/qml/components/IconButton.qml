import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A header button bound to a controller's button and named after it; the caption is its
// accessible name.
ToolButton {
    id: root
    required property ButtonControl control
    property string iconName

    objectName: control ? control.objectName : ""
    visible: control.shown
    enabled: control.enabled
    implicitWidth: Theme.size.touch
    implicitHeight: Theme.size.touch
    icon.source: "qrc:/Images/" + iconName + ".svg"
    icon.color: Theme.textOnPrimary
    icon.width: Theme.size.icon
    icon.height: Theme.size.icon
    display: AbstractButton.IconOnly
    opacity: enabled ? 1 : 0.45
    Accessible.name: control.caption
    ToolTip.visible: hovered
    ToolTip.text: control.caption
    onClicked: control.click()
}
