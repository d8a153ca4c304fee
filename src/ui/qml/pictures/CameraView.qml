import QtQuick
import QtQuick.Layouts
import QtMultimedia
import Solk

// The camera's viewfinder with its shutter, shown where the device has a camera.
Rectangle {
    id: root
    objectName: "cameraView"
    visible: ImageEditorUtils.PnlCamera.shown
    color: "black"

    Loader {
        anchors.fill: parent
        active: root.visible && ImageEditorUtils.hasViewfinder
        sourceComponent: VideoOutput {
            fillMode: VideoOutput.PreserveAspectFit
            Component.onCompleted: ImageEditorUtils.attachViewfinder(this)
            Component.onDestruction: ImageEditorUtils.attachViewfinder(null)
        }
    }
    MouseArea { anchors.fill: parent; z: -1 }

    RowLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.margins: Theme.spacing.medium
        spacing: Theme.spacing.medium
        ControlButton { control: ImageEditorUtils.BtnCameraCancel; Layout.fillWidth: true }
        ControlButton { control: ImageEditorUtils.BtnShutter; highlighted: true; Layout.fillWidth: true }
    }
}
