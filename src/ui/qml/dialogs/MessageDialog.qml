import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The one message panel and the two indicators.
Item {
    id: root
    objectName: "messageDialog"

    Rectangle {
        anchors.fill: parent
        visible: MessageDlgs.MessageDlg.shown
        color: "#55000000"
        MouseArea { anchors.fill: parent }

        Pane {
            objectName: "MessageDlg"
            anchors.centerIn: parent
            width: parent.width - 40
            padding: 22
            Material.elevation: 8
            background: Rectangle { color: Theme.card; radius: 12 }

            ColumnLayout {
                width: parent.width
                spacing: 16
                Text {
                    objectName: "TxMsg"
                    Layout.fillWidth: true
                    visible: MessageDlgs.TextMsg.shown
                    text: MessageDlgs.TextMsg.text
                    wrapMode: Text.WordWrap
                    horizontalAlignment: (MessageDlgs.TextMsg.alignment & Qt.AlignLeft) ? Text.AlignLeft : Text.AlignHCenter
                    font.pixelSize: Theme.bodySize + 1
                    color: Theme.text
                }
                ScrollView {
                    objectName: "ScrollArea"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(scrollText.implicitHeight, root.height * 0.55)
                    visible: MessageDlgs.ScrollArea.shown
                    clip: true
                    Text {
                        id: scrollText
                        objectName: "ScrollMsg"
                        width: root.width - 84
                        text: MessageDlgs.ScrollMsg.text
                        wrapMode: Text.WordWrap
                        horizontalAlignment: (MessageDlgs.ScrollMsg.alignment & Qt.AlignLeft) ? Text.AlignLeft : Text.AlignHCenter
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 8
                    ControlButton { objectName: "BtnCancel"; control: MessageDlgs.BtnCancel; flat: true }
                    ControlButton { objectName: "BtnOKNo"; control: MessageDlgs.BtnOKNo; flat: true }
                    ControlButton { objectName: "BtnYes"; control: MessageDlgs.BtnYes; highlighted: true }
                }
            }
        }
    }

    Indicator {
        objectName: "LoadingTextobj"
        panel: MessageDlgs.LoadingTextobj
        caption: MessageDlgs.LoadingCaption.text
        busy: true
    }
    Indicator {
        objectName: "EmptyTextobj"
        panel: MessageDlgs.EmptyTextobj
        caption: MessageDlgs.EmptyCaption.text
        busy: false
    }
}
