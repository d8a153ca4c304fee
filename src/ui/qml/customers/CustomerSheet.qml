import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A full-screen customer screen: a title bar with a close button, the content, and the actions
// along the bottom, three to a row.
Rectangle {
    id: root
    required property string title
    required property ButtonControl closeControl
    default property alias content: body.data
    property alias actions: actionGrid.data

    color: Theme.page

    // Taps do not fall through to the screens below.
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
            visible: actionGrid.children.length > 0
            implicitHeight: actionGrid.implicitHeight + 2 * Theme.gap
            color: Theme.card
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.divider
            }
            GridLayout {
                id: actionGrid
                anchors { left: parent.left; right: parent.right; top: parent.top }
                anchors.margins: Theme.gap
                columns: Math.min(3, Math.max(1, actionGrid.children.length))
                columnSpacing: Theme.gap
                rowSpacing: 8
            }
        }
    }
}
