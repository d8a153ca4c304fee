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
        objectName: control ? control.objectName : ""
        visible: control.shown
        enabled: control.enabled
        text: control.caption
        icon.source: picture
        icon.color: highlighted ? Theme.textOnPrimary : Theme.primary
        icon.width: Theme.size.iconSmall
        icon.height: Theme.size.iconSmall
        display: AbstractButton.TextBesideIcon
        implicitHeight: Theme.size.touch
        font.pixelSize: Theme.font.body
        Material.foreground: highlighted ? Theme.textOnPrimary : Theme.primary
        onClicked: control.click()
        background: Rectangle {
            implicitWidth: Theme.size.button
            implicitHeight: Theme.size.touch
            radius: Theme.radius.medium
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

        TitleBar {
            Layout.fillWidth: true
            closeControl: InvoiceFunctionScript.BtnQuit
            // The list's picture, drawn in the bar's colour.
            picture: InvoiceFunctionScript.TitleImage.source
            pictureButton.objectName: InvoiceFunctionScript.TitleImage.objectName
            title: InvoiceFunctionScript.TxtInvoice.text
            titleLabel.objectName: InvoiceFunctionScript.TxtInvoice.objectName
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.size.touch + Theme.spacing.small
            color: Theme.card
            RowLayout {
                anchors.fill: parent
                anchors.rightMargin: Theme.spacing.medium
                spacing: Theme.spacing.small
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
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideRight
                    TapHandler { onTapped: InvoiceFunctionScript.TogAllSelect.toggle() }
                }
                ControlButton {
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    flat: true
                    font.pixelSize: Theme.font.small
                    control: InvoiceFunctionScript.BtnExpandAllDown
                }
                ControlButton {
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    flat: true
                    font.pixelSize: Theme.font.small
                    control: InvoiceFunctionScript.BtnExpandAllUp
                }
            }
            Divider { anchors.bottom: parent.bottom }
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

        ActionBar {
            Layout.fillWidth: true
            ActionButton {
                Layout.fillWidth: true
                highlighted: true
                control: InvoiceFunctionScript.BtnSettle
            }
            ActionButton {
                Layout.fillWidth: true
                control: InvoiceFunctionScript.BtnDelete
                picture: InvoiceFunctionScript.DelImg.source
            }
            ActionButton {
                Layout.fillWidth: true
                control: InvoiceFunctionScript.BtnPrint
                picture: "qrc:/Images/receipt.svg"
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
