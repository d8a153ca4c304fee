import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The header editor over the screen that opened it: discount and additional charge (an amount
// or a percentage), remark and currency. Each screen places one, bound to its panel.
Rectangle {
    id: root
    required property PanelControl panel
    objectName: "EditHeaderPanel"
    visible: panel.shown
    color: "#99000000"

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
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
                    text: InvModifyHeaderPanel.m_TxtTitle.text
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                    color: Theme.text
                    wrapMode: Text.WordWrap
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: root.width >= 460 ? 2 : 1
                    columnSpacing: Theme.gap
                    rowSpacing: Theme.gap
                    EntryStepField {
                        objectName: "mDiscPct"
                        Layout.fillWidth: true
                        field: InvModifyHeaderPanel.mDiscPct
                        caption: InvModifyHeaderPanel.m_LaDiscPct
                        minus: InvModifyHeaderPanel.m_btnSubDiscPct
                        plus: InvModifyHeaderPanel.m_btnAddDiscPct
                    }
                    EntryStepField {
                        objectName: "mDiscAmt"
                        Layout.fillWidth: true
                        field: InvModifyHeaderPanel.mDiscAmt
                        caption: InvModifyHeaderPanel.m_LaDiscAmt
                        minus: InvModifyHeaderPanel.m_btnSubDiscAmt
                        plus: InvModifyHeaderPanel.m_btnAddDiscAmt
                    }
                    EntryStepField {
                        objectName: "mCharPct"
                        Layout.fillWidth: true
                        field: InvModifyHeaderPanel.mCharPct
                        caption: InvModifyHeaderPanel.m_LaCharPct
                        minus: InvModifyHeaderPanel.m_btnSubCharPct
                        plus: InvModifyHeaderPanel.m_btnAddCharPct
                    }
                    EntryStepField {
                        objectName: "mAddCharge"
                        Layout.fillWidth: true
                        field: InvModifyHeaderPanel.mAddCharge
                        caption: InvModifyHeaderPanel.m_LaAddCharge
                        minus: InvModifyHeaderPanel.m_btnSubCharge
                        plus: InvModifyHeaderPanel.m_btnAddCharge
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: InvModifyHeaderPanel.m_LaRemark.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    TextField {
                        id: remark
                        objectName: "mRemark"
                        readonly property InputFieldControl field: InvModifyHeaderPanel.mRemark
                        Layout.fillWidth: true
                        implicitHeight: Theme.touch
                        font.pixelSize: Theme.bodySize
                        leftPadding: 12
                        rightPadding: 12
                        text: field.text
                        Accessible.name: InvModifyHeaderPanel.m_LaRemark.text
                        background: Rectangle {
                            radius: 6
                            color: Theme.card
                            border.color: remark.activeFocus ? Theme.primary : Theme.divider
                            border.width: remark.activeFocus ? 2 : 1
                        }
                        onTextEdited: field.edit(text)
                        onAccepted: field.pressReturn()
                        onEditingFinished: field.endEdit()
                        // The list places this editor too: only the one on screen takes the focus.
                        onActiveFocusChanged: if (visible) field.focused = activeFocus
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: InvModifyHeaderPanel.m_LaCurrency.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.smallSize
                    }
                    ComboBox {
                        id: currency
                        objectName: "CurrencyDp"
                        readonly property DropdownControl control: InvModifyHeaderPanel.CurrencyDp
                        Layout.fillWidth: true
                        implicitHeight: Theme.touch
                        model: control.texts
                        currentIndex: control.index
                        font.pixelSize: Theme.bodySize
                        Accessible.name: InvModifyHeaderPanel.m_LaCurrency.text
                        onActivated: index => control.choose(index)
                        delegate: ItemDelegate {
                            id: option
                            required property int index
                            required property string modelData
                            width: ListView.view ? ListView.view.width : implicitWidth
                            height: Theme.touch
                            highlighted: currency.highlightedIndex === index
                            contentItem: RowLayout {
                                spacing: 10
                                Image {
                                    Layout.preferredWidth: 30
                                    Layout.preferredHeight: 20
                                    source: option.index < currency.control.pictures.length
                                            ? "qrc:/" + currency.control.pictures[option.index] : ""
                                    sourceSize.width: 60
                                    sourceSize.height: 40
                                    fillMode: Image.PreserveAspectFit
                                    asynchronous: true
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: option.modelData
                                    font.pixelSize: Theme.bodySize
                                    color: Theme.text
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: Theme.gap
                    ControlButton {
                        objectName: "mHeader_btnQuit"
                        Layout.fillWidth: true
                        control: InvModifyHeaderPanel.m_btnQuit
                    }
                    ControlButton {
                        objectName: "mHeader_btnSave"
                        Layout.fillWidth: true
                        highlighted: true
                        control: InvModifyHeaderPanel.m_btnSave
                    }
                }
            }
        }
    }
}
