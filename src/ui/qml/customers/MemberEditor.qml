import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The customer editor: a new customer under the next free number, or one from the list.
CustomerSheet {
    id: root
    objectName: "MemberEditor"
    anchors.fill: parent
    visible: SolkMain.panelEditMember.shown
    title: EditMemberMain.m_TxtTitle.text
    closeControl: EditMemberMain.btnCancel

    Flickable {
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: form.implicitHeight + 2 * Theme.gap

        ColumnLayout {
            id: form
            x: Theme.gap + 4
            y: Theme.gap
            width: parent.width - 2 * (Theme.gap + 4)
            spacing: Theme.gap

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: EditMemberMain.m_LaMemberNo.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    Text {
                        objectName: "MemberNo"
                        text: EditMemberMain.MemberNo.text
                        color: Theme.text
                        font.pixelSize: Theme.titleSize
                        font.bold: true
                    }
                }
                Text {
                    text: EditMemberMain.m_LaActive.text
                    color: Theme.text
                    font.pixelSize: Theme.bodySize
                }
                Switch {
                    id: active
                    objectName: "isActive"
                    implicitHeight: Theme.touch
                    checkable: false
                    checked: EditMemberMain.isActive.on
                    Accessible.name: EditMemberMain.m_LaActive.text
                    onClicked: EditMemberMain.isActive.toggle()
                    // Drawn without the handle's shadow, which software rendering cannot show.
                    indicator: Rectangle {
                        x: active.leftPadding
                        y: (active.height - height) / 2
                        implicitWidth: 52
                        implicitHeight: 30
                        radius: 15
                        color: active.checked ? Theme.primary : Theme.divider
                        Rectangle {
                            x: active.checked ? parent.width - width - 3 : 3
                            y: 3
                            width: 24
                            height: 24
                            radius: 12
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
                implicitHeight: failedRow.implicitHeight + 2 * Theme.gap
                radius: 8
                color: "#fdecea"
                RowLayout {
                    id: failedRow
                    anchors.fill: parent
                    anchors.margins: Theme.gap
                    spacing: Theme.gap
                    Text {
                        objectName: "m_TxtLoadFailed"
                        Layout.fillWidth: true
                        text: EditMemberMain.m_TxtLoadFailed.text
                        color: "#8a1c12"
                        font.pixelSize: Theme.bodySize
                        wrapMode: Text.WordWrap
                    }
                    ControlButton { objectName: "btnRetry"; control: EditMemberMain.btnRetry }
                }
            }

            LabeledField { objectName: "TxCompName"; Layout.fillWidth: true; field: EditMemberMain.TxCompName; caption: EditMemberMain.m_LaCompName }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                LabeledField { objectName: "TxArea"; Layout.fillWidth: true; field: EditMemberMain.TxArea; caption: EditMemberMain.m_LaArea }
                ControlButton { objectName: "btnArea"; Layout.alignment: Qt.AlignBottom; control: EditMemberMain.btnArea }
            }
            LabeledField { objectName: "TxAttn"; Layout.fillWidth: true; field: EditMemberMain.TxAttn; caption: EditMemberMain.m_LaAttn }
            LabeledField { objectName: "TxAddress"; Layout.fillWidth: true; field: EditMemberMain.TxAddress; caption: EditMemberMain.m_LaAddress }
            LabeledField { objectName: "TxStreet"; Layout.fillWidth: true; field: EditMemberMain.TxStreet; caption: EditMemberMain.m_LaStreet }
            LabeledField { objectName: "TxPCode"; Layout.fillWidth: true; field: EditMemberMain.TxPCode; caption: EditMemberMain.m_LaPCode }
            LabeledField {
                objectName: "TxTel"; Layout.fillWidth: true; field: EditMemberMain.TxTel; caption: EditMemberMain.m_LaTel
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                objectName: "TxMobile"; Layout.fillWidth: true; field: EditMemberMain.TxMobile; caption: EditMemberMain.m_LaMobile
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                objectName: "TxFax"; Layout.fillWidth: true; field: EditMemberMain.TxFax; caption: EditMemberMain.m_LaFax
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledField {
                objectName: "TxEmail"; Layout.fillWidth: true; field: EditMemberMain.TxEmail; caption: EditMemberMain.m_LaEmail
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            LabeledField {
                objectName: "TxUrl"; Layout.fillWidth: true; field: EditMemberMain.TxUrl; caption: EditMemberMain.m_LaUrl
                input.inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: EditMemberMain.m_LaCurrency.text
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                }
                ComboBox {
                    id: currency
                    objectName: "CurrencyDp"
                    Layout.fillWidth: true
                    implicitHeight: Theme.touch
                    font.pixelSize: Theme.bodySize
                    model: EditMemberMain.CurrencyDp.texts
                    currentIndex: EditMemberMain.CurrencyDp.index
                    onActivated: index => EditMemberMain.CurrencyDp.choose(index)
                    delegate: ItemDelegate {
                        required property int index
                        required property var modelData
                        width: currency.width
                        height: Theme.touch
                        highlighted: currency.highlightedIndex === index
                        contentItem: RowLayout {
                            spacing: Theme.gap
                            Image {
                                source: "qrc:/" + (EditMemberMain.CurrencyDp.pictures[index] ?? "")
                                sourceSize.width: 30
                                sourceSize.height: 20
                                Layout.preferredWidth: 30
                                Layout.preferredHeight: 20
                                fillMode: Image.PreserveAspectFit
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData
                                color: Theme.text
                                font.pixelSize: Theme.bodySize
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: Theme.gap
                rowSpacing: Theme.gap
                LabeledField {
                    objectName: "TxDiscount"; Layout.fillWidth: true; field: EditMemberMain.TxDiscount; caption: EditMemberMain.m_LaDiscount
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                LabeledField {
                    objectName: "TxCreditTerm"; Layout.fillWidth: true; field: EditMemberMain.TxCreditTerm; caption: EditMemberMain.m_LaCreditTerm
                    input.inputMethodHints: Qt.ImhDigitsOnly
                }
                LabeledField {
                    objectName: "TxCreditLimited"; Layout.fillWidth: true; field: EditMemberMain.TxCreditLimited; caption: EditMemberMain.m_LaCreditLimited
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                LabeledField {
                    objectName: "TxBalance"; Layout.fillWidth: true; field: EditMemberMain.TxBalance; caption: EditMemberMain.m_LaBalance
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
            }

            LabeledField { objectName: "TxRemark"; Layout.fillWidth: true; field: EditMemberMain.TxRemark; caption: EditMemberMain.m_LaRemark }

            ControlButton { objectName: "btnLogo"; Layout.alignment: Qt.AlignLeft; control: EditMemberMain.btnLogo }
        }
    }

    actions: [
        ControlButton { objectName: "btnCancel"; Layout.fillWidth: true; control: EditMemberMain.btnCancel },
        ControlButton { objectName: "btnSave"; Layout.fillWidth: true; highlighted: true; control: EditMemberMain.btnSave }
    ]
}
