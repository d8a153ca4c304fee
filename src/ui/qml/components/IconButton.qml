import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A header button bound to a controller's button; the caption is its accessible name.
ToolButton {
    id: root
    required property ButtonControl control
    property string iconName

    visible: control.shown
    enabled: control.enabled
    implicitWidth: Theme.touch
    implicitHeight: Theme.touch
    icon.source: "qrc:/Images/" + iconName + ".svg"
    icon.color: Theme.textOnPrimary
    icon.width: 28
    icon.height: 28
    display: AbstractButton.IconOnly
    opacity: enabled ? 1 : 0.45
    Accessible.name: control.caption
    ToolTip.visible: hovered
    ToolTip.text: control.caption
    onClicked: control.click()
}
