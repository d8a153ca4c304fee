import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A number field of the edit panels, named after the field: its caption above, a minus and a
// plus button beside it.
ColumnLayout {
    id: root
    required property InputFieldControl field
    required property LabelControl caption
    required property ButtonControl minus
    required property ButtonControl plus
    objectName: field ? field.objectName : ""
    spacing: Theme.spacing.small

    component StepButton: Button {
        id: step
        required property ButtonControl control
        required property string sign
        implicitWidth: Theme.size.touch
        implicitHeight: Theme.size.touch
        visible: control.shown
        enabled: control.enabled
        Accessible.name: root.caption.text + " " + sign
        onClicked: control.click()
        contentItem: Text {
            text: step.sign
            font.pixelSize: Theme.font.title
            font.bold: true
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radius.medium
            color: step.down ? Theme.divider : Theme.card
            border.color: Theme.divider
        }
    }

    Text {
        Layout.fillWidth: true
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.small
        elide: Text.ElideRight
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.small
        StepButton {
            objectName: root.objectName + "Minus"
            control: root.minus
            sign: "−"
        }
        TextField {
            id: input
            objectName: root.objectName + "Input"
            Layout.fillWidth: true
            implicitHeight: Theme.size.touch
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: Theme.font.body
            text: root.field.text
            readOnly: root.field.readOnly
            inputMethodHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
            Accessible.name: root.caption.text
            background: FieldFrame {
                focused: input.activeFocus
                tint: root.field.tint
            }
            onTextEdited: root.field.edit(text)
            onAccepted: root.field.pressReturn()
            onEditingFinished: root.field.endEdit()
            // Several screens bind one field: only the one on screen takes part in its focus.
            onActiveFocusChanged: if (visible) root.field.focused = activeFocus
        }
        StepButton {
            objectName: root.objectName + "Plus"
            control: root.plus
            sign: "+"
        }
    }
    Connections {
        target: root.field
        function onFocusedChanged() {
            if (root.field.focused && !input.activeFocus && input.visible)
                input.forceActiveFocus()
        }
    }
}
