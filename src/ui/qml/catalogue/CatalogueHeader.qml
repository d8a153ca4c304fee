import QtQuick
import QtQuick.Layouts
import Solk

// The vendor's logo, the salesman, the cart's customer telephone and the cart badge.
Rectangle {
    objectName: "catalogueHeader"
    implicitHeight: Theme.size.bar
    color: Theme.card

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.large
        anchors.rightMargin: Theme.spacing.large
        spacing: Theme.spacing.large

        ControlImage {
            picture: INDSMgr.LogoImage
            Layout.preferredWidth: Theme.size.avatar
            Layout.preferredHeight: Theme.size.avatar
            sourceSize.width: 2 * Theme.size.avatar
            sourceSize.height: 2 * Theme.size.avatar
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            ControlText {
                label: INDSMgr.m_LoginUserText
                color: Theme.text
                font.pixelSize: Theme.font.body
                font.bold: true
            }
            ControlText {
                label: INDSMgr.LaTelNo
                Layout.fillWidth: true
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                elide: Text.ElideRight
            }
        }
        Item {
            objectName: "mImgCar"
            Layout.preferredWidth: Theme.size.avatar + Theme.spacing.small
            Layout.preferredHeight: Theme.size.avatar + Theme.spacing.small
            Image {
                anchors.centerIn: parent
                source: "qrc:/Images/cart.svg"
                sourceSize.width: Theme.size.icon
                sourceSize.height: Theme.size.icon
                opacity: 0.7
            }
            CountBadge {
                anchors.right: parent.right
                anchors.top: parent.top
                text: INDSMgr.mImgCarText.text
                visible: text !== "" && text !== "0"
            }
        }
    }
    Divider { anchors.bottom: parent.bottom }
}
