import QtQuick
import Solk

// A day of the month grid: today is filled, the chosen day ringed; a tap chooses it.
Item {
    id: root
    required property var modelData
    required property int index

    objectName: "day" + index
    visible: true
    implicitHeight: Theme.size.touch

    Rectangle {
        objectName: "maskImg"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) - Theme.spacing.small
        height: width
        radius: width / 2
        visible: root.modelData.shown && root.modelData.maskImg.shown
        color: Theme.primary
    }
    Rectangle {
        objectName: "selImg"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) - Theme.spacing.small
        height: width
        radius: width / 2
        visible: root.modelData.shown && root.modelData.selImg.shown
        color: "transparent"
        border.color: Theme.accent
        border.width: Theme.size.thickLine
    }
    Text {
        anchors.centerIn: parent
        visible: root.modelData.shown
        text: root.modelData.txtDay.text
        color: root.modelData.maskImg.shown ? Theme.textOnPrimary : Theme.text
        font.pixelSize: Theme.font.body
    }
    TapHandler {
        enabled: root.modelData.shown
        onTapped: root.modelData.OnPointerClick()
    }
}
