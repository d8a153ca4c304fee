import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A forgotten password: the account and its address, and the new password twice.
Sheet {
    id: root
    objectName: "panelForgetPwd"
    visible: MainProgram.panelForgetPwd.shown
    title: RegisterForm.LaPwdTitle.text
    closeControl: RegisterForm.BtnGetQuit

    Flickable {
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: fields.implicitHeight + 2 * Theme.spacing.large
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: fields
            x: Theme.spacing.xlarge
            y: Theme.spacing.large
            width: parent.width - 2 * Theme.spacing.xlarge
            spacing: Theme.spacing.large

            LabeledField {
                Layout.fillWidth: true
                field: RegisterForm.TxGetPwdUserName
                caption: RegisterForm.LaPwdUserName
                input.font.capitalization: Font.AllUppercase
            }
            LabeledField {
                Layout.fillWidth: true
                field: RegisterForm.TxGetPwdEmail
                caption: RegisterForm.LaPwdEmail
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            PasswordField {
                Layout.fillWidth: true
                field: RegisterForm.TxGetPwdPasswordSetup
                caption: RegisterForm.LaPwdPasswordSetup
            }
            PasswordField {
                Layout.fillWidth: true
                field: RegisterForm.TxGetPwdPasswordConfirm
                caption: RegisterForm.LaPwdPasswordConfirm
            }
        }
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: RegisterForm.BtnGetQuit },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: RegisterForm.SendForgetPwdLetter }
    ]
}
