import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The bar along the top of a full-screen panel: a close button, an optional picture, the title
// with an optional second line, and what the screen adds at the right end.
Rectangle {
    id: root
    property string title
    property string subtitle
    // A picture before the title, drawn in the bar's colour.
    property url picture
    // The button the close button stands for; without one it reports closeClicked.
    property ButtonControl closeControl: null
    property alias closeButton: closeButton
    property alias titleLabel: titleLabel
    property alias subtitleLabel: subtitleLabel
    property alias pictureButton: pictureButton
    // Further items go after the title.
    default property alias trailing: row.data
    signal closeClicked()

    implicitHeight: Theme.size.bar
    color: Theme.primary

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.small
        anchors.rightMargin: Theme.spacing.large
        spacing: Theme.spacing.medium

        ToolButton {
            id: closeButton
            objectName: root.closeControl ? root.closeControl.objectName : ""
            implicitWidth: Theme.size.touch
            implicitHeight: Theme.size.touch
            icon.source: "qrc:/Images/close.svg"
            icon.color: Theme.textOnPrimary
            icon.width: Theme.size.iconSmall
            icon.height: Theme.size.iconSmall
            display: AbstractButton.IconOnly
            Accessible.name: root.closeControl ? root.closeControl.caption : "close"
            onClicked: root.closeControl ? root.closeControl.click() : root.closeClicked()
        }
        ToolButton {
            id: pictureButton
            visible: root.picture.toString() !== ""
            focusPolicy: Qt.NoFocus
            hoverEnabled: false
            implicitWidth: Theme.size.icon
            icon.source: root.picture
            icon.color: Theme.textOnPrimary
            icon.width: Theme.size.iconSmall
            icon.height: Theme.size.iconSmall
            display: AbstractButton.IconOnly
            background: null
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                id: titleLabel
                Layout.fillWidth: true
                text: root.title
                color: Theme.textOnPrimary
                font.pixelSize: Theme.font.title
                // A title over a second line stands out from it.
                font.bold: root.subtitle !== ""
                elide: Text.ElideRight
            }
            Text {
                id: subtitleLabel
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                color: Theme.textOnPrimary
                opacity: 0.9
                font.pixelSize: Theme.font.small
                elide: Text.ElideMiddle
            }
        }
    }
}
