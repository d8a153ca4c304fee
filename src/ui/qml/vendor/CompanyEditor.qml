import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The company information: the vendor's own record, its currency and logo, and the way to
// closing the account.
Sheet {
    id: root
    objectName: "CompanyEditor"
    anchors.fill: parent
    visible: SolkMain.panelEditVendor.shown
    title: EditVendorMain.m_TxtTitle.text
    closeControl: EditVendorMain.btnCancel

    Flickable {
        objectName: "companyForm"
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

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.large
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.tiny
                    Text {
                        text: EditVendorMain.m_LaRegNo.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                    }
                    ControlText {
                        label: EditVendorMain.TxRegNo
                        color: Theme.text
                        font.pixelSize: Theme.font.title
                        font.bold: true
                    }
                }
                // The logo in use; the button below it opens the logo editor.
                ColumnLayout {
                    spacing: Theme.spacing.small
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: Theme.size.picture
                        implicitHeight: Theme.size.picture
                        radius: Theme.radius.medium
                        color: Theme.card
                        border.color: Theme.divider
                        ControlImage {
                            picture: EditVendorMain.LogoImage
                            anchors.fill: parent
                            anchors.margins: Theme.spacing.small
                            fillMode: Image.PreserveAspectFit
                            sourceSize.width: Theme.size.picture
                            sourceSize.height: Theme.size.picture
                            asynchronous: true
                        }
                    }
                    ControlButton { Layout.alignment: Qt.AlignHCenter; control: EditVendorMain.btnSelectLogo }
                }
            }

            LabeledField { Layout.fillWidth: true; field: EditVendorMain.TxCompName; caption: EditVendorMain.m_LaCompName }
            LabeledField { Layout.fillWidth: true; field: EditVendorMain.TxAttn; caption: EditVendorMain.m_LaAttn }
            LabeledField { Layout.fillWidth: true; field: EditVendorMain.TxAddress; caption: EditVendorMain.m_LaAddress }
            LabeledField { Layout.fillWidth: true; field: EditVendorMain.TxStreet; caption: EditVendorMain.m_LaStreet }
            LabeledField { Layout.fillWidth: true; field: EditVendorMain.TxPCode; caption: EditVendorMain.m_LaPCode }
            LabeledField {
                Layout.fillWidth: true; field: EditVendorMain.TxTel; caption: EditVendorMain.m_LaTel
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                Layout.fillWidth: true; field: EditVendorMain.TxMobile; caption: EditVendorMain.m_LaMobile
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                Layout.fillWidth: true; field: EditVendorMain.TxFax; caption: EditVendorMain.m_LaFax
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                Layout.fillWidth: true; field: EditVendorMain.TxEmail; caption: EditVendorMain.m_LaEmail
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            LabeledField {
                Layout.fillWidth: true; field: EditVendorMain.TxUrl; caption: EditVendorMain.m_LaUrl
                input.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.small
                Text {
                    text: EditVendorMain.m_LaCurrency.text
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                }
                RowLayout {
                    spacing: Theme.spacing.large
                    ControlImage {
                        picture: EditVendorMain.CurryImg
                        sourceSize.width: Theme.size.flag * 3 / 2
                        sourceSize.height: Theme.size.flag
                        Layout.preferredWidth: Theme.size.flag * 3 / 2
                        Layout.preferredHeight: Theme.size.flag
                        fillMode: Image.PreserveAspectFit
                    }
                    ControlText {
                        label: EditVendorMain.LaCurreny
                        Layout.fillWidth: true
                        color: Theme.text
                        font.pixelSize: Theme.font.body
                        elide: Text.ElideRight
                    }
                }
            }

            ControlButton { Layout.alignment: Qt.AlignLeft; control: EditVendorMain.btnUnRegister }
        }
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: EditVendorMain.btnCancel },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: EditVendorMain.btnRegister }
    ]
}
