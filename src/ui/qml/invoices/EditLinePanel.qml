import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The line editor over the screen that opened it: quantity, unit price and the two discounts.
// Each screen places one, bound to the panel it opens the editor in.
Rectangle {
    id: root
    required property PanelControl panel
    objectName: "EditLinePanel"
    visible: panel.shown
    color: "#99000000"

    // Taps do not fall through to the screen below.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 520)
        height: Math.min(parent.height - 24, column.implicitHeight + 2 * Theme.gap + 8)
        radius: 14
        color: Theme.page

        Flickable {
            id: sheet
            anchors.fill: parent
            anchors.margins: Theme.gap + 4
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // On a short phone the buttons lie below; the indicator says so.
            ScrollIndicator.vertical: ScrollIndicator {
                active: true
                visible: sheet.contentHeight > sheet.height
            }

            ColumnLayout {
                id: column
                width: parent.width
                spacing: Theme.gap

                Text {
                    Layout.fillWidth: true
                    text: InvModifyDetailPanel.m_TxtTitle.text
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                    color: Theme.text
                    elide: Text.ElideRight
                }
                EntryStepField {
                    objectName: "m_InputQty"
                    Layout.fillWidth: true
                    field: InvModifyDetailPanel.m_InputQty
                    caption: InvModifyDetailPanel.m_LaQty
                    minus: InvModifyDetailPanel.m_btnSubQty
                    plus: InvModifyDetailPanel.m_btnAddQty
                }
                EntryStepField {
                    objectName: "m_InputPrice"
                    Layout.fillWidth: true
                    field: InvModifyDetailPanel.m_InputPrice
                    caption: InvModifyDetailPanel.m_LaPrice
                    minus: InvModifyDetailPanel.m_btnSubPrice
                    plus: InvModifyDetailPanel.m_btnAddPrice
                }
                EntryStepField {
                    objectName: "m_InputDisc"
                    Layout.fillWidth: true
                    field: InvModifyDetailPanel.m_InputDisc
                    caption: InvModifyDetailPanel.m_LaDisc
                    minus: InvModifyDetailPanel.m_btnSubDisc
                    plus: InvModifyDetailPanel.m_btnAddDisc
                }
                EntryStepField {
                    objectName: "m_InputDealerDisc"
                    Layout.fillWidth: true
                    field: InvModifyDetailPanel.m_InputDealerDisc
                    caption: InvModifyDetailPanel.m_LaDealerDisc
                    minus: InvModifyDetailPanel.m_btnSubDealerDisc
                    plus: InvModifyDetailPanel.m_btnAddDealerDisc
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: Theme.gap
                    ControlButton {
                        objectName: "m_btnQuit"
                        Layout.fillWidth: true
                        control: InvModifyDetailPanel.m_btnQuit
                    }
                    ControlButton {
                        objectName: "m_btnSave"
                        Layout.fillWidth: true
                        highlighted: true
                        control: InvModifyDetailPanel.m_btnSave
                    }
                }
            }
        }
    }
}
