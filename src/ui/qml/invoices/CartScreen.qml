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
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch + 16
            color: Theme.primary
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 12
                spacing: 8
                ToolButton {
                    objectName: "mbtnQuit"
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    icon.source: "qrc:/Images/close.svg"
                    icon.color: Theme.textOnPrimary
                    Accessible.name: InvEntryManager.mbtnQuit.caption
                    onClicked: InvEntryManager.mbtnQuit.click()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        Layout.fillWidth: true
                        text: InvEntryManager.m_TxtTitle.text
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.titleSize
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "txtInvNum"
                        Layout.fillWidth: true
                        text: InvEntryManager.m_LaInvNum.text + " " + InvEntryManager.txtInvNum.text
                        color: Theme.textOnPrimary
                        opacity: 0.9
                        font.pixelSize: Theme.smallSize
                        elide: Text.ElideMiddle
                    }
                }
                ColumnLayout {
                    spacing: 0
                    Text {
                        objectName: "txtInvDate"
                        Layout.alignment: Qt.AlignRight
                        text: InvEntryManager.txtInvDate.text
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.smallSize
                    }
                    Text {
                        objectName: "txtInvTime"
                        Layout.alignment: Qt.AlignRight
                        text: InvEntryManager.txtInvTime.text
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.smallSize
                        font.bold: true
                    }
                }
            }
        }

        // The customer: a tap chooses or changes it.
        Rectangle {
            objectName: "mbtnEditCustomer"
            Layout.fillWidth: true
            implicitHeight: customer.implicitHeight + 20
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
                x: 16
                y: 10
                width: parent.width - 32
                spacing: 12
                Image {
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    source: "qrc:/Images/people.svg"
                    sourceSize.width: 56
                    sourceSize.height: 56
                    opacity: 0.6
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: InvEntryManager.m_LaCustomer.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    Text {
                        objectName: "txtCustName"
                        Layout.fillWidth: true
                        readonly property bool chosen: InvEntryManager.txtCustName.text !== ""
                        text: chosen ? InvEntryManager.txtCustName.text : InvEntryManager.m_LaNoCustomer.text
                        color: chosen ? Theme.text : Theme.mutedText
                        font.pixelSize: Theme.bodySize + 1
                        font.bold: chosen
                        font.italic: !chosen
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "txtAddress"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: InvEntryManager.txtAddress.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Text {
                    text: "›"
                    color: Theme.mutedText
                    font.pixelSize: Theme.titleSize + 6
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: Theme.divider
            }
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
                width: parent.width - 64
                visible: lines.count === 0
                text: InvEntryManager.m_LaEmpty.text
                color: Theme.mutedText
                font.pixelSize: Theme.bodySize
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        // The footer: discount, charge and remark, currency and total; a tap edits them.
        Rectangle {
            objectName: "mbtnEditFooter"
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 20
            color: footerTap.pressed ? Theme.divider : Theme.card
            Accessible.role: Accessible.Button
            Accessible.name: InvEntryManager.mbtnEditFooter.caption
            MouseArea {
                id: footerTap
                anchors.fill: parent
                onClicked: InvEntryManager.mbtnEditFooter.click()
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.divider
            }
            ColumnLayout {
                id: footer
                x: 16
                y: 10
                width: parent.width - 32
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    Text {
                        objectName: "txtTotalDisc"
                        text: InvEntryManager.m_LaDiscount.text + "  " + InvEntryManager.txtTotalDisc.text
                        color: Theme.text
                        font.pixelSize: Theme.smallSize + 1
                    }
                    Text {
                        objectName: "txtTotalAddCharge"
                        Layout.fillWidth: true
                        text: InvEntryManager.m_LaCharge.text + "  " + InvEntryManager.txtTotalAddCharge.text
                        color: Theme.text
                        font.pixelSize: Theme.smallSize + 1
                        elide: Text.ElideRight
                    }
                    Text {
                        text: InvEntryManager.mbtnEditFooter.caption
                        color: Theme.primary
                        font.pixelSize: Theme.smallSize + 1
                        font.bold: true
                    }
                }
                Text {
                    objectName: "txtRemark"
                    Layout.fillWidth: true
                    visible: InvEntryManager.txtRemark.text !== ""
                    text: InvEntryManager.m_LaRemark.text + "  " + InvEntryManager.txtRemark.text
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Image {
                        objectName: "CurryImg"
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 20
                        source: InvEntryManager.CurryImg.source
                        sourceSize.width: 60
                        sourceSize.height: 40
                        fillMode: Image.PreserveAspectFit
                    }
                    Text {
                        objectName: "LaCurreny"
                        text: InvEntryManager.LaCurreny.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.bodySize
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: InvEntryManager.m_LaTotal.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.bodySize
                    }
                    Text {
                        objectName: "txtTotalAmount"
                        text: InvEntryManager.txtTotalAmount.text
                        color: Theme.primary
                        font.pixelSize: Theme.titleSize + 2
                        font.bold: true
                    }
                }
            }
        }

        // The actions.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch + 2 * Theme.gap
            color: Theme.card
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.divider
            }
            RowLayout {
                anchors.fill: parent
                anchors.margins: Theme.gap
                spacing: 8
                ControlButton {
                    objectName: "mbtnAddItem"
                    Layout.fillWidth: true
                    font.capitalization: Font.MixedCase
                    control: InvEntryManager.mbtnAddItem
                }
                ControlButton {
                    objectName: "mbtnDelItem"
                    Layout.fillWidth: true
                    font.capitalization: Font.MixedCase
                    control: InvEntryManager.mbtnDelItem
                }
                ControlButton {
                    objectName: "mbtnSettle"
                    Layout.fillWidth: true
                    highlighted: true
                    font.capitalization: Font.MixedCase
                    control: InvEntryManager.mbtnSettle
                }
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
