import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A check box bound to a controller's toggle and named after it.
CheckBox {
    id: root
    required property ToggleControl toggle
    objectName: toggle ? toggle.objectName : ""
    text: toggle.caption
    font.pixelSize: Theme.font.body
    onToggled: toggle.toggle()
    // The controller's toggle decides; a tap only asks it to flip.
    Binding on checked { value: root.toggle.on }
}
