import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A caption above an input field bound to a controller's field.
ColumnLayout {
    id: root
    required property InputFieldControl field
    required property LabelControl caption
    property alias input: input
    spacing: 4

    Text {
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
    }
    TextField {
        id: input
        Layout.fillWidth: true
        implicitHeight: Theme.touch
        font.pixelSize: Theme.bodySize
        leftPadding: 12
        rightPadding: 12
        text: root.field.text
        readOnly: root.field.readOnly
        placeholderText: root.field.placeholder
        echoMode: root.field.passwordMode ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.field.passwordMode ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNoPredictiveText
        background: Rectangle {
            radius: 6
            color: root.field.tint !== "" && input.activeFocus ? root.field.tint : Theme.card
            border.color: input.activeFocus ? Theme.primary : Theme.divider
            border.width: input.activeFocus ? 2 : 1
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
