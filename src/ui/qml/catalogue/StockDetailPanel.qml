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
        implicitWidth: Theme.touch
        implicitHeight: Theme.touch
        Accessible.name: control.caption
        onClicked: control.click()
        contentItem: Text {
            text: arrow.sign
            color: Theme.textOnPrimary
            font.pixelSize: 34
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: width / 2
            color: arrow.down ? "#cc000000" : "#66000000"
        }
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
                anchors.rightMargin: 4
                ToolButton {
                    objectName: "mBtnQuit"
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    icon.source: "qrc:/Images/close.svg"
                    icon.color: Theme.textOnPrimary
                    Accessible.name: PnlStockDetailScript.mBtnQuit.caption
                    onClicked: PnlStockDetailScript.mBtnQuit.click()
                }
                Text {
                    objectName: "mStockNo"
                    Layout.fillWidth: true
                    text: PnlStockDetailScript.mStockNo.text
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.titleSize
                    elide: Text.ElideRight
                }
                // The invoices, with the order's line count as a badge.
                ToolButton {
                    id: cartButton
                    objectName: "mBtnCar"
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    icon.source: "qrc:/Images/receipt.svg"
                    icon.color: Theme.textOnPrimary
                    icon.width: 28
                    icon.height: 28
                    Accessible.name: PnlStockDetailScript.mBtnCar.caption
                    onClicked: PnlStockDetailScript.mBtnCar.click()
                    Rectangle {
                        objectName: "mImgCar"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 2
                        visible: PnlStockDetailScript.mImgCar.shown
                        width: Math.max(22, badge.implicitWidth + 10)
                        height: 22
                        radius: 11
                        color: Theme.accent
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: PnlStockDetailScript.mImgCar.text
                            color: Theme.text
                            font.pixelSize: Theme.smallSize - 1
                            font.bold: true
                        }
                    }
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: details.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: details
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 6

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(width, 520)
                    Image {
                        objectName: "mStockImage"
                        anchors.fill: parent
                        source: PnlStockDetailScript.mStockImage.source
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
                        objectName: "mBtnLeft"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        visible: PnlStockDetailScript.thumbnails[1].source !== ""
                        enabled: PnlStockDetailScript.currentImageNo > 0
                        opacity: enabled ? 1 : 0.3
                        control: PnlStockDetailScript.mBtnLeft
                        sign: "‹"
                    }
                    ArrowButton {
                        objectName: "mBtnRight"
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
                    Layout.preferredHeight: 56 + 6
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
                        spacing: 4
                        Repeater {
                            model: PnlStockDetailScript.thumbnails
                            delegate: Item {
                                id: dot
                                required property PictureControl modelData
                                required property int index
                                readonly property bool found: modelData.source !== ""
                                readonly property bool current: PnlStockDetailScript.currentImageNo === index && found
                                objectName: "ImgDot" + index
                                width: found ? 56 : 20
                                height: 56
                                Rectangle {
                                    anchors.fill: parent
                                    visible: dot.found
                                    radius: 6
                                    color: Theme.card
                                    border.color: dot.current ? Theme.accent : Theme.divider
                                    border.width: dot.current ? 3 : 1
                                    Image {
                                        anchors.fill: parent
                                        anchors.margins: 3
                                        source: dot.modelData.source
                                        sourceSize.width: 96
                                        sourceSize.height: 96
                                        fillMode: Image.PreserveAspectFit
                                        asynchronous: true
                                    }
                                }
                                Rectangle {
                                    anchors.centerIn: parent
                                    visible: !dot.found
                                    width: 10
                                    height: 10
                                    radius: 5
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

                Text {
                    objectName: "mStockName"
                    Layout.fillWidth: true
                    text: PnlStockDetailScript.mStockName.text
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                    color: Theme.text
                    wrapMode: Text.WordWrap
                }
                Text {
                    objectName: "mTxUnitPrice"
                    text: PnlStockDetailScript.mTxUnitPrice.text
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                    color: Theme.primary
                }
                Text {
                    objectName: "mTxQty"
                    text: PnlStockDetailScript.m_LaOnHand.text + "  " + PnlStockDetailScript.mTxQty.text
                          + " " + PnlStockDetailScript.mTxUnit.text
                    font.pixelSize: Theme.bodySize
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
                        font.pixelSize: Theme.bodySize
                        color: Theme.mutedText
                        wrapMode: Text.WordWrap
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    spacing: 8
                    ControlButton {
                        objectName: "mBtnEditStock"
                        Layout.fillWidth: true
                        flat: true
                        control: PnlStockDetailScript.mBtnEditStock
                    }
                    ControlButton {
                        objectName: "mBtnDeleteStock"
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
            implicitHeight: order.implicitHeight + 2 * Theme.gap
            color: Theme.card
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.divider
            }
            ColumnLayout {
                id: order
                x: Theme.gap
                y: Theme.gap
                width: parent.width - 2 * Theme.gap
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    EntryStepField {
                        objectName: "mInputQty"
                        Layout.fillWidth: true
                        field: PnlStockDetailScript.mInputQty
                        caption: PnlStockDetailScript.m_LaQty
                        minus: PnlStockDetailScript.mBtnSubQty
                        plus: PnlStockDetailScript.mBtnAddQty
                    }
                    ColumnLayout {
                        Layout.alignment: Qt.AlignBottom
                        spacing: 2
                        Text {
                            Layout.alignment: Qt.AlignRight
                            text: PnlStockDetailScript.m_LaCartTotal.text
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                        }
                        Text {
                            objectName: "mSaleAmount"
                            Layout.alignment: Qt.AlignRight
                            text: PnlStockDetailScript.mSaleAmount.text
                            color: Theme.text
                            font.pixelSize: Theme.bodySize
                            font.bold: true
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ControlButton {
                        objectName: "mBtnModify"
                        Layout.fillWidth: true
                        control: PnlStockDetailScript.mBtnModify
                    }
                    ControlButton {
                        objectName: "mBtnAddtoCar"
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
