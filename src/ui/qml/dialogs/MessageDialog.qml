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
        color: Theme.scrim
        MouseArea { anchors.fill: parent }

        Pane {
            objectName: "MessageDlg"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spacing.xlarge
            padding: Theme.spacing.huge
            Material.elevation: 8
            background: Rectangle { color: Theme.card; radius: Theme.radius.large }

            ColumnLayout {
                width: parent.width
                spacing: Theme.spacing.xlarge
                ControlText {
                    label: MessageDlgs.TextMsg
                    Layout.fillWidth: true
                    visible: MessageDlgs.TextMsg.shown
                    wrapMode: Text.WordWrap
                    horizontalAlignment: (MessageDlgs.TextMsg.alignment & Qt.AlignLeft) ? Text.AlignLeft : Text.AlignHCenter
                    font.pixelSize: Theme.font.body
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
                        // Less the panel's margins and padding on both sides.
                        width: root.width - 2 * (Theme.spacing.xlarge + Theme.spacing.huge)
                        text: MessageDlgs.ScrollMsg.text
                        wrapMode: Text.WordWrap
                        horizontalAlignment: (MessageDlgs.ScrollMsg.alignment & Qt.AlignLeft) ? Text.AlignLeft : Text.AlignHCenter
                        font.pixelSize: Theme.font.body
                        color: Theme.text
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: Theme.spacing.medium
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
