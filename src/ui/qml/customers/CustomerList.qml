import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The customer list: one row per customer with its switch; the actions work on the customer
// switched on, and a tap on a row picks it for the cart or opens its details.
CustomerSheet {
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
            height: Math.max(Theme.touch + 28, rowContent.implicitHeight + 16)
            enabled: item !== null
            Accessible.name: item ? item.mTxtName.text : ""
            Accessible.description: ARDSMgr.m_LaChoose.text
            onClicked: if (item) item.mBtnSelect.click()

            contentItem: RowLayout {
                id: rowContent
                spacing: Theme.gap

                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 22
                    color: Theme.primary
                    Text {
                        anchors.centerIn: parent
                        text: customerRow.item ? customerRow.item.mFirstChar.text : ""
                        color: Theme.textOnPrimary
                        font.pixelSize: Theme.titleSize
                        font.bold: true
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "mTxtName"
                        Layout.fillWidth: true
                        text: customerRow.item ? customerRow.item.mTxtName.text : ""
                        color: Theme.text
                        font.pixelSize: Theme.bodySize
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
                        font.pixelSize: Theme.smallSize
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "mTxtTel"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: customerRow.item ? customerRow.item.mTxtTel.text : ""
                        color: Theme.text
                        font.pixelSize: Theme.smallSize
                        elide: Text.ElideRight
                    }
                    // On a narrow phone the currency goes to a line of its own.
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            text: ARDSMgr.m_LaCredit.text
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                        }
                        Text {
                            objectName: "mCredit"
                            text: customerRow.item ? customerRow.item.mCredit.text : ""
                            color: Theme.text
                            font.pixelSize: Theme.smallSize
                        }
                        Image {
                            visible: source != ""
                            source: customerRow.item ? customerRow.item.CurryImg.source : ""
                            sourceSize.width: 24
                            sourceSize.height: 16
                            width: 24
                            height: 16
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            text: customerRow.item ? customerRow.item.mTxCurrency.text : ""
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                        }
                    }
                }

                RadioButton {
                    objectName: "m_ToggleBtn"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    focusPolicy: Qt.NoFocus
                    checkable: false
                    autoExclusive: false
                    checked: customerRow.item ? customerRow.item.m_ToggleBtn.on : false
                    Accessible.name: ARDSMgr.m_LaSelect.text
                    onClicked: if (customerRow.item) customerRow.item.m_ToggleBtn.toggle()
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                anchors.leftMargin: 44 + 2 * Theme.gap
                height: 1
                color: Theme.divider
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
        font.pixelSize: Theme.bodySize
    }

    actions: [
        ControlButton { objectName: "btnSearch"; Layout.fillWidth: true; control: ARDSMgr.btnSearch },
        ControlButton { objectName: "btnAdd"; Layout.fillWidth: true; control: ARDSMgr.btnAdd },
        ControlButton { objectName: "btnShowAll"; Layout.fillWidth: true; control: ARDSMgr.btnShowAll },
        ControlButton { objectName: "btnEdit"; Layout.fillWidth: true; control: ARDSMgr.btnEdit },
        ControlButton { objectName: "btnDelete"; Layout.fillWidth: true; control: ARDSMgr.btnDelete },
        ControlButton { objectName: "btnSelect"; Layout.fillWidth: true; highlighted: true; control: ARDSMgr.btnSelect }
    ]
}
