import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The advertisement editor: the selected advertisement large with its stock numbers, the field
// and the picker for a stock number, and every advertisement in a grid, two to a row.
Sheet {
    id: root
    objectName: "AdvertEditor"
    visible: SolkMain.panelSetAdv.shown
    title: AdvDSMgr.m_TxtTitle.text
    closeControl: AdvDSMgr.BtnExit

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium

        Rectangle {
            Layout.fillWidth: true
            // The advertisement's own shape, 1080 by 384.
            Layout.preferredHeight: Math.min(root.width * 384 / 1080, root.height / 5)
            color: Theme.card
            border.color: Theme.divider
            radius: Theme.radius.medium
            ControlImage {
                anchors.fill: parent
                anchors.margins: Theme.spacing.small
                picture: AdvDSMgr.AdvImage
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            LabeledField {
                Layout.fillWidth: true
                field: AdvDSMgr.StockNo
                caption: AdvDSMgr.m_TxtStockNo
            }
            ControlButton { control: AdvDSMgr.BtnSearchStock; Layout.alignment: Qt.AlignBottom }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { control: AdvDSMgr.BtnAdd; highlighted: true; Layout.fillWidth: true }
            ControlButton { control: AdvDSMgr.BtnSub; Layout.fillWidth: true }
        }

        Text {
            text: AdvDSMgr.m_TxtGroupTitle.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
        }
        TiedList {
            objectName: "advertGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            list: AdvDSMgr.group
            rowName: "advertGroupRow"
            textKey: "number"
            shownRows: root.height < 700 ? 2 : 3
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: Theme.size.line; color: Theme.divider }

        PictureGrid {
            objectName: "advertEditorGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: AdvDSMgr.grid
            namePrefix: "advertEditor"
            columns: 2
            // The advertisement's own shape, 1080 by 384.
            pictureAspect: 1080 / 384
        }
    }

    actions: [
        ControlButton { control: AdvDSMgr.BtnReadFile; Layout.fillWidth: true },
        ControlButton { control: AdvDSMgr.BtnCamera; Layout.fillWidth: true },
        ControlButton { control: AdvDSMgr.BtnDelete; Layout.fillWidth: true }
    ]

    Text {
        anchors.centerIn: parent
        visible: AdvDSMgr.TxtLoading.shown
        text: AdvDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }
}
