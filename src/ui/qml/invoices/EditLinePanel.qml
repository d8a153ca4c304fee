import QtQuick
import QtQuick.Layouts
import Solk

// The line editor over the screen that opened it: quantity, unit price and the two discounts.
// Each screen places one, bound to the panel it opens the editor in.
EditorSheet {
    id: root
    objectName: "EditLinePanel"
    title: InvModifyDetailPanel.m_TxtTitle.text

    EntryStepField {
        Layout.fillWidth: true
        field: InvModifyDetailPanel.m_InputQty
        caption: InvModifyDetailPanel.m_LaQty
        minus: InvModifyDetailPanel.m_btnSubQty
        plus: InvModifyDetailPanel.m_btnAddQty
    }
    EntryStepField {
        Layout.fillWidth: true
        field: InvModifyDetailPanel.m_InputPrice
        caption: InvModifyDetailPanel.m_LaPrice
        minus: InvModifyDetailPanel.m_btnSubPrice
        plus: InvModifyDetailPanel.m_btnAddPrice
    }
    EntryStepField {
        Layout.fillWidth: true
        field: InvModifyDetailPanel.m_InputDisc
        caption: InvModifyDetailPanel.m_LaDisc
        minus: InvModifyDetailPanel.m_btnSubDisc
        plus: InvModifyDetailPanel.m_btnAddDisc
    }
    EntryStepField {
        Layout.fillWidth: true
        field: InvModifyDetailPanel.m_InputDealerDisc
        caption: InvModifyDetailPanel.m_LaDealerDisc
        minus: InvModifyDetailPanel.m_btnSubDealerDisc
        plus: InvModifyDetailPanel.m_btnAddDealerDisc
    }

    actions: [
        ControlButton {
            Layout.fillWidth: true
            control: InvModifyDetailPanel.m_btnQuit
        },
        ControlButton {
            Layout.fillWidth: true
            highlighted: true
            control: InvModifyDetailPanel.m_btnSave
        }
    ]
}
