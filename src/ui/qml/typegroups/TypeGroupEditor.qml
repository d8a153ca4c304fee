import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The type group editor: the group name with its buttons over the groups, the type with its
// picker and buttons over the current group's types.
Sheet {
    id: root
    objectName: "TypeGroupEditor"
    visible: SolkMain.panelSetTypeGroup.shown
    title: SetTypeGroupDSMgr.m_TxtTitle.text
    closeControl: SetTypeGroupDSMgr.BtnCancel

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium

        LabeledField {
            Layout.fillWidth: true
            objectName: "typeGroupName"
            field: SetTypeGroupDSMgr.TxGroup
            caption: SetTypeGroupDSMgr.m_TxtGroupName
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { control: SetTypeGroupDSMgr.BtnAddGroup; highlighted: true; Layout.fillWidth: true }
            ControlButton { control: SetTypeGroupDSMgr.BtnDeleteGroup; Layout.fillWidth: true }
        }
        TypeGroupList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: SetTypeGroupDSMgr.groups
            caption: SetTypeGroupDSMgr.m_TxtGroups
            rowName: "typeGroupRow"
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: Theme.size.line; color: Theme.divider }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            LabeledField {
                Layout.fillWidth: true
                objectName: "typeGroupType"
                field: SetTypeGroupDSMgr.TxType
                caption: SetTypeGroupDSMgr.m_TxtTypeName
            }
            ControlButton { control: SetTypeGroupDSMgr.BtnSearchType; Layout.alignment: Qt.AlignBottom }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { control: SetTypeGroupDSMgr.BtnAddType; highlighted: true; Layout.fillWidth: true }
            ControlButton { control: SetTypeGroupDSMgr.BtnDeleteType; Layout.fillWidth: true }
        }
        TypeGroupList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: SetTypeGroupDSMgr.types
            caption: SetTypeGroupDSMgr.m_TxtTypes
            rowName: "typeGroupTypeRow"
        }
    }
}
