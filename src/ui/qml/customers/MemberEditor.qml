import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The customer editor: a new customer under the next free number, or one from the list.
Sheet {
    id: root
    objectName: "MemberEditor"
    anchors.fill: parent
    visible: SolkMain.panelEditMember.shown
    title: EditMemberMain.m_TxtTitle.text
    closeControl: EditMemberMain.btnCancel

    Flickable {
        objectName: "memberForm"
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
                        text: EditMemberMain.m_LaMemberNo.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                    }
                    ControlText {
                        label: EditMemberMain.MemberNo
                        color: Theme.text
                        font.pixelSize: Theme.font.title
                        font.bold: true
                    }
                }
                Text {
                    text: EditMemberMain.m_LaActive.text
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                }
                Switch {
                    id: active
                    objectName: "isActive"
                    implicitHeight: Theme.size.touch
                    checkable: false
                    checked: EditMemberMain.isActive.on
                    Accessible.name: EditMemberMain.m_LaActive.text
                    onClicked: EditMemberMain.isActive.toggle()
                    // Drawn without the handle's shadow, which software rendering cannot show.
                    indicator: Rectangle {
                        x: active.leftPadding
                        y: (active.height - height) / 2
                        implicitWidth: Theme.size.touch
                        implicitHeight: handle.height + 2 * handle.y
                        radius: height / 2
                        color: active.checked ? Theme.primary : Theme.divider
                        Rectangle {
                            id: handle
                            x: active.checked ? parent.width - width - y : y
                            y: Theme.spacing.small
                            width: Theme.size.iconSmall
                            height: width
                            radius: width / 2
                            color: Theme.card
                        }
                    }
                }
            }

            // The customer could not be loaded: saving is off until a retry succeeds.
            Rectangle {
                objectName: "loadFailed"
                Layout.fillWidth: true
                visible: EditMemberMain.m_TxtLoadFailed.shown
                implicitHeight: failedRow.implicitHeight + 2 * Theme.spacing.large
                radius: Theme.radius.medium
                color: Theme.errorBack
                RowLayout {
                    id: failedRow
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.large
                    spacing: Theme.spacing.large
                    ControlText {
                        label: EditMemberMain.m_TxtLoadFailed
                        Layout.fillWidth: true
                        color: Theme.errorText
                        font.pixelSize: Theme.font.body
                        wrapMode: Text.WordWrap
                    }
                    ControlButton { control: EditMemberMain.btnRetry }
                }
            }

            LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxCompName; caption: EditMemberMain.m_LaCompName }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxArea; caption: EditMemberMain.m_LaArea }
                ControlButton { Layout.alignment: Qt.AlignBottom; control: EditMemberMain.btnArea }
            }
            LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxAttn; caption: EditMemberMain.m_LaAttn }
            LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxAddress; caption: EditMemberMain.m_LaAddress }
            LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxStreet; caption: EditMemberMain.m_LaStreet }
            LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxPCode; caption: EditMemberMain.m_LaPCode }
            LabeledField {
                Layout.fillWidth: true; field: EditMemberMain.TxTel; caption: EditMemberMain.m_LaTel
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                Layout.fillWidth: true; field: EditMemberMain.TxMobile; caption: EditMemberMain.m_LaMobile
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                Layout.fillWidth: true; field: EditMemberMain.TxFax; caption: EditMemberMain.m_LaFax
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                Layout.fillWidth: true; field: EditMemberMain.TxEmail; caption: EditMemberMain.m_LaEmail
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            LabeledField {
                Layout.fillWidth: true; field: EditMemberMain.TxUrl; caption: EditMemberMain.m_LaUrl
                input.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.small
                Text {
                    text: EditMemberMain.m_LaCurrency.text
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                }
                ComboBox {
                    id: currency
                    objectName: "CurrencyDp"
                    Layout.fillWidth: true
                    implicitHeight: Theme.size.touch
                    font.pixelSize: Theme.font.body
                    model: EditMemberMain.CurrencyDp.texts
                    currentIndex: EditMemberMain.CurrencyDp.index
                    onActivated: index => EditMemberMain.CurrencyDp.choose(index)
                    delegate: ItemDelegate {
                        required property int index
                        required property var modelData
                        width: currency.width
                        height: Theme.size.touch
                        highlighted: currency.highlightedIndex === index
                        contentItem: RowLayout {
                            spacing: Theme.spacing.large
                            Image {
                                source: "qrc:/" + (EditMemberMain.CurrencyDp.pictures[index] ?? "")
                                sourceSize.width: Theme.size.flag * 3 / 2
                                sourceSize.height: Theme.size.flag
                                Layout.preferredWidth: Theme.size.flag * 3 / 2
                                Layout.preferredHeight: Theme.size.flag
                                fillMode: Image.PreserveAspectFit
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData
                                color: Theme.text
                                font.pixelSize: Theme.font.body
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: Theme.spacing.large
                rowSpacing: Theme.spacing.large
                LabeledField {
                    Layout.fillWidth: true; field: EditMemberMain.TxDiscount; caption: EditMemberMain.m_LaDiscount
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                LabeledField {
                    Layout.fillWidth: true; field: EditMemberMain.TxCreditTerm; caption: EditMemberMain.m_LaCreditTerm
                    input.inputMethodHints: Qt.ImhDigitsOnly
                }
                LabeledField {
                    Layout.fillWidth: true; field: EditMemberMain.TxCreditLimited; caption: EditMemberMain.m_LaCreditLimited
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                LabeledField {
                    Layout.fillWidth: true; field: EditMemberMain.TxBalance; caption: EditMemberMain.m_LaBalance
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
            }

            LabeledField { Layout.fillWidth: true; field: EditMemberMain.TxRemark; caption: EditMemberMain.m_LaRemark }

            ControlButton { Layout.alignment: Qt.AlignLeft; control: EditMemberMain.btnLogo }
        }
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: EditMemberMain.btnCancel },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: EditMemberMain.btnSave }
    ]
}
