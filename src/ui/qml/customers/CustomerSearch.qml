import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The customer search: part of one field typed, then that field's search button; the area can
// also be picked from the areas in use.
Sheet {
    id: root
    objectName: "CustomerSearch"
    anchors.fill: parent
    visible: SolkMain.PanelCustomerSearch.shown
    title: PnlSearchCustomer.m_TxtTitle.text
    closeControl: PnlSearchCustomer.btnExit

    Flickable {
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: fields.implicitHeight + 2 * Theme.spacing.large

        ColumnLayout {
            id: fields
            x: Theme.spacing.xlarge
            y: Theme.spacing.large
            width: parent.width - 2 * Theme.spacing.xlarge
            spacing: Theme.spacing.large

            Text {
                Layout.fillWidth: true
                text: PnlSearchCustomer.m_TxtHint.text
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                wrapMode: Text.WordWrap
            }

            Repeater {
                model: [
                    { field: PnlSearchCustomer.m_InputSearchNo, caption: PnlSearchCustomer.m_LaSearchNo, search: PnlSearchCustomer.m_BtnSearchNo, list: null },
                    { field: PnlSearchCustomer.m_InputSearchName, caption: PnlSearchCustomer.m_LaSearchName, search: PnlSearchCustomer.m_BtnSearchName, list: null },
                    { field: PnlSearchCustomer.m_InputSearchTel, caption: PnlSearchCustomer.m_LaSearchTel, search: PnlSearchCustomer.m_BtnSearchTel, list: null },
                    { field: PnlSearchCustomer.m_InputSearchMobile, caption: PnlSearchCustomer.m_LaSearchMobile, search: PnlSearchCustomer.m_BtnSearchMobile, list: null },
                    { field: PnlSearchCustomer.m_InputSearchArea, caption: PnlSearchCustomer.m_LaSearchArea, search: PnlSearchCustomer.m_BtnSearchArea, list: PnlSearchCustomer.m_BtnListArea },
                    { field: PnlSearchCustomer.m_InputSearchAttn, caption: PnlSearchCustomer.m_LaSearchAttn, search: PnlSearchCustomer.m_BtnSearchAttn, list: null }
                ]
                delegate: RowLayout {
                    id: searchRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.spacing.medium

                    LabeledField {
                        id: labeled
                        Layout.fillWidth: true
                        field: searchRow.modelData.field
                        caption: searchRow.modelData.caption
                        // Return starts this field's search.
                        Connections {
                            target: labeled.input
                            function onAccepted() { searchRow.modelData.search.click() }
                        }
                    }
                    Loader {
                        Layout.alignment: Qt.AlignBottom
                        active: searchRow.modelData.list !== null
                        visible: active
                        sourceComponent: ControlButton {
                            control: searchRow.modelData.list
                        }
                    }
                    ControlButton {
                        Layout.alignment: Qt.AlignBottom
                        highlighted: true
                        control: searchRow.modelData.search
                    }
                }
            }
        }
    }
}
