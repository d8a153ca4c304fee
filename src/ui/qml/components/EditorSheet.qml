import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// An editor that rises from the bottom over the screen that opened it: a title, the fields and
// a row of actions. On a short phone it scrolls, and says so.
Rectangle {
    id: root
    required property PanelControl panel
    required property string title
    default property alias content: column.data
    property alias actions: actionRow.data
    property alias titleLabel: titleLabel

    visible: panel.shown
    color: Theme.scrimDark

    // Taps do not fall through to the screen below.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, Theme.size.sheetWidth)
        height: Math.min(parent.height - Theme.spacing.huge, page.implicitHeight + 2 * sheet.anchors.margins)
        radius: Theme.radius.large
        color: Theme.page

        Flickable {
            id: sheet
            anchors.fill: parent
            anchors.margins: Theme.spacing.xlarge
            contentHeight: page.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {
                active: true
                visible: sheet.contentHeight > sheet.height
            }

            ColumnLayout {
                id: page
                width: parent.width
                spacing: Theme.spacing.large

                Text {
                    id: titleLabel
                    Layout.fillWidth: true
                    text: root.title
                    font.pixelSize: Theme.font.title
                    font.bold: true
                    color: Theme.text
                    wrapMode: Text.WordWrap
                }
                ColumnLayout {
                    id: column
                    Layout.fillWidth: true
                    spacing: Theme.spacing.large
                }
                RowLayout {
                    id: actionRow
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spacing.small
                    spacing: Theme.spacing.large
                }
            }
        }
    }
}
