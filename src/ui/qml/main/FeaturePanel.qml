import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A full-screen panel opened from the header or the menu.
Rectangle {
    id: root
    required property PanelControl panel
    required property string title
    default property alias content: body.data

    objectName: panel.objectName
    anchors.fill: parent
    visible: panel.shown
    color: Theme.page

    // Taps do not fall through to the catalogue below.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        TitleBar {
            Layout.fillWidth: true
            title: root.title
            closeButton.objectName: root.objectName + "Back"
            onCloseClicked: SolkMain.onEscapeKey()
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            Text {
                visible: body.children.length === 1
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spacing.huge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: SolkMain.m_TxtNotAvailable.text
                color: Theme.mutedText
                font.pixelSize: Theme.font.body
            }
        }
    }
}
