import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The code from the mail, over whichever of the two panels asked for it.
EditorSheet {
    id: root
    objectName: "PnlShowVerify"
    panel: RegisterForm.PnlShowVerify
    visible: RegisterForm.PnlShowVerify.shown
             && (MainProgram.panelRegister.shown || MainProgram.panelForgetPwd.shown)
    title: RegisterForm.LaVerifyTitle.text

    Text {
        Layout.fillWidth: true
        text: RegisterForm.LaVerifyCode.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.small
        wrapMode: Text.WordWrap
    }
    LabeledField {
        id: code
        Layout.fillWidth: true
        field: RegisterForm.TxVerifyConfirm
        caption: RegisterForm.LaVerifyTitle
        input.inputMethodHints: Qt.ImhDigitsOnly
        input.maximumLength: 6
        input.horizontalAlignment: TextInput.AlignHCenter
        input.font.pixelSize: Theme.font.title
        input.font.letterSpacing: Theme.spacing.small
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: RegisterForm.BtnVerifyQuit },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: RegisterForm.BtnVerifyConfirm }
    ]
}
