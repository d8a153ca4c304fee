import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A text button bound to a controller's button.
Button {
    id: root
    required property ButtonControl control
    visible: control.shown
    enabled: control.enabled
    text: control.caption
    implicitHeight: Theme.touch
    font.pixelSize: Theme.bodySize
    onClicked: control.click()

    // Drawn without the elevation layer, which software rendering cannot show.
    contentItem: Text {
        text: root.text
        font: root.font
        color: root.highlighted ? Theme.textOnPrimary : Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        opacity: root.enabled ? 1 : 0.5
    }
    background: Rectangle {
        implicitWidth: 88
        implicitHeight: Theme.touch
        radius: 8
        color: root.highlighted ? (root.down ? Theme.primaryDark : Theme.primary)
                                : (root.down ? Theme.divider : "transparent")
        border.color: root.highlighted || root.flat ? "transparent" : Theme.divider
    }
}
