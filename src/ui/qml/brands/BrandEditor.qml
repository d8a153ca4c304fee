import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The brand editor: the selected brand picture large with its brand names, the field and the
// picker for a brand name, and every brand picture in a grid, three to a row.
Sheet {
    id: root
    objectName: "BrandEditor"
    visible: SolkMain.panelSetBand.shown
    title: BandDSMgr.m_TxtTitle.text
    closeControl: BandDSMgr.BtnQuit

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium

        Rectangle {
            id: large
            Layout.fillWidth: true
            // The brand picture's own shape, 430 by 160.
            Layout.preferredHeight: Math.min(root.width * 160 / 430, root.height / 6)
            color: Theme.card
            border.color: Theme.divider
            radius: Theme.radius.medium
            ControlImage {
                anchors.fill: parent
                anchors.margins: Theme.spacing.small
                picture: BandDSMgr.BandImage
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            LabeledField {
                Layout.fillWidth: true
                field: BandDSMgr.BandName
                caption: BandDSMgr.m_TxtBandName
            }
            ControlButton { control: BandDSMgr.BtnSearchBand; Layout.alignment: Qt.AlignBottom }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { control: BandDSMgr.BtnAdd; highlighted: true; Layout.fillWidth: true }
            ControlButton { control: BandDSMgr.BtnSub; Layout.fillWidth: true }
        }

        Text {
            text: BandDSMgr.m_TxtGroupTitle.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
        }
        TiedList {
            objectName: "brandGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            list: BandDSMgr.group
            rowName: "brandGroupRow"
            textKey: "band"
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: Theme.size.line; color: Theme.divider }

        PictureGrid {
            objectName: "brandEditorGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: BandDSMgr.grid
            namePrefix: "brandEditor"
            columns: 3
            // The brand picture's own shape, 430 by 160.
            pictureAspect: 430 / 160
            captionKey: "band"
        }
    }

    actions: [
        ControlButton { control: BandDSMgr.BtnReadFile; Layout.fillWidth: true },
        ControlButton { control: BandDSMgr.BtnCamera; Layout.fillWidth: true },
        ControlButton { control: BandDSMgr.BtnDelete; Layout.fillWidth: true }
    ]

    Text {
        anchors.centerIn: parent
        visible: BandDSMgr.TxtLoading.shown
        text: BandDSMgr.TxtLoading.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.body
    }
}
