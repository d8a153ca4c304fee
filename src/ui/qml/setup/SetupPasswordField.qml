import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A password field with the eye that shows or hides what is typed.
LabeledField {
    id: root
    required property PictureControl eye
    signal eyeClicked()
    input.rightPadding: Theme.size.touch

    ToolButton {
        objectName: "EyeImage"
        parent: root.input
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        implicitWidth: Theme.size.touch
        implicitHeight: Theme.size.touch
        focusPolicy: Qt.NoFocus
        icon.source: root.eye.source
        icon.color: Theme.mutedText
        icon.width: Theme.size.iconSmall
        icon.height: Theme.size.iconSmall
        display: AbstractButton.IconOnly
        Accessible.name: root.caption.text
        onClicked: root.eyeClicked()
    }
}
