import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A number field with a minus and a plus button on either side and its caption above, named
// after the field.
ColumnLayout {
    id: root
    required property InputFieldControl field
    required property LabelControl caption
    required property ButtonControl minus
    required property ButtonControl plus
    objectName: field ? field.objectName : ""
    spacing: Theme.spacing.small

    Text {
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.small
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.small
        ControlButton {
            objectName: root.objectName + "Minus"
            implicitWidth: Theme.size.touch
            control: root.minus
        }
        TextField {
            id: input
            objectName: root.objectName + "Input"
            Layout.fillWidth: true
            implicitHeight: Theme.size.touch
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: Theme.font.body
            text: root.field.text
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            background: FieldFrame { focused: input.activeFocus }
            onTextEdited: root.field.edit(text)
            onAccepted: root.field.pressReturn()
            onEditingFinished: root.field.endEdit()
            onActiveFocusChanged: root.field.focused = activeFocus
        }
        ControlButton {
            objectName: root.objectName + "Plus"
            implicitWidth: Theme.size.touch
            control: root.plus
        }
    }
    Connections {
        target: root.field
        function onFocusedChanged() {
            if (root.field.focused && !input.activeFocus)
                input.forceActiveFocus()
        }
    }
}
