import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A text button bound to a controller's button, named after it.
Button {
    id: root
    required property ButtonControl control
    objectName: control ? control.objectName : ""
    visible: control.shown
    enabled: control.enabled
    text: control.caption
    implicitHeight: Theme.size.touch
    font.pixelSize: Theme.font.body
    // Room for a caption on two lines.
    topPadding: Theme.spacing.small
    bottomPadding: Theme.spacing.small
    onClicked: control.click()

    // Drawn without the elevation layer, which software rendering cannot show.
    contentItem: Text {
        text: root.text
        font: root.font
        color: root.highlighted ? Theme.textOnPrimary : Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A narrow button takes its caption on two lines rather than cutting it.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        lineHeight: 0.9
        elide: Text.ElideRight
        opacity: root.enabled ? 1 : 0.5
    }
    background: Rectangle {
        implicitWidth: Theme.size.button
        implicitHeight: Theme.size.touch
        radius: Theme.radius.medium
        color: root.highlighted ? (root.down ? Theme.primaryDark : Theme.primary)
                                : (root.down ? Theme.divider : "transparent")
        border.color: root.highlighted || root.flat ? "transparent" : Theme.divider
    }
}
