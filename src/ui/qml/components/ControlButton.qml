import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A text button bound to a controller's button.
Button {
    required property ButtonControl control
    visible: control.shown
    enabled: control.enabled
    text: control.caption
    implicitHeight: Theme.touch
    font.pixelSize: Theme.bodySize
    onClicked: control.click()
}
