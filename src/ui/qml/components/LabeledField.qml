import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A caption above an input field bound to a controller's field, named after the field.
ColumnLayout {
    id: root
    required property InputFieldControl field
    required property LabelControl caption
    property alias input: input
    objectName: field ? field.objectName : ""
    spacing: Theme.spacing.small

    Text {
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.small
    }
    TextField {
        id: input
        Layout.fillWidth: true
        implicitHeight: Theme.size.touch
        font.pixelSize: Theme.font.body
        leftPadding: Theme.spacing.large
        rightPadding: Theme.spacing.large
        text: root.field.text
        readOnly: root.field.readOnly
        placeholderText: root.field.placeholder
        echoMode: root.field.passwordMode ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.field.passwordMode ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNoPredictiveText
        background: FieldFrame {
            focused: input.activeFocus
            tint: root.field.tint
        }
        onTextEdited: root.field.edit(text)
        onAccepted: root.field.pressReturn()
        onEditingFinished: root.field.endEdit()
        onActiveFocusChanged: root.field.focused = activeFocus
        Component.onCompleted: if (root.field.focused) input.forceActiveFocus()
    }
    Connections {
        target: root.field
        function onFocusedChanged() {
            if (root.field.focused && !input.activeFocus)
                input.forceActiveFocus()
        }
    }
}
