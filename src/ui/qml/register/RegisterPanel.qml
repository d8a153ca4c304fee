import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A new vendor's account: name, address, password twice, the agreement in the chosen language.
Sheet {
    id: root
    objectName: "panelRegister"
    visible: MainProgram.panelRegister.shown
    title: RegisterForm.LaTitle.text
    closeControl: RegisterForm.BtnRegisterQuit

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
                field: RegisterForm.TxRegUserName
                caption: RegisterForm.LaUserName
                input.font.capitalization: Font.AllUppercase
            }
            LabeledField {
                Layout.fillWidth: true
                field: RegisterForm.TxRegEmail
                caption: RegisterForm.LaEmail
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            PasswordField {
                Layout.fillWidth: true
                field: RegisterForm.TxPasswordSetup
                caption: RegisterForm.LaPasswordSetup
            }
            PasswordField {
                Layout.fillWidth: true
                field: RegisterForm.TxPasswordConfirm
                caption: RegisterForm.LaPasswordConfirm
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.large
                ToggleBox { toggle: RegisterForm.TogChinese }
                ToggleBox { toggle: RegisterForm.TogEnglish }
            }
            Rectangle {
                Layout.fillWidth: true
                // About a dozen lines of the agreement; the rest scrolls.
                Layout.preferredHeight: Theme.size.picture * 3
                radius: Theme.radius.small
                color: Theme.card
                border.color: Theme.divider
                border.width: Theme.size.line

                ScrollView {
                    id: agreement
                    objectName: "TxLicense"
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.medium
                    clip: true
                    contentWidth: availableWidth
                    Text {
                        width: agreement.availableWidth
                        text: RegisterForm.TxLicense.text
                        wrapMode: Text.WordWrap
                        color: Theme.text
                        font.pixelSize: Theme.font.small
                    }
                }
            }
            CheckBox {
                objectName: "TogAgree"
                Layout.fillWidth: true
                text: RegisterForm.LaAccept.text
                font.pixelSize: Theme.font.body
                onToggled: RegisterForm.TogAgree.toggle()
                Binding on checked { value: RegisterForm.TogAgree.on }
            }
        }
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: RegisterForm.BtnRegisterQuit },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: RegisterForm.SendRegisterLetter }
    ]
}
