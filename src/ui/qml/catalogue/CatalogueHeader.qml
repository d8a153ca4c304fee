import QtQuick
import QtQuick.Layouts
import Solk

// The vendor's logo, the salesman, the cart's customer telephone and the cart badge.
Rectangle {
    objectName: "catalogueHeader"
    implicitHeight: 60
    color: Theme.card

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12

        Image {
            objectName: "LogoImage"
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            source: INDSMgr.LogoImage.source
            sourceSize.width: 88
            sourceSize.height: 88
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                objectName: "m_LoginUserText"
                text: INDSMgr.m_LoginUserText.text
                color: Theme.text
                font.pixelSize: Theme.bodySize
                font.bold: true
            }
            Text {
                objectName: "LaTelNo"
                Layout.fillWidth: true
                text: INDSMgr.LaTelNo.text
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }
        Item {
            objectName: "mImgCar"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Image {
                anchors.centerIn: parent
                source: "qrc:/Images/cart.svg"
                sourceSize.width: 30
                sourceSize.height: 30
                opacity: 0.7
            }
            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                width: Math.max(22, badge.implicitWidth + 10)
                height: 22
                radius: 11
                color: Theme.accent
                visible: badge.text !== "" && badge.text !== "0"
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: INDSMgr.mImgCarText.text
                    color: Theme.text
                    font.pixelSize: Theme.smallSize - 1
                    font.bold: true
                }
            }
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.divider
    }
}
