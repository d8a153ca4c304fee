import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// Closing the account: the warning, the account name, its e-mail address and the
// administrator's password; the vendor's data can be downloaded first.
Sheet {
    id: root
    objectName: "CloseAccountPanel"
    anchors.fill: parent
    visible: SolkMain.PnlConfirmUnRegister.shown
    title: UnRegisterVendor.TxTitle.text
    closeControl: UnRegisterVendor.btnCancel

    Flickable {
        objectName: "closeAccountForm"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: form.implicitHeight + 2 * Theme.spacing.large

        ColumnLayout {
            id: form
            x: Theme.spacing.xlarge
            y: Theme.spacing.large
            width: parent.width - 2 * Theme.spacing.xlarge
            spacing: Theme.spacing.large

            Rectangle {
                objectName: "closeWarning"
                Layout.fillWidth: true
                implicitHeight: warning.implicitHeight + 2 * Theme.spacing.large
                radius: Theme.radius.medium
                color: Theme.errorBack
                ControlText {
                    id: warning
                    label: UnRegisterVendor.TxWarning
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.large
                    color: Theme.errorText
                    font.pixelSize: Theme.font.body
                    wrapMode: Text.WordWrap
                }
            }

            // The data first: once the account is closed nothing of it can be fetched.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: download.implicitHeight + 2 * Theme.spacing.large
                radius: Theme.radius.medium
                color: Theme.card
                border.color: Theme.divider
                ColumnLayout {
                    id: download
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.large
                    spacing: Theme.spacing.medium
                    ControlText {
                        label: UnRegisterVendor.m_LaDownload
                        Layout.fillWidth: true
                        color: Theme.text
                        font.pixelSize: Theme.font.body
                        wrapMode: Text.WordWrap
                    }
                    ControlButton { Layout.alignment: Qt.AlignLeft; control: UnRegisterVendor.btnDownload }
                }
            }

            ControlText {
                label: UnRegisterVendor.TxSelect
                Layout.fillWidth: true
                color: Theme.mutedText
                font.pixelSize: Theme.font.body
                wrapMode: Text.WordWrap
            }

            LabeledField {
                Layout.fillWidth: true; field: UnRegisterVendor.TxRegUserName; caption: UnRegisterVendor.m_LaUserName
                input.inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
            }
            LabeledField {
                Layout.fillWidth: true; field: UnRegisterVendor.TxRegEmail; caption: UnRegisterVendor.m_LaEmail
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            LabeledField { Layout.fillWidth: true; field: UnRegisterVendor.TxPassword; caption: UnRegisterVendor.m_LaPassword }
        }
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: UnRegisterVendor.btnCancel },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: UnRegisterVendor.btnContinue }
    ]
}
