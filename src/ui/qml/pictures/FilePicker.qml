import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// Picks one picture file: a folder's sub-folders and its ".jpg" and ".png" files.
Sheet {
    id: root
    objectName: "FilePicker"
    visible: ImageFilePicker.PnlFilePicker.shown
    title: ImageFilePicker.m_TxtTitle.text
    closeControl: ImageFilePicker.BtnCancel

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.small

        RowLayout {
            Layout.fillWidth: true
            ControlButton { control: ImageFilePicker.BtnUp }
            Text {
                Layout.fillWidth: true
                text: ImageFilePicker.folder
                color: Theme.mutedText
                font.pixelSize: Theme.font.small
                elide: Text.ElideLeft
            }
        }
        ListView {
            objectName: "fileList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: ImageFilePicker.entries
            delegate: Rectangle {
                id: entry
                required property var modelData
                required property int index
                objectName: "fileEntry" + index
                width: ListView.view.width
                height: Theme.size.touch
                color: modelData.path === ImageFilePicker.chosen ? Theme.divider : Theme.card
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing.large
                    verticalAlignment: Text.AlignVCenter
                    text: (entry.modelData.folder ? "\u{1F4C1} " : "") + entry.modelData.name
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideMiddle
                }
                TapHandler { onTapped: ImageFilePicker.onEntryClick(entry.index) }
            }
        }
        Text {
            visible: ImageFilePicker.m_TxtEmpty.shown
            text: ImageFilePicker.m_TxtEmpty.text
            color: Theme.mutedText
            font.pixelSize: Theme.font.body
        }
    }

    actions: [
        ControlButton { control: ImageFilePicker.BtnCancel; Layout.fillWidth: true },
        ControlButton { control: ImageFilePicker.BtnSelect; highlighted: true; Layout.fillWidth: true }
    ]
}
