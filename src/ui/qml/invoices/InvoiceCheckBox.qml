import QtQuick
import Solk

// A check box with a finger-sized target; the mark follows `checked`, a tap only reports.
Item {
    id: root
    property bool checked: false
    property string name
    signal tapped()

    implicitWidth: Theme.size.touch
    implicitHeight: Theme.size.touch

    Rectangle {
        anchors.centerIn: parent
        width: Theme.size.check
        height: Theme.size.check
        radius: Theme.radius.small
        color: root.checked ? Theme.primary : Theme.card
        border.color: root.checked ? Theme.primary : Theme.mutedText
        border.width: Theme.size.thickLine

        Text {
            objectName: "Imgchecked"
            anchors.centerIn: parent
            visible: root.checked
            text: "\u2713"
            color: Theme.textOnPrimary
            font.pixelSize: Theme.font.body
            font.bold: true
        }
    }

    // Takes the press, so the row under it does not see the tap.
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }

    Accessible.role: Accessible.CheckBox
    Accessible.name: root.name
    Accessible.checkable: true
    Accessible.checked: root.checked
}
