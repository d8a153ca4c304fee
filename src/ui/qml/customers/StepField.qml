import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A number field with a minus and a plus button on either side and its caption above.
ColumnLayout {
    id: root
    required property InputFieldControl field
    required property LabelControl caption
    required property ButtonControl minus
    required property ButtonControl plus
    spacing: 4

    Text {
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.smallSize
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        ControlButton {
            objectName: root.objectName + "Minus"
            implicitWidth: Theme.touch
            control: root.minus
        }
        TextField {
            id: input
            objectName: root.objectName + "Input"
            Layout.fillWidth: true
            implicitHeight: Theme.touch
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: Theme.bodySize
            text: root.field.text
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            background: Rectangle {
                radius: 6
                color: Theme.card
                border.color: input.activeFocus ? Theme.primary : Theme.divider
                border.width: input.activeFocus ? 2 : 1
            }
            onTextEdited: root.field.edit(text)
            onAccepted: root.field.pressReturn()
            onEditingFinished: root.field.endEdit()
            onActiveFocusChanged: root.field.focused = activeFocus
        }
        ControlButton {
            objectName: root.objectName + "Plus"
            implicitWidth: Theme.touch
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
