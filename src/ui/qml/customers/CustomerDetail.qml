import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// One customer beside the cart: contact and credit, the cart's number, customer and total, and
// the discount, charge and remark that go with this customer into the cart.
Sheet {
    id: root
    objectName: "CustomerDetail"
    anchors.fill: parent
    visible: SolkMain.m_PnlCustomerDetail.shown
    title: PnlCustomerDetailScript.m_TxtTitle.text
    closeControl: PnlCustomerDetailScript.mBtnQuit

    component InfoLine: RowLayout {
        id: line
        required property LabelControl caption
        required property string value
        Layout.fillWidth: true
        spacing: Theme.spacing.large
        visible: value !== ""
        Text {
            Layout.preferredWidth: Theme.size.caption
            text: line.caption.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            text: line.value
            color: Theme.text
            font.pixelSize: Theme.font.body
            wrapMode: Text.WordWrap
        }
    }

    component Card: Rectangle {
        default property alias rows: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Theme.spacing.large
        radius: Theme.radius.medium
        color: Theme.card
        border.color: Theme.divider
        ColumnLayout {
            id: cardColumn
            x: Theme.spacing.large
            y: Theme.spacing.large
            width: parent.width - 2 * Theme.spacing.large
            spacing: Theme.spacing.medium
        }
    }

    Flickable {
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: page.implicitHeight + 2 * Theme.spacing.large

        ColumnLayout {
            id: page
            x: Theme.spacing.large
            y: Theme.spacing.large
            width: parent.width - 2 * Theme.spacing.large
            spacing: Theme.spacing.large

            Card {
                ControlText {
                    label: PnlCustomerDetailScript.mCustName
                    Layout.fillWidth: true
                    color: Theme.text
                    font.pixelSize: Theme.font.title
                    font.bold: true
                    wrapMode: Text.WordWrap
                }
                InfoLine { caption: PnlCustomerDetailScript.m_LaCustNo; value: PnlCustomerDetailScript.mCustNo.text }
                InfoLine { caption: PnlCustomerDetailScript.m_LaAttn; value: PnlCustomerDetailScript.mAttn.text }
                InfoLine { caption: PnlCustomerDetailScript.m_LaTel; value: PnlCustomerDetailScript.mTel.text }
                InfoLine { caption: PnlCustomerDetailScript.m_LaFax; value: PnlCustomerDetailScript.mFax.text }
                InfoLine {
                    caption: PnlCustomerDetailScript.m_LaAddress
                    value: [PnlCustomerDetailScript.mAddress.text, PnlCustomerDetailScript.mStreet.text,
                            PnlCustomerDetailScript.mPCode.text].filter(t => t !== "").join("\n")
                }
                InfoLine { caption: PnlCustomerDetailScript.m_LaCreditTerm; value: PnlCustomerDetailScript.mCreditTerm.text }
                InfoLine { objectName: "mCreditBal"; caption: PnlCustomerDetailScript.m_LaCreditBal; value: PnlCustomerDetailScript.mCreditBal.text }
                InfoLine { caption: PnlCustomerDetailScript.m_LaMemDiscPct; value: PnlCustomerDetailScript.mMemDiscPct.text }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.large
                    visible: PnlCustomerDetailScript.LaCurreny.text !== ""
                    Text {
                        Layout.preferredWidth: Theme.size.caption
                        text: PnlCustomerDetailScript.m_LaCurrency.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                    }
                    ControlImage {
                        picture: PnlCustomerDetailScript.CurryImg
                        visible: source != ""
                        sourceSize.width: Theme.size.flag * 3 / 2
                        sourceSize.height: Theme.size.flag
                        Layout.preferredWidth: Theme.size.flag * 3 / 2
                        Layout.preferredHeight: Theme.size.flag
                        fillMode: Image.PreserveAspectFit
                    }
                    ControlText {
                        label: PnlCustomerDetailScript.LaCurreny
                        Layout.fillWidth: true
                        color: Theme.text
                        font.pixelSize: Theme.font.body
                        wrapMode: Text.WordWrap
                    }
                }
            }

            Card {
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: PnlCustomerDetailScript.m_LaCart.text
                        color: Theme.text
                        font.pixelSize: Theme.font.body
                        font.bold: true
                    }
                    ToolButton {
                        objectName: "mImgCar"
                        implicitWidth: Theme.size.touch
                        implicitHeight: Theme.size.touch
                        icon.source: "qrc:/Images/cart.svg"
                        icon.color: Theme.primary
                        Accessible.name: PnlCustomerDetailScript.m_LaCart.text
                        onClicked: PnlCustomerDetailScript.mImgCar.click()
                        CountBadge {
                            visible: PnlCustomerDetailScript.mImgCar.shown
                            anchors { right: parent.right; top: parent.top; margins: Theme.spacing.small }
                            text: PnlCustomerDetailScript.mImgCar.caption
                        }
                    }
                }
                InfoLine { caption: PnlCustomerDetailScript.m_LaInvNo; value: PnlCustomerDetailScript.mInvNo.text }
                InfoLine { caption: PnlCustomerDetailScript.m_LaDate; value: PnlCustomerDetailScript.mDate.text }
                InfoLine { caption: PnlCustomerDetailScript.m_LaCurCustName; value: PnlCustomerDetailScript.mCurCustName.text }
                InfoLine { objectName: "mSaleAmount"; caption: PnlCustomerDetailScript.m_LaSaleAmount; value: PnlCustomerDetailScript.mSaleAmount.text }
            }

            GridLayout {
                Layout.fillWidth: true
                // Side by side from a small tablet's width.
                columns: root.width > 560 ? 2 : 1
                columnSpacing: Theme.spacing.large
                rowSpacing: Theme.spacing.large
                StepField {
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mDiscAmt
                    caption: PnlCustomerDetailScript.m_LaDiscAmt
                    minus: PnlCustomerDetailScript.m_btnSubDiscAmt
                    plus: PnlCustomerDetailScript.m_btnAddDiscAmt
                }
                StepField {
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mDiscPct
                    caption: PnlCustomerDetailScript.m_LaDiscPct
                    minus: PnlCustomerDetailScript.m_btnSubDiscPct
                    plus: PnlCustomerDetailScript.m_btnAddDiscPct
                }
                StepField {
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mAddCharge
                    caption: PnlCustomerDetailScript.m_LaAddCharge
                    minus: PnlCustomerDetailScript.m_btnSubCharge
                    plus: PnlCustomerDetailScript.m_btnAddCharge
                }
                StepField {
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mCharPct
                    caption: PnlCustomerDetailScript.m_LaCharPct
                    minus: PnlCustomerDetailScript.m_btnSubCharPct
                    plus: PnlCustomerDetailScript.m_btnAddCharPct
                }
            }

            LabeledField {
                Layout.fillWidth: true
                field: PnlCustomerDetailScript.mRemark
                caption: PnlCustomerDetailScript.m_LaRemark
            }
        }
    }

    actions: [
        ControlButton {
            Layout.fillWidth: true
            control: PnlCustomerDetailScript.mBtnQuit
        },
        ControlButton {
            Layout.fillWidth: true
            highlighted: true
            control: PnlCustomerDetailScript.mBtnChargeCust
        }
    ]
}
