import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The order being entered (the cart): number, date and clock, the customer, the lines, the
// footer with discount, charge, remark, currency and total, and the actions.
Rectangle {
    id: root
    objectName: "panelViewInvoice"
    visible: SolkMain.panelViewInvoice.shown
    color: Theme.page

    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Title bar: close, the order and its number, date and time.
        TitleBar {
            Layout.fillWidth: true
            title: InvEntryManager.m_TxtTitle.text
            subtitle: InvEntryManager.m_LaInvNum.text + " " + InvEntryManager.txtInvNum.text
            subtitleLabel.objectName: InvEntryManager.txtInvNum.objectName
            closeControl: InvEntryManager.mbtnQuit

            ColumnLayout {
                spacing: 0
                ControlText {
                    label: InvEntryManager.txtInvDate
                    Layout.alignment: Qt.AlignRight
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.font.small
                }
                ControlText {
                    label: InvEntryManager.txtInvTime
                    Layout.alignment: Qt.AlignRight
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.font.small
                    font.bold: true
                }
            }
        }

        // The customer: a tap chooses or changes it.
        Rectangle {
            objectName: "mbtnEditCustomer"
            Layout.fillWidth: true
            implicitHeight: customer.implicitHeight + 2 * customer.y
            color: customerTap.pressed ? Theme.divider : Theme.card
            Accessible.role: Accessible.Button
            Accessible.name: InvEntryManager.mbtnEditCustomer.caption
            MouseArea {
                id: customerTap
                anchors.fill: parent
                onClicked: InvEntryManager.mbtnEditCustomer.click()
            }
            RowLayout {
                id: customer
                x: Theme.spacing.xlarge
                y: Theme.spacing.medium
                width: parent.width - 2 * x
                spacing: Theme.spacing.large
                Image {
                    Layout.preferredWidth: Theme.size.icon
                    Layout.preferredHeight: Theme.size.icon
                    source: "qrc:/Images/people.svg"
                    sourceSize.width: 2 * Theme.size.icon
                    sourceSize.height: 2 * Theme.size.icon
                    opacity: 0.6
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.tiny
                    Text {
                        text: InvEntryManager.m_LaCustomer.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                    }
                    Text {
                        objectName: "txtCustName"
                        Layout.fillWidth: true
                        readonly property bool chosen: InvEntryManager.txtCustName.text !== ""
                        text: chosen ? InvEntryManager.txtCustName.text : InvEntryManager.m_LaNoCustomer.text
                        color: chosen ? Theme.text : Theme.mutedText
                        font.pixelSize: Theme.font.body
                        font.bold: chosen
                        font.italic: !chosen
                        elide: Text.ElideRight
                    }
                    ControlText {
                        label: InvEntryManager.txtAddress
                        Layout.fillWidth: true
                        visible: text !== ""
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Text {
                    text: "›"
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.title
                }
            }
            Divider { anchors.bottom: parent.bottom }
        }

        // The lines.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: lines
                objectName: "InvoiceEntryViewList"
                anchors.fill: parent
                clip: true
                model: InvEntryManager.mLoopListView
                boundsBehavior: Flickable.StopAtBounds
                delegate: CartLineRow {
                    width: ListView.view.width
                }
                ScrollIndicator.vertical: ScrollIndicator {}
                Connections {
                    target: InvEntryManager.mLoopListView
                    function onScrollRequested(index) { lines.positionViewAtIndex(index, ListView.Beginning) }
                }
            }
            Text {
                objectName: "cartEmpty"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spacing.huge
                visible: lines.count === 0
                text: InvEntryManager.m_LaEmpty.text
                color: Theme.mutedText
                font.pixelSize: Theme.font.body
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        // The footer: discount, charge and remark, currency and total; a tap edits them.
        Rectangle {
            objectName: "mbtnEditFooter"
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 2 * footer.y
            color: footerTap.pressed ? Theme.divider : Theme.card
            Accessible.role: Accessible.Button
            Accessible.name: InvEntryManager.mbtnEditFooter.caption
            MouseArea {
                id: footerTap
                anchors.fill: parent
                onClicked: InvEntryManager.mbtnEditFooter.click()
            }
            Divider { anchors.top: parent.top }
            ColumnLayout {
                id: footer
                x: Theme.spacing.xlarge
                y: Theme.spacing.medium
                width: parent.width - 2 * x
                spacing: Theme.spacing.small
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.xlarge
                    Text {
                        objectName: "txtTotalDisc"
                        text: InvEntryManager.m_LaDiscount.text + "  " + InvEntryManager.txtTotalDisc.text
                        color: Theme.text
                        font.pixelSize: Theme.font.small
                    }
                    Text {
                        objectName: "txtTotalAddCharge"
                        Layout.fillWidth: true
                        text: InvEntryManager.m_LaCharge.text + "  " + InvEntryManager.txtTotalAddCharge.text
                        color: Theme.text
                        font.pixelSize: Theme.font.small
                        elide: Text.ElideRight
                    }
                    Text {
                        text: InvEntryManager.mbtnEditFooter.caption
                        color: Theme.primary
                        font.pixelSize: Theme.font.small
                        font.bold: true
                    }
                }
                Text {
                    objectName: "txtRemark"
                    Layout.fillWidth: true
                    visible: InvEntryManager.txtRemark.text !== ""
                    text: InvEntryManager.m_LaRemark.text + "  " + InvEntryManager.txtRemark.text
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.medium
                    ControlImage {
                        picture: InvEntryManager.CurryImg
                        Layout.preferredWidth: Theme.size.flag * 3 / 2
                        Layout.preferredHeight: Theme.size.flag
                        sourceSize.width: Theme.size.flag * 3
                        sourceSize.height: Theme.size.flag * 2
                        fillMode: Image.PreserveAspectFit
                    }
                    ControlText {
                        label: InvEntryManager.LaCurreny
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.body
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: InvEntryManager.m_LaTotal.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.body
                    }
                    ControlText {
                        label: InvEntryManager.txtTotalAmount
                        color: Theme.primary
                        font.pixelSize: Theme.font.title
                        font.bold: true
                    }
                }
            }
        }

        // The actions.
        ActionBar {
            Layout.fillWidth: true
            ControlButton {
                Layout.fillWidth: true
                font.capitalization: Font.MixedCase
                control: InvEntryManager.mbtnAddItem
            }
            ControlButton {
                Layout.fillWidth: true
                font.capitalization: Font.MixedCase
                control: InvEntryManager.mbtnDelItem
            }
            ControlButton {
                Layout.fillWidth: true
                highlighted: true
                font.capitalization: Font.MixedCase
                control: InvEntryManager.mbtnSettle
            }
        }
    }

    EditLinePanel {
        anchors.fill: parent
        panel: InvEntryManager.mPnlInvEditDetail
    }
    EditHeaderPanel {
        anchors.fill: parent
        panel: InvEntryManager.mPnlInvEditFooter
    }
}
