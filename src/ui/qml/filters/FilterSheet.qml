import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A full-screen sheet of the catalogue's filters: a title bar with a close button, the content
// and an optional row of actions along the bottom.
Rectangle {
    id: root
    required property string title
    required property ButtonControl closeControl
    default property alias content: body.data
    property alias actions: actionRow.data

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
                    objectName: root.objectName + "Close"
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    icon.source: "qrc:/Images/close.svg"
                    icon.color: Theme.textOnPrimary
                    Accessible.name: root.closeControl.caption
                    onClicked: root.closeControl.click()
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
        }

        Rectangle {
            Layout.fillWidth: true
            visible: actionRow.children.length > 0
            implicitHeight: Theme.touch + 2 * Theme.gap
            color: Theme.card
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.divider
            }
            RowLayout {
                id: actionRow
                anchors.fill: parent
                anchors.margins: Theme.gap
                spacing: Theme.gap
            }
        }
    }
}
