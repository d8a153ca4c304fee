import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The customer list: one row per customer with its switch; the actions work on the customer
// switched on, and a tap on a row picks it for the cart or opens its details.
Sheet {
    id: root
    objectName: "CustomerList"
    anchors.fill: parent
    visible: SolkMain.panelCustomer.shown
    title: ARDSMgr.m_TxtTitle.text
    closeControl: ARDSMgr.btnExit

    ListView {
        id: customers
        objectName: "customerRows"
        anchors.fill: parent
        visible: ARDSMgr.ScrollView.shown
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: ARDSMgr.list
        delegate: ItemDelegate {
            id: customerRow
            required property var row
            required property int index
            readonly property var item: row.item ?? null
            objectName: "customerRow" + index
            width: ListView.view.width
            height: Math.max(Theme.size.touch + Theme.spacing.huge + Theme.spacing.small, rowContent.implicitHeight + Theme.spacing.xlarge)
            enabled: item !== null
            Accessible.name: item ? item.mTxtName.text : ""
            Accessible.description: ARDSMgr.m_LaChoose.text
            onClicked: if (item) item.mBtnSelect.click()

            contentItem: RowLayout {
                id: rowContent
                spacing: Theme.spacing.large

                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.size.avatar
                    implicitHeight: Theme.size.avatar
                    radius: width / 2
                    color: Theme.primary
                    Text {
                        anchors.centerIn: parent
                        text: customerRow.item ? customerRow.item.mFirstChar.text : ""
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.font.title
                        font.bold: true
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.tiny
                    ControlText {
                        label: customerRow.item ? customerRow.item.mTxtName : null
                        Layout.fillWidth: true
                        color: Theme.text
                        font.pixelSize: Theme.font.body
                        font.bold: true
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: customerRow.item
                              ? [customerRow.item.mTxtNo.text, customerRow.item.mTxtAttn.text]
                                .filter(t => t !== "").join("  ·  ")
                              : ""
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                        elide: Text.ElideRight
                    }
                    ControlText {
                        label: customerRow.item ? customerRow.item.mTxtTel : null
                        Layout.fillWidth: true
                        visible: text !== ""
                        color: Theme.text
                        font.pixelSize: Theme.font.small
                        elide: Text.ElideRight
                    }
                    // On a narrow phone the currency goes to a line of its own.
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spacing.small
                        Text {
                            text: ARDSMgr.m_LaCredit.text
                            color: Theme.mutedText
                            font.pixelSize: Theme.font.small
                        }
                        ControlText {
                            label: customerRow.item ? customerRow.item.mCredit : null
                            color: Theme.text
                            font.pixelSize: Theme.font.small
                        }
                        Image {
                            visible: source != ""
                            source: customerRow.item ? customerRow.item.CurryImg.source : ""
                            sourceSize.width: Theme.size.smallFlag * 3 / 2
                            sourceSize.height: Theme.size.smallFlag
                            width: Theme.size.smallFlag * 3 / 2
                            height: Theme.size.smallFlag
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            text: customerRow.item ? customerRow.item.mTxCurrency.text : ""
                            color: Theme.mutedText
                            font.pixelSize: Theme.font.small
                        }
                    }
                }

                RadioButton {
                    objectName: "m_ToggleBtn"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.size.touch
                    implicitHeight: Theme.size.touch
                    focusPolicy: Qt.NoFocus
                    checkable: false
                    autoExclusive: false
                    checked: customerRow.item ? customerRow.item.m_ToggleBtn.on : false
                    Accessible.name: ARDSMgr.m_LaSelect.text
                    onClicked: if (customerRow.item) customerRow.item.m_ToggleBtn.toggle()
                }
            }
            Divider {
                anchors.bottom: parent.bottom
                anchors.leftMargin: Theme.size.avatar + 2 * Theme.spacing.large
            }
        }
    }

    Text {
        anchors.centerIn: parent
        // The screen's own label gives way to the loading indicator in the same place.
        visible: ARDSMgr.TxtLoading.shown && customers.count === 0
                 && !MessageDlgs.LoadingTextobj.shown
        text: ARDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: ARDSMgr.btnSearch },
        ControlButton { Layout.fillWidth: true; control: ARDSMgr.btnAdd },
        ControlButton { Layout.fillWidth: true; control: ARDSMgr.btnShowAll },
        ControlButton { Layout.fillWidth: true; control: ARDSMgr.btnEdit },
        ControlButton { Layout.fillWidth: true; control: ARDSMgr.btnDelete },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: ARDSMgr.btnSelect }
    ]
}
