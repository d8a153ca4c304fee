import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Solk

// The picture editor: the picture zoomed with two fingers, the wheel or the buttons and moved
// with a finger; while cropping, a frame of the work mode's shape that a finger moves and two
// fingers resize over the whole picture.
Sheet {
    id: root
    objectName: "PictureEditor"
    visible: SolkMain.PanelImageEditor.shown
    title: ImageEditorUtils.m_TxtTitle.text
    closeControl: ImageEditorUtils.BtnQuit

    readonly property bool cropping: ImageEditorUtils.PnlCrop.shown

    Item {
        id: area
        objectName: "pictureArea"
        anchors.fill: parent
        clip: true

        // The zoom view.
        Item {
            id: zoomView
            anchors.fill: parent
            visible: !root.cropping

            ControlImage {
                id: shown
                objectName: "editorPicture"
                width: zoomView.width
                height: zoomView.height
                picture: ImageEditorUtils.ShowImage
                visible: ImageEditorUtils.ShowImage.shown
                fillMode: Image.PreserveAspectFit
                scale: UIZoomImage.scale
                cache: false
                onSourceChanged: { x = 0; y = 0 }
            }
            DragHandler {
                target: shown
                enabled: UIZoomImage.scale > 1
            }
            PinchHandler {
                id: zoomPinch
                target: null
                property real last: 1
                onActiveChanged: last = 1
                onActiveScaleChanged: {
                    UIZoomImage.pinchBy(activeScale / last)
                    last = activeScale
                }
            }
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: (event) => UIZoomImage.wheel(event.angleDelta.y / 120)
            }
        }

        // The cropper.
        Item {
            id: cropView
            objectName: "cropView"
            anchors.fill: parent
            visible: root.cropping

            Image {
                id: whole
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                source: ImageEditorUtils.ShowImage.source
                cache: false
                readonly property real factor: ImageEditorUtils.imageSize.width > 0
                                               ? paintedWidth / ImageEditorUtils.imageSize.width : 1
                readonly property real offsetX: (width - paintedWidth) / 2
                readonly property real offsetY: (height - paintedHeight) / 2
            }
            // The picture outside the frame is dimmed.
            Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top; bottom: frame.top } color: Theme.scrim }
            Rectangle { anchors { left: parent.left; right: parent.right; top: frame.bottom; bottom: parent.bottom } color: Theme.scrim }
            Rectangle { anchors { left: parent.left; right: frame.left; top: frame.top; bottom: frame.bottom } color: Theme.scrim }
            Rectangle { anchors { left: frame.right; right: parent.right; top: frame.top; bottom: frame.bottom } color: Theme.scrim }
            Rectangle {
                id: frame
                objectName: "cropFrame"
                readonly property rect selection: ImageEditorUtils.cropSelection
                x: whole.offsetX + selection.x * whole.factor
                y: whole.offsetY + selection.y * whole.factor
                width: selection.width * whole.factor
                height: selection.height * whole.factor
                radius: ImageEditorUtils.cropOval ? width / 2 : 0
                color: "transparent"
                border.color: Theme.accent
                border.width: Theme.size.thickLine

                DragHandler {
                    id: frameDrag
                    target: null
                    property point last: Qt.point(0, 0)
                    onActiveChanged: last = Qt.point(0, 0)
                    onTranslationChanged: {
                        ImageEditorUtils.moveCrop((translation.x - last.x) / whole.factor,
                                                  (translation.y - last.y) / whole.factor)
                        last = Qt.point(translation.x, translation.y)
                    }
                }
            }
            PinchHandler {
                target: null
                property real last: 1
                onActiveChanged: last = 1
                onActiveScaleChanged: {
                    ImageEditorUtils.scaleCrop(activeScale / last)
                    last = activeScale
                }
            }
            GridLayout {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                anchors.margins: Theme.spacing.medium
                columns: 2
                columnSpacing: Theme.spacing.medium
                rowSpacing: Theme.spacing.small
                ControlButton { control: ImageEditorUtils.BtnCropSmaller; Layout.fillWidth: true }
                ControlButton { control: ImageEditorUtils.BtnCropLarger; Layout.fillWidth: true }
                ControlButton { control: ImageEditorUtils.BtnCropCancel; Layout.fillWidth: true }
                ControlButton { control: ImageEditorUtils.BtnCropOK; highlighted: true; Layout.fillWidth: true }
            }
        }

        Text {
            objectName: "croppedImageSize"
            anchors { left: parent.left; top: parent.top; margins: Theme.spacing.medium }
            visible: ImageEditorUtils.croppedImageSize.shown
            text: ImageEditorUtils.croppedImageSize.text
            color: Theme.text
            font.pixelSize: Theme.font.small
        }

        CameraView {
            anchors.fill: parent
        }
    }

    actions: [
        ControlButton { control: ImageEditorUtils.BtnLoadImage; Layout.fillWidth: true },
        ControlButton { control: ImageEditorUtils.BtnCamera; Layout.fillWidth: true },
        ControlButton { control: ImageEditorUtils.BtnCropSquare; Layout.fillWidth: true },
        ControlButton { control: ImageEditorUtils.BtnCropCircle; Layout.fillWidth: true },
        ControlButton { control: ImageEditorUtils.BtnZoomIn; Layout.fillWidth: true },
        ControlButton { control: ImageEditorUtils.BtnZoomOut; Layout.fillWidth: true },
        ControlButton { control: ImageEditorUtils.BtnSaveImage; highlighted: true; Layout.fillWidth: true }
    ]

    // Covers the editor while the file dialog is open.
    Rectangle {
        anchors.fill: parent
        visible: ImageEditorUtils.PnlHide.shown
        color: Theme.scrimDark
        MouseArea { anchors.fill: parent }
    }

    // The file dialog: the controller opens and closes it and takes the chosen file.
    FileDialog {
        id: fileDialog
        objectName: "FileDialog"
        fileMode: FileDialog.OpenFile
        title: ImageEditorUtils.fileDialogTitle
        acceptLabel: ImageEditorUtils.fileDialogAcceptLabel
        nameFilters: ImageEditorUtils.fileNameFilters
        currentFolder: ImageEditorUtils.fileDialogFolder
        onAccepted: ImageEditorUtils.onFileChosen(selectedFile)
        onRejected: ImageEditorUtils.onFileDialogClosed()
    }
    Connections {
        target: ImageEditorUtils
        function onFileDialogChanged() {
            if (ImageEditorUtils.fileDialogOpen && !fileDialog.visible)
                fileDialog.open()
            else if (!ImageEditorUtils.fileDialogOpen && fileDialog.visible)
                fileDialog.close()
        }
    }
}
