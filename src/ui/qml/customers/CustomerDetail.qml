import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// One customer beside the cart: contact and credit, the cart's number, customer and total, and
// the discount, charge and remark that go with this customer into the cart.
CustomerSheet {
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
        spacing: Theme.gap
        visible: value !== ""
        Text {
            Layout.preferredWidth: 130
            text: line.caption.text
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            text: line.value
            color: Theme.text
            font.pixelSize: Theme.bodySize
            wrapMode: Text.WordWrap
        }
    }

    component Card: Rectangle {
        default property alias rows: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * Theme.gap
        radius: 8
        color: Theme.card
        border.color: Theme.divider
        ColumnLayout {
            id: cardColumn
            x: Theme.gap
            y: Theme.gap
            width: parent.width - 2 * Theme.gap
            spacing: 6
        }
    }

    Flickable {
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: page.implicitHeight + 2 * Theme.gap

        ColumnLayout {
            id: page
            x: Theme.gap
            y: Theme.gap
            width: parent.width - 2 * Theme.gap
            spacing: Theme.gap

            Card {
                Text {
                    objectName: "mCustName"
                    Layout.fillWidth: true
                    text: PnlCustomerDetailScript.mCustName.text
                    color: Theme.text
                    font.pixelSize: Theme.titleSize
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
                    spacing: Theme.gap
                    visible: PnlCustomerDetailScript.LaCurreny.text !== ""
                    Text {
                        Layout.preferredWidth: 130
                        text: PnlCustomerDetailScript.m_LaCurrency.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    Image {
                        objectName: "CurryImg"
                        visible: source != ""
                        source: PnlCustomerDetailScript.CurryImg.source
                        sourceSize.width: 30
                        sourceSize.height: 20
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 20
                        fillMode: Image.PreserveAspectFit
                    }
                    Text {
                        objectName: "LaCurreny"
                        Layout.fillWidth: true
                        text: PnlCustomerDetailScript.LaCurreny.text
                        color: Theme.text
                        font.pixelSize: Theme.bodySize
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
                        font.pixelSize: Theme.bodySize
                        font.bold: true
                    }
                    ToolButton {
                        objectName: "mImgCar"
                        implicitWidth: Theme.touch
                        implicitHeight: Theme.touch
                        icon.source: "qrc:/Images/cart.svg"
                        icon.color: Theme.primary
                        Accessible.name: PnlCustomerDetailScript.m_LaCart.text
                        onClicked: PnlCustomerDetailScript.mImgCar.click()
                        Rectangle {
                            visible: PnlCustomerDetailScript.mImgCar.shown
                            anchors { right: parent.right; top: parent.top; margins: 4 }
                            width: Math.max(20, badge.implicitWidth + 8)
                            height: 20
                            radius: 10
                            color: Theme.accent
                            Text {
                                id: badge
                                anchors.centerIn: parent
                                text: PnlCustomerDetailScript.mImgCar.caption
                                color: Theme.text
                                font.pixelSize: Theme.smallSize - 2
                                font.bold: true
                            }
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
                columns: root.width > 560 ? 2 : 1
                columnSpacing: Theme.gap
                rowSpacing: Theme.gap
                StepField {
                    objectName: "mDiscAmt"
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mDiscAmt
                    caption: PnlCustomerDetailScript.m_LaDiscAmt
                    minus: PnlCustomerDetailScript.m_btnSubDiscAmt
                    plus: PnlCustomerDetailScript.m_btnAddDiscAmt
                }
                StepField {
                    objectName: "mDiscPct"
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mDiscPct
                    caption: PnlCustomerDetailScript.m_LaDiscPct
                    minus: PnlCustomerDetailScript.m_btnSubDiscPct
                    plus: PnlCustomerDetailScript.m_btnAddDiscPct
                }
                StepField {
                    objectName: "mAddCharge"
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mAddCharge
                    caption: PnlCustomerDetailScript.m_LaAddCharge
                    minus: PnlCustomerDetailScript.m_btnSubCharge
                    plus: PnlCustomerDetailScript.m_btnAddCharge
                }
                StepField {
                    objectName: "mCharPct"
                    Layout.fillWidth: true
                    field: PnlCustomerDetailScript.mCharPct
                    caption: PnlCustomerDetailScript.m_LaCharPct
                    minus: PnlCustomerDetailScript.m_btnSubCharPct
                    plus: PnlCustomerDetailScript.m_btnAddCharPct
                }
            }

            LabeledField {
                objectName: "mRemark"
                Layout.fillWidth: true
                field: PnlCustomerDetailScript.mRemark
                caption: PnlCustomerDetailScript.m_LaRemark
            }
        }
    }

    actions: [
        ControlButton {
            objectName: "mBtnQuit"
            Layout.fillWidth: true
            control: PnlCustomerDetailScript.mBtnQuit
        },
        ControlButton {
            objectName: "mBtnChargeCust"
            Layout.fillWidth: true
            highlighted: true
            control: PnlCustomerDetailScript.mBtnChargeCust
        }
    ]
}
