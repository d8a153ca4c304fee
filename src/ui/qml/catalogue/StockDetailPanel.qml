import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The item detail over the catalogue.
Rectangle {
    id: root
    objectName: "m_PnlStockDetail"
    visible: SolkMain.m_PnlStockDetail.shown
    color: Theme.page

    MouseArea { anchors.fill: parent }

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
                ToolButton {
                    objectName: "mBtnQuit"
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    icon.source: "qrc:/Images/close.svg"
                    icon.color: Theme.textOnPrimary
                    Accessible.name: "close"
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
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: details.implicitHeight + 32
            clip: true

            ColumnLayout {
                id: details
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 6

                Image {
                    objectName: "mStockImage"
                    Layout.fillWidth: true
                    Layout.preferredHeight: width
                    source: PnlStockDetailScript.mStockImage.source
                    sourceSize.width: Math.round(width * 1.5)
                    sourceSize.height: Math.round(width * 1.5)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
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
                    text: PnlStockDetailScript.mTxQty.text + " " + PnlStockDetailScript.mTxUnit.text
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
            }
        }
    }
}
