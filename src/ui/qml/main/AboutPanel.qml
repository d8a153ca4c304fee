import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// What Solk is.
Rectangle {
    objectName: "PanelAbout"
    visible: SolkMain.PanelAbout.shown
    color: Theme.scrim

    MouseArea { anchors.fill: parent }

    Pane {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.huge
        padding: Theme.spacing.huge
        Material.elevation: 6
        background: Rectangle { color: Theme.card; radius: Theme.radius.large }

        ColumnLayout {
            width: parent.width
            spacing: Theme.spacing.large
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/Images/solk-mark.svg"
                sourceSize.width: Theme.size.picture
                sourceSize.height: Theme.size.picture
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: SolkMain.m_TxtAboutTitle.text
                font.pixelSize: Theme.font.title
                font.bold: true
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                text: SolkMain.m_TxtAboutBody.text
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.font.body
                color: Theme.mutedText
            }
            ControlButton {
                Layout.alignment: Qt.AlignRight
                control: SolkMain.m_AboutQuit
                flat: true
            }
        }
    }
}
