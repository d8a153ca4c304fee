import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The stock editor: a new item under the proposed number, or one from the catalogue, with its
// ten picture slots and the barcode drawn under its field.
Sheet {
    id: root
    objectName: "StockEditor"
    anchors.fill: parent
    visible: SolkMain.panelEditStock.shown
    title: EditStockMain.m_TxtTitle.text
    closeControl: EditStockMain.btnCancel

    // A field with a pick-list button beside it.
    component PickField: RowLayout {
        required property InputFieldControl field
        required property LabelControl caption
        required property ButtonControl pick
        Layout.fillWidth: true
        spacing: Theme.spacing.medium
        LabeledField { Layout.fillWidth: true; field: parent.field; caption: parent.caption }
        ControlButton { Layout.alignment: Qt.AlignBottom; control: parent.pick }
    }

    Flickable {
        id: page
        objectName: "stockEditorPage"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: form.implicitHeight + 2 * Theme.spacing.large
        // Each opening starts at the top of the form.
        Connections {
            target: SolkMain.panelEditStock
            function onShownChanged() { page.contentY = 0 }
        }
        ScrollIndicator.vertical: ScrollIndicator {
            active: true
            visible: page.contentHeight > page.height
        }

        ColumnLayout {
            id: form
            x: Theme.spacing.xlarge
            y: Theme.spacing.large
            width: parent.width - 2 * Theme.spacing.xlarge
            spacing: Theme.spacing.large

            // The current slot's picture.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(width * 0.75, Theme.size.sheetWidth * 0.75)
                radius: Theme.radius.medium
                color: Theme.card
                border.color: Theme.divider
                ControlImage {
                    picture: EditStockMain.StockImage
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.small
                    sourceSize.width: Math.round(width * 1.5)
                    sourceSize.height: Math.round(height * 1.5)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    cache: false
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    running: EditStockMain.busy
                    visible: running
                }
            }

            // Ten slots; an empty one shows its dot, the current one is outlined.
            Flickable {
                id: slots
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.size.thumbnail + Theme.spacing.small + Theme.spacing.tiny
                contentWidth: dots.implicitWidth
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.HorizontalFlick
                ScrollIndicator.horizontal: ScrollIndicator {
                    active: true
                    visible: slots.contentWidth > slots.width
                }
                Row {
                    id: dots
                    spacing: Theme.spacing.small
                    Repeater {
                        model: EditStockMain.thumbnails
                        delegate: Rectangle {
                            id: dot
                            required property PictureControl modelData
                            required property int index
                            readonly property bool filled: modelData.source !== ""
                            readonly property bool current: EditStockMain.currentImageNo === index
                            objectName: "ImgDot" + index
                            width: Theme.size.thumbnail
                            height: Theme.size.thumbnail
                            radius: Theme.radius.small
                            color: Theme.card
                            border.color: dot.current ? Theme.accent : Theme.divider
                            border.width: dot.current ? Theme.size.thickLine : Theme.size.line
                            Image {
                                anchors.fill: parent
                                anchors.margins: Theme.spacing.small
                                visible: dot.filled
                                source: dot.modelData.source
                                sourceSize.width: 2 * Theme.size.thumbnail
                                sourceSize.height: 2 * Theme.size.thumbnail
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                cache: false
                            }
                            // The "Background" of an empty slot.
                            Rectangle {
                                objectName: "Background"
                                anchors.centerIn: parent
                                visible: !dot.filled
                                width: Theme.size.dot
                                height: Theme.size.dot
                                radius: width / 2
                                color: "#6fa8dc"
                            }
                            Text {
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.margins: Theme.spacing.tiny
                                text: dot.index + 1
                                color: Theme.mutedText
                                font.pixelSize: Theme.font.small
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: EditStockMain.onToggleClick(dot.index)
                            }
                        }
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                ControlButton { control: EditStockMain.btnAddPicture }
                ControlButton { control: EditStockMain.btnCamera }
                ControlButton { control: EditStockMain.btnDeletePicture }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                LabeledField {
                    Layout.fillWidth: true; field: EditStockMain.TxNumber; caption: EditStockMain.m_LaNumber
                    input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    // A changed item keeps its number.
                    input.color: EditStockMain.TxNumber.readOnly ? Theme.mutedText : Theme.text
                }
                ControlButton { Layout.alignment: Qt.AlignBottom; control: EditStockMain.btngetlaststockno }
            }
            LabeledField { Layout.fillWidth: true; field: EditStockMain.TxName; caption: EditStockMain.m_LaName }
            PickField { field: EditStockMain.TxType; caption: EditStockMain.m_LaType; pick: EditStockMain.btngetType }
            LabeledField { Layout.fillWidth: true; field: EditStockMain.TxDescription1; caption: EditStockMain.m_LaDescription1 }
            LabeledField { Layout.fillWidth: true; field: EditStockMain.TxDescription2; caption: EditStockMain.m_LaDescription2 }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: Theme.spacing.large
                rowSpacing: Theme.spacing.large
                LabeledField {
                    Layout.fillWidth: true; field: EditStockMain.TxOnHandQty; caption: EditStockMain.m_LaOnHandQty
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                LabeledField {
                    Layout.fillWidth: true; field: EditStockMain.TxPrice; caption: EditStockMain.m_LaPrice
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                LabeledField { Layout.fillWidth: true; field: EditStockMain.TxUnit; caption: EditStockMain.m_LaUnit }
                ControlButton { Layout.alignment: Qt.AlignBottom; control: EditStockMain.btngetUnit }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                LabeledField {
                    Layout.fillWidth: true; field: EditStockMain.TxBarCode; caption: EditStockMain.m_LaBarCode
                    input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                }
                ControlButton { Layout.alignment: Qt.AlignBottom; control: EditStockMain.btnScanBarCode }
            }
            // The barcode as bars, its text below; a text without bars shows the text alone.
            ColumnLayout {
                objectName: "LaBarCodeImage"
                Layout.fillWidth: true
                visible: EditStockMain.LaBarCodeImage.text !== ""
                spacing: Theme.spacing.tiny
                Image {
                    id: bars
                    objectName: "barcodeBars"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(form.width, Theme.size.sheetWidth * 0.8)
                    Layout.preferredHeight: Theme.size.thumbnail
                    source: EditStockMain.LaBarCodeImage.text !== ""
                            ? "image://barcode/" + encodeURIComponent(EditStockMain.LaBarCodeImage.text) : ""
                    sourceSize.width: Math.round(Layout.preferredWidth)
                    sourceSize.height: Math.round(Layout.preferredHeight)
                    fillMode: Image.PreserveAspectFit
                    smooth: false
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: EditStockMain.LaBarCodeImage.text
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    font.family: "monospace"
                }
            }
            PickField { field: EditStockMain.TxBand; caption: EditStockMain.m_LaBand; pick: EditStockMain.btngetBand }
            PickField { field: EditStockMain.TxPacking; caption: EditStockMain.m_LaPacking; pick: EditStockMain.btngetPacking }
            PickField { field: EditStockMain.TxColour; caption: EditStockMain.m_LaColour; pick: EditStockMain.btngetColour }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: Theme.spacing.large
                rowSpacing: Theme.spacing.large
                LabeledField {
                    Layout.fillWidth: true; field: EditStockMain.TxDiscPercent; caption: EditStockMain.m_LaDiscPercent
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
                LabeledField {
                    Layout.fillWidth: true; field: EditStockMain.TxDealerDiscPercent; caption: EditStockMain.m_LaDealerDiscPercent
                    input.inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
            }
            PickField { field: EditStockMain.Txlevel; caption: EditStockMain.m_LaLevel; pick: EditStockMain.btngetLevel }
        }
    }

    actions: [
        ControlButton { Layout.fillWidth: true; control: EditStockMain.btnCancel },
        ControlButton { Layout.fillWidth: true; highlighted: true; control: EditStockMain.btnSave }
    ]
}
