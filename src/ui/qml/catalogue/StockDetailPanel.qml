import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The item detail over the catalogue: pictures with their thumbnails, the item's fields, and the
// quantity to order with the way into the order.
Rectangle {
    id: root
    objectName: "m_PnlStockDetail"
    visible: SolkMain.m_PnlStockDetail.shown
    color: Theme.page

    MouseArea { anchors.fill: parent }

    component ArrowButton: Button {
        id: arrow
        required property ButtonControl control
        required property string sign
        objectName: control ? control.objectName : ""
        implicitWidth: Theme.size.touch
        implicitHeight: Theme.size.touch
        Accessible.name: control.caption
        onClicked: control.click()
        contentItem: Text {
            text: arrow.sign
            color: Theme.textOnPrimary
            font.pixelSize: Theme.font.display
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: width / 2
            color: arrow.down ? Theme.scrimDark : Theme.scrim
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            Layout.fillWidth: true
            title: PnlStockDetailScript.mStockNo.text
            titleLabel.objectName: PnlStockDetailScript.mStockNo.objectName
            closeControl: PnlStockDetailScript.mBtnQuit

            // The invoices, with the order's line count as a badge.
            ToolButton {
                objectName: "mBtnCar"
                implicitWidth: Theme.size.touch
                implicitHeight: Theme.size.touch
                icon.source: "qrc:/Images/receipt.svg"
                icon.color: Theme.textOnPrimary
                icon.width: Theme.size.icon
                icon.height: Theme.size.icon
                Accessible.name: PnlStockDetailScript.mBtnCar.caption
                onClicked: PnlStockDetailScript.mBtnCar.click()
                CountBadge {
                    objectName: "mImgCar"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spacing.tiny
                    visible: PnlStockDetailScript.mImgCar.shown
                    text: PnlStockDetailScript.mImgCar.text
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: details.implicitHeight + 2 * details.y
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: details
                x: Theme.spacing.xlarge
                y: Theme.spacing.xlarge
                width: parent.width - 2 * x
                spacing: Theme.spacing.small

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(width, Theme.size.sheetWidth)
                    ControlImage {
                        picture: PnlStockDetailScript.mStockImage
                        anchors.fill: parent
                        sourceSize.width: Math.round(width * 1.5)
                        sourceSize.height: Math.round(height * 1.5)
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: PnlStockDetailScript.loading
                        visible: running
                    }
                    ArrowButton {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        visible: PnlStockDetailScript.thumbnails[1].source !== ""
                        enabled: PnlStockDetailScript.currentImageNo > 0
                        opacity: enabled ? 1 : 0.3
                        control: PnlStockDetailScript.mBtnLeft
                        sign: "‹"
                    }
                    ArrowButton {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: PnlStockDetailScript.thumbnails[1].source !== ""
                        control: PnlStockDetailScript.mBtnRight
                        sign: "›"
                    }
                }

                // Ten thumbnails; a slot without a picture is a dot. With many pictures on a
                // narrow phone the strip scrolls and says so.
                Flickable {
                    id: thumbnails
                    Layout.fillWidth: true
                    // Room below the thumbnails for the scroll indicator.
                    Layout.preferredHeight: Theme.size.thumbnail + Theme.spacing.small + Theme.spacing.tiny
                    contentWidth: dots.implicitWidth
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.HorizontalFlick
                    ScrollIndicator.horizontal: ScrollIndicator {
                        active: true
                        visible: thumbnails.contentWidth > thumbnails.width
                    }
                    Row {
                        id: dots
                        spacing: Theme.spacing.small
                        Repeater {
                            model: PnlStockDetailScript.thumbnails
                            delegate: Item {
                                id: dot
                                required property PictureControl modelData
                                required property int index
                                readonly property bool found: modelData.source !== ""
                                readonly property bool current: PnlStockDetailScript.currentImageNo === index && found
                                objectName: "ImgDot" + index
                                width: found ? Theme.size.thumbnail : Theme.size.badge
                                height: Theme.size.thumbnail
                                Rectangle {
                                    anchors.fill: parent
                                    visible: dot.found
                                    radius: Theme.radius.small
                                    color: Theme.card
                                    border.color: dot.current ? Theme.accent : Theme.divider
                                    border.width: dot.current ? Theme.size.thickLine : Theme.size.line
                                    Image {
                                        anchors.fill: parent
                                        anchors.margins: Theme.spacing.small
                                        source: dot.modelData.source
                                        sourceSize.width: 2 * Theme.size.thumbnail
                                        sourceSize.height: 2 * Theme.size.thumbnail
                                        fillMode: Image.PreserveAspectFit
                                        asynchronous: true
                                    }
                                }
                                Rectangle {
                                    anchors.centerIn: parent
                                    visible: !dot.found
                                    width: Theme.size.dot
                                    height: Theme.size.dot
                                    radius: width / 2
                                    color: "#6fa8dc"
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: dot.found
                                    onClicked: PnlStockDetailScript.btnDotImgClick(dot.index)
                                }
                            }
                        }
                    }
                }

                ControlText {
                    label: PnlStockDetailScript.mStockName
                    Layout.fillWidth: true
                    font.pixelSize: Theme.font.title
                    font.bold: true
                    color: Theme.text
                    wrapMode: Text.WordWrap
                }
                ControlText {
                    label: PnlStockDetailScript.mTxUnitPrice
                    font.pixelSize: Theme.font.title
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    objectName: "mTxQty"
                    text: PnlStockDetailScript.m_LaOnHand.text + "  " + PnlStockDetailScript.mTxQty.text
                          + " " + PnlStockDetailScript.mTxUnit.text
                    font.pixelSize: Theme.font.body
                    color: Theme.mutedText
                }
                Repeater {
                    model: [PnlStockDetailScript.mBand, PnlStockDetailScript.mDesc1, PnlStockDetailScript.mDesc2,
                        PnlStockDetailScript.mColor, PnlStockDetailScript.mPacking]
                    delegate: Text {
                        required property LabelControl modelData
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: modelData.text
                        font.pixelSize: Theme.font.body
                        color: Theme.mutedText
                        wrapMode: Text.WordWrap
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spacing.medium
                    spacing: Theme.spacing.medium
                    ControlButton {
                        Layout.fillWidth: true
                        flat: true
                        control: PnlStockDetailScript.mBtnEditStock
                    }
                    ControlButton {
                        Layout.fillWidth: true
                        flat: true
                        control: PnlStockDetailScript.mBtnDeleteStock
                    }
                }
            }
        }

        // Ordering: the quantity, the line's price and discounts, the order's total.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: order.implicitHeight + 2 * Theme.spacing.large
            color: Theme.card
            Divider { anchors.top: parent.top }
            ColumnLayout {
                id: order
                x: Theme.spacing.large
                y: Theme.spacing.large
                width: parent.width - 2 * Theme.spacing.large
                spacing: Theme.spacing.medium
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.medium
                    EntryStepField {
                        Layout.fillWidth: true
                        field: PnlStockDetailScript.mInputQty
                        caption: PnlStockDetailScript.m_LaQty
                        minus: PnlStockDetailScript.mBtnSubQty
                        plus: PnlStockDetailScript.mBtnAddQty
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignBottom
                        spacing: Theme.spacing.tiny
                        Text {
                            Layout.alignment: Qt.AlignRight
                            text: PnlStockDetailScript.m_LaCartTotal.text
                            color: Theme.mutedText
                            font.pixelSize: Theme.font.small
                        }
                        ControlText {
                            label: PnlStockDetailScript.mSaleAmount
                            Layout.alignment: Qt.AlignRight
                            color: Theme.text
                            font.pixelSize: Theme.font.body
                            font.bold: true
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.medium
                    ControlButton {
                        Layout.fillWidth: true
                        control: PnlStockDetailScript.mBtnModify
                    }
                    ControlButton {
                        Layout.fillWidth: true
                        highlighted: true
                        control: PnlStockDetailScript.mBtnAddtoCar
                    }
                }
            }
        }
    }

    EditLinePanel {
        anchors.fill: parent
        panel: PnlStockDetailScript.PnlInvDetail
    }
}
