import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The customer search: part of one field typed, then that field's search button; the area can
// also be picked from the areas in use.
CustomerSheet {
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
        contentHeight: fields.implicitHeight + 2 * Theme.gap

        ColumnLayout {
            id: fields
            x: Theme.gap + 4
            y: Theme.gap
            width: parent.width - 2 * (Theme.gap + 4)
            spacing: Theme.gap

            Text {
                Layout.fillWidth: true
                text: PnlSearchCustomer.m_TxtHint.text
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                wrapMode: Text.WordWrap
            }

            Repeater {
                model: [
                    { name: "No", field: PnlSearchCustomer.m_InputSearchNo, caption: PnlSearchCustomer.m_LaSearchNo, search: PnlSearchCustomer.m_BtnSearchNo, list: null },
                    { name: "Name", field: PnlSearchCustomer.m_InputSearchName, caption: PnlSearchCustomer.m_LaSearchName, search: PnlSearchCustomer.m_BtnSearchName, list: null },
                    { name: "Tel", field: PnlSearchCustomer.m_InputSearchTel, caption: PnlSearchCustomer.m_LaSearchTel, search: PnlSearchCustomer.m_BtnSearchTel, list: null },
                    { name: "Mobile", field: PnlSearchCustomer.m_InputSearchMobile, caption: PnlSearchCustomer.m_LaSearchMobile, search: PnlSearchCustomer.m_BtnSearchMobile, list: null },
                    { name: "Area", field: PnlSearchCustomer.m_InputSearchArea, caption: PnlSearchCustomer.m_LaSearchArea, search: PnlSearchCustomer.m_BtnSearchArea, list: PnlSearchCustomer.m_BtnListArea },
                    { name: "Attn", field: PnlSearchCustomer.m_InputSearchAttn, caption: PnlSearchCustomer.m_LaSearchAttn, search: PnlSearchCustomer.m_BtnSearchAttn, list: null }
                ]
                delegate: RowLayout {
                    id: searchRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8

                    LabeledField {
                        id: labeled
                        objectName: "m_InputSearch" + searchRow.modelData.name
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
                            objectName: "m_BtnList" + searchRow.modelData.name
                            control: searchRow.modelData.list
                        }
                    }
                    ControlButton {
                        objectName: "m_BtnSearch" + searchRow.modelData.name
                        Layout.alignment: Qt.AlignBottom
                        highlighted: true
                        control: searchRow.modelData.search
                    }
                }
            }
        }
    }
}
