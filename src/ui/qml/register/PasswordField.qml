import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// A password field with an eye at its right end that shows or hides what was typed.
LabeledField {
    id: root
    property bool revealed: false

    Binding {
        target: root.input
        property: "echoMode"
        value: root.revealed ? TextInput.Normal : TextInput.Password
    }
    Binding {
        target: root.input
        property: "rightPadding"
        value: eye.width + Theme.spacing.small
    }

    ToolButton {
        id: eye
        objectName: root.objectName + "Eye"
        parent: root.input
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Theme.size.touch
        implicitHeight: Theme.size.touch
        focusPolicy: Qt.NoFocus
        icon.source: root.revealed ? "qrc:/Images/eye-off.svg" : "qrc:/Images/eye.svg"
        icon.color: Theme.mutedText
        icon.width: Theme.size.iconSmall
        icon.height: Theme.size.iconSmall
        display: AbstractButton.IconOnly
        Accessible.name: root.revealed ? RegisterForm.LaHidePassword.text : RegisterForm.LaShowPassword.text
        onClicked: root.revealed = !root.revealed
    }
}
