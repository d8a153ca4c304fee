import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The header editor over the screen that opened it: discount and additional charge (an amount
// or a percentage), remark and currency. Each screen places one, bound to its panel.
EditorSheet {
    id: root
    objectName: "EditHeaderPanel"
    title: InvModifyHeaderPanel.m_TxtTitle.text

    GridLayout {
        Layout.fillWidth: true
        // Two columns where the fields still have room beside each other.
        columns: root.width >= 460 ? 2 : 1
        columnSpacing: Theme.spacing.large
        rowSpacing: Theme.spacing.large
        EntryStepField {
            Layout.fillWidth: true
            field: InvModifyHeaderPanel.mDiscPct
            caption: InvModifyHeaderPanel.m_LaDiscPct
            minus: InvModifyHeaderPanel.m_btnSubDiscPct
            plus: InvModifyHeaderPanel.m_btnAddDiscPct
        }
        EntryStepField {
            Layout.fillWidth: true
            field: InvModifyHeaderPanel.mDiscAmt
            caption: InvModifyHeaderPanel.m_LaDiscAmt
            minus: InvModifyHeaderPanel.m_btnSubDiscAmt
            plus: InvModifyHeaderPanel.m_btnAddDiscAmt
        }
        EntryStepField {
            Layout.fillWidth: true
            field: InvModifyHeaderPanel.mCharPct
            caption: InvModifyHeaderPanel.m_LaCharPct
            minus: InvModifyHeaderPanel.m_btnSubCharPct
            plus: InvModifyHeaderPanel.m_btnAddCharPct
        }
        EntryStepField {
            Layout.fillWidth: true
            field: InvModifyHeaderPanel.mAddCharge
            caption: InvModifyHeaderPanel.m_LaAddCharge
            minus: InvModifyHeaderPanel.m_btnSubCharge
            plus: InvModifyHeaderPanel.m_btnAddCharge
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.small
        Text {
            text: InvModifyHeaderPanel.m_LaRemark.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
        }
        TextField {
            id: remark
            readonly property InputFieldControl field: InvModifyHeaderPanel.mRemark
            objectName: field.objectName
            Layout.fillWidth: true
            implicitHeight: Theme.size.touch
            font.pixelSize: Theme.font.body
            leftPadding: Theme.spacing.large
            rightPadding: Theme.spacing.large
            text: field.text
            Accessible.name: InvModifyHeaderPanel.m_LaRemark.text
            background: FieldFrame { focused: remark.activeFocus }
            onTextEdited: field.edit(text)
            onAccepted: field.pressReturn()
            onEditingFinished: field.endEdit()
            // The list places this editor too: only the one on screen takes the focus.
            onActiveFocusChanged: if (visible) field.focused = activeFocus
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.small
        Text {
            text: InvModifyHeaderPanel.m_LaCurrency.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.small
        }
        ComboBox {
            id: currency
            readonly property DropdownControl control: InvModifyHeaderPanel.CurrencyDp
            objectName: control.objectName
            Layout.fillWidth: true
            implicitHeight: Theme.size.touch
            model: control.texts
            currentIndex: control.index
            font.pixelSize: Theme.font.body
            Accessible.name: InvModifyHeaderPanel.m_LaCurrency.text
            onActivated: index => control.choose(index)
            delegate: ItemDelegate {
                id: option
                required property int index
                required property string modelData
                width: ListView.view ? ListView.view.width : implicitWidth
                height: Theme.size.touch
                highlighted: currency.highlightedIndex === index
                contentItem: RowLayout {
                    spacing: Theme.spacing.medium
                    Image {
                        Layout.preferredWidth: Theme.size.flag * 3 / 2
                        Layout.preferredHeight: Theme.size.flag
                        source: option.index < currency.control.pictures.length
                                ? "qrc:/" + currency.control.pictures[option.index] : ""
                        sourceSize.width: Theme.size.flag * 3
                        sourceSize.height: Theme.size.flag * 2
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: option.modelData
                        font.pixelSize: Theme.font.body
                        color: Theme.text
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    actions: [
        ControlButton {
            objectName: "mHeader_btnQuit"
            Layout.fillWidth: true
            control: InvModifyHeaderPanel.m_btnQuit
        },
        ControlButton {
            objectName: "mHeader_btnSave"
            Layout.fillWidth: true
            highlighted: true
            control: InvModifyHeaderPanel.m_btnSave
        }
    ]
}
