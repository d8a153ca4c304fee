import QtQuick
import Solk

// A check box with a finger-sized target; the mark follows `checked`, a tap only reports.
Item {
    id: root
    property bool checked: false
    property string name
    signal tapped()

    implicitWidth: Theme.touch
    implicitHeight: Theme.touch

    Rectangle {
        anchors.centerIn: parent
        width: 26
        height: 26
        radius: 5
        color: root.checked ? Theme.primary : Theme.card
        border.color: root.checked ? Theme.primary : Theme.mutedText
        border.width: 2

        Text {
            objectName: "Imgchecked"
            anchors.centerIn: parent
            visible: root.checked
            text: "\u2713"
            color: Theme.textOnPrimary
            font.pixelSize: 18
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
