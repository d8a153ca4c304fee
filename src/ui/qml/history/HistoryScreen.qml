import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.qmlmodels
import Solk

// The invoice history: the search kind, the text and the day range above, the invoices found,
// and copy, delete and print for the checked ones below. A tap on an invoice shows its lines.
Rectangle {
    id: root
    objectName: "panelHistoryInvoice"
    visible: SolkMain.panelHistoryInvoice.shown
    color: Theme.page

    // A choice bound to a toggle of a group: a tap switches it on.
    component Choice: Button {
        id: choice
        required property ToggleControl control
        objectName: control.objectName
        visible: control.shown
        text: control.caption
        highlighted: control.on
        implicitHeight: Theme.size.touch
        font.pixelSize: Theme.font.small
        onClicked: control.toggle()
        contentItem: Text {
            text: choice.text
            font: choice.font
            color: choice.highlighted ? Theme.textOnPrimary : Theme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            implicitHeight: Theme.size.touch
            radius: Theme.radius.medium
            color: choice.highlighted ? Theme.primary : (choice.down ? Theme.divider : "transparent")
            border.color: choice.highlighted ? "transparent" : Theme.divider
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
            closeControl: InvoiceHistoryFunctionScript.BtnQuit
            closeButton.objectName: "historyBack"
            picture: "qrc:/Images/receipt.svg"
            title: InvoiceHistoryFunctionScript.TxtInvoice.text
            titleLabel.objectName: InvoiceHistoryFunctionScript.TxtInvoice.objectName
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: search.implicitHeight + 2 * Theme.spacing.medium
            color: Theme.card
            ColumnLayout {
                id: search
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                anchors.leftMargin: Theme.spacing.large
                anchors.rightMargin: Theme.spacing.large
                spacing: Theme.spacing.small

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.small
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.TgDate }
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.TgInvNo }
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.TgCustomer }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.small
                    TextField {
                        id: searchText
                        objectName: "SearchText"
                        Layout.fillWidth: true
                        implicitHeight: Theme.size.touch
                        font.pixelSize: Theme.font.body
                        leftPadding: Theme.spacing.large
                        rightPadding: Theme.spacing.large
                        text: InvoiceHistoryFunctionScript.SearchText.text
                        placeholderText: InvoiceHistoryFunctionScript.SearchText.placeholder
                        inputMethodHints: Qt.ImhNoPredictiveText
                        background: FieldFrame { focused: searchText.activeFocus }
                        onTextEdited: InvoiceHistoryFunctionScript.SearchText.edit(text)
                        onAccepted: InvoiceHistoryFunctionScript.SearchText.pressReturn()
                    }
                    ControlButton {
                        highlighted: true
                        control: InvoiceHistoryFunctionScript.BtnSearch
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.tiny
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.Tog3days }
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.Tog7days }
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.Tog30days }
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.Tog60days }
                    Choice { Layout.fillWidth: true; control: InvoiceHistoryFunctionScript.TogAlldays }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    InvoiceCheckBox {
                        objectName: "TogAllSelect"
                        checked: InvoiceHistoryFunctionScript.TogAllSelect.on
                        name: InvoiceHistoryFunctionScript.TogAllSelect.caption
                        onTapped: InvoiceHistoryFunctionScript.TogAllSelect.toggle()
                    }
                    Text {
                        Layout.fillWidth: true
                        text: InvoiceHistoryFunctionScript.TogAllSelect.caption
                        color: Theme.text
                        font.pixelSize: Theme.font.body
                        elide: Text.ElideRight
                        TapHandler { onTapped: InvoiceHistoryFunctionScript.TogAllSelect.toggle() }
                    }
                }
            }
            Divider { anchors.bottom: parent.bottom }
        }

        ListView {
            id: list
            objectName: "historyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: InvoiceHistoryFunctionScript.DetailPnl.shown
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: InvoiceHistoryFunctionScript.mLoopListView
            cacheBuffer: 400

            Connections {
                target: InvoiceHistoryFunctionScript.mLoopListView
                function onScrollRequested(index) { list.positionViewAtIndex(index, ListView.Beginning) }
            }

            delegate: DelegateChooser {
                role: "design"
                DelegateChoice {
                    roleValue: "InvoiceHistoryHeaderCol"
                    delegate: HistoryHeaderRow { width: ListView.view.width }
                }
            }
        }

        ActionBar {
            Layout.fillWidth: true
            ControlButton {
                Layout.fillWidth: true
                highlighted: true
                control: InvoiceHistoryFunctionScript.BtnCopy
            }
            ControlButton {
                Layout.fillWidth: true
                control: InvoiceHistoryFunctionScript.BtnDelete
            }
            ControlButton {
                Layout.fillWidth: true
                control: InvoiceHistoryFunctionScript.BtnPrint
            }
        }
    }

    // The open invoice's lines, over the list.
    Rectangle {
        objectName: "PnlHistoryDetailScroll"
        anchors.fill: parent
        visible: InvoiceHistoryFunctionScript.PnlHistoryDetailScroll.shown
        color: Theme.page

        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            TitleBar {
                Layout.fillWidth: true
                closeControl: InvoiceHistoryFunctionScript.BtnQuit
                closeButton.objectName: "historyLinesBack"
                title: InvoiceHistoryFunctionScript.TxtDetailTitle.text
                titleLabel.objectName: InvoiceHistoryFunctionScript.TxtDetailTitle.objectName
            }
            ListView {
                objectName: "historyLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: InvHistoryDetailScroll.mLoopListView
                delegate: HistoryLineRow { width: ListView.view.width }
            }
        }
    }
}
