import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// What Solk is.
Rectangle {
    objectName: "PanelAbout"
    visible: SolkMain.PanelAbout.shown
    color: "#66000000"

    MouseArea { anchors.fill: parent }

    Pane {
        anchors.centerIn: parent
        width: parent.width - 48
        padding: 24
        Material.elevation: 6
        background: Rectangle { color: Theme.card; radius: 12 }

        ColumnLayout {
            width: parent.width
            spacing: Theme.gap
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/Images/solk-mark.svg"
                sourceSize.width: 72
                sourceSize.height: 72
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: SolkMain.m_TxtAboutTitle.text
                font.pixelSize: Theme.titleSize
                font.bold: true
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                text: SolkMain.m_TxtAboutBody.text
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.bodySize
                color: Theme.mutedText
            }
            ControlButton {
                objectName: "m_AboutQuit"
                Layout.alignment: Qt.AlignRight
                control: SolkMain.m_AboutQuit
                flat: true
            }
        }
    }
}
