import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Solk

// The invoice lists (open, customers', deleted, settled): invoices that open to show their
// lines, select all and expand or collapse all above, the actions on the checked ones below.
Rectangle {
    id: root
    objectName: "InvoiceLists"
    visible: SolkMain.panelWorkInvoice.shown
    color: Theme.page

    // A bar button with a picture and a caption.
    component ActionButton: Button {
        id: action
        required property ButtonControl control
        property string picture
        visible: control.shown
        enabled: control.enabled
        text: control.caption
        icon.source: picture
        icon.color: highlighted ? Theme.textOnPrimary : Theme.primary
        icon.width: 22
        icon.height: 22
        display: AbstractButton.TextBesideIcon
        implicitHeight: Theme.touch
        font.pixelSize: Theme.bodySize
        Material.foreground: highlighted ? Theme.textOnPrimary : Theme.primary
        onClicked: control.click()
        background: Rectangle {
            implicitWidth: 88
            implicitHeight: Theme.touch
            radius: 8
            color: action.highlighted ? (action.down ? Theme.primaryDark : Theme.primary)
                                      : (action.down ? Theme.divider : "transparent")
            border.color: action.highlighted ? "transparent" : Theme.divider
        }
    }

    // Taps do not fall through to the catalogue below.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch + 8
            color: Theme.primary
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 12
                spacing: 8
                IconButton {
                    objectName: "BtnQuit"
                    control: InvoiceFunctionScript.BtnQuit
                    iconName: "close"
                }
                // The list's picture, drawn in the bar's colour.
                ToolButton {
                    objectName: "TitleImage"
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: false
                    implicitWidth: 28
                    icon.source: InvoiceFunctionScript.TitleImage.source
                    icon.color: Theme.textOnPrimary
                    icon.width: 24
                    icon.height: 24
                    display: AbstractButton.IconOnly
                    background: null
                    Accessible.ignored: true
                }
                Text {
                    objectName: "TxtInvoice"
                    Layout.fillWidth: true
                    text: InvoiceFunctionScript.TxtInvoice.text
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.titleSize
                    elide: Text.ElideRight
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch + 4
            color: Theme.card
            RowLayout {
                anchors.fill: parent
                anchors.rightMargin: 8
                spacing: 4
                InvoiceCheckBox {
                    objectName: "TogAllSelect"
                    checked: InvoiceFunctionScript.TogAllSelect.on
                    name: InvoiceFunctionScript.TogAllSelect.caption
                    onTapped: InvoiceFunctionScript.TogAllSelect.toggle()
                }
                // The caption keeps its width; the two buttons take theirs on two lines if need be.
                Text {
                    Layout.fillWidth: true
                    Layout.minimumWidth: implicitWidth
                    text: InvoiceFunctionScript.TogAllSelect.caption
                    color: Theme.text
                    font.pixelSize: Theme.bodySize
                    elide: Text.ElideRight
                    TapHandler { onTapped: InvoiceFunctionScript.TogAllSelect.toggle() }
                }
                ControlButton {
                    objectName: "BtnExpandAllDown"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    flat: true
                    font.pixelSize: Theme.smallSize + 1
                    control: InvoiceFunctionScript.BtnExpandAllDown
                }
                ControlButton {
                    objectName: "BtnExpandAllUp"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    flat: true
                    font.pixelSize: Theme.smallSize + 1
                    control: InvoiceFunctionScript.BtnExpandAllUp
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: Theme.divider
            }
        }

        ListView {
            id: list
            objectName: "mLoopListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: InvoiceFunctionScript.DetailPnl.shown
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: InvoiceFunctionScript.mLoopListView
            cacheBuffer: 400

            Connections {
                target: InvoiceFunctionScript.mLoopListView
                function onScrollRequested(index) { list.positionViewAtIndex(index, ListView.Beginning) }
            }

            delegate: DelegateChooser {
                role: "design"
                DelegateChoice {
                    roleValue: "InvoiceHeaderCol"
                    delegate: InvoiceHeaderRow { width: ListView.view.width }
                }
                DelegateChoice {
                    roleValue: "InvoiceDetailCol"
                    delegate: InvoiceLineRow { width: ListView.view.width }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch + 2 * Theme.gap
            color: Theme.card
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.divider
            }
            RowLayout {
                anchors.fill: parent
                anchors.margins: Theme.gap
                spacing: Theme.gap
                ActionButton {
                    objectName: "BtnSettle"
                    Layout.fillWidth: true
                    highlighted: true
                    control: InvoiceFunctionScript.BtnSettle
                }
                ActionButton {
                    objectName: "BtnDelete"
                    Layout.fillWidth: true
                    control: InvoiceFunctionScript.BtnDelete
                    picture: InvoiceFunctionScript.DelImg.source
                }
                ActionButton {
                    objectName: "BtnPrint"
                    Layout.fillWidth: true
                    control: InvoiceFunctionScript.BtnPrint
                    picture: "qrc:/Images/receipt.svg"
                }
            }
        }
    }

    // The editors of a header and of a line, over the list.
    EditHeaderPanel {
        anchors.fill: parent
        panel: InvoiceFunctionScript.mPnlInvEditHeader
    }
    EditLinePanel {
        anchors.fill: parent
        panel: InvoiceFunctionScript.mPnlInvEditDetail
    }
}
