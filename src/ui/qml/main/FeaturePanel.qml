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
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch + 8
            color: Theme.primary
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 12
                ToolButton {
                    objectName: root.objectName + "Back"
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    icon.source: "qrc:/Images/close.svg"
                    icon.color: Theme.textOnPrimary
                    Accessible.name: "close"
                    onClicked: SolkMain.onEscapeKey()
                }
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    color: Theme.textOnPrimary
                    font.pixelSize: Theme.titleSize
                    elide: Text.ElideRight
                }
            }
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            Text {
                visible: body.children.length === 1
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: SolkMain.m_TxtNotAvailable.text
                color: Theme.mutedText
                font.pixelSize: Theme.bodySize
            }
        }
    }
}
