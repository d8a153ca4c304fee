import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The stock search: part of one field typed, then that field's search button. The fields with a
// value list have a button that opens the pick list; the number has the barcode scan there.
Sheet {
    id: root
    objectName: "StockSearchPanel"
    visible: SolkMain.PanelStockSearch.shown
    title: PnlSearchStock.m_TxtTitle.text
    closeControl: PnlSearchStock.m_BtnQuit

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
                text: PnlSearchStock.m_TxtHint.text
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                wrapMode: Text.WordWrap
            }

            Repeater {
                model: [
                    { field: PnlSearchStock.m_InputSearchno, caption: PnlSearchStock.m_LaSearchno, search: PnlSearchStock.m_BtnSearchno, list: PnlSearchStock.m_BtnScan },
                    { field: PnlSearchStock.m_InputSearchname, caption: PnlSearchStock.m_LaSearchname, search: PnlSearchStock.m_BtnSearchname, list: null },
                    { field: PnlSearchStock.m_InputSearchtype, caption: PnlSearchStock.m_LaSearchtype, search: PnlSearchStock.m_BtnSearchtype, list: PnlSearchStock.m_BtnListtype },
                    { field: PnlSearchStock.m_InputSearchpacking, caption: PnlSearchStock.m_LaSearchpacking, search: PnlSearchStock.m_BtnSearchpacking, list: PnlSearchStock.m_BtnListpacking },
                    { field: PnlSearchStock.m_InputSearchcolour, caption: PnlSearchStock.m_LaSearchcolour, search: PnlSearchStock.m_BtnSearchcolour, list: PnlSearchStock.m_BtnListcolour },
                    { field: PnlSearchStock.m_InputSearchlevel, caption: PnlSearchStock.m_LaSearchlevel, search: PnlSearchStock.m_BtnSearchlevel, list: PnlSearchStock.m_BtnListlevel },
                    { field: PnlSearchStock.m_InputSearchband, caption: PnlSearchStock.m_LaSearchband, search: PnlSearchStock.m_BtnSearchband, list: PnlSearchStock.m_BtnListband }
                ]
                delegate: RowLayout {
                    id: searchRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.spacing.medium

                    LabeledField {
                        Layout.fillWidth: true
                        field: searchRow.modelData.field
                        caption: searchRow.modelData.caption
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
