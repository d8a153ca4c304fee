import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A caption above a drop-down bound to a controller's drop-down, named after it; options with a
// picture show it before their text.
ColumnLayout {
    id: root
    required property DropdownControl control
    required property LabelControl caption
    property alias box: box
    visible: control.shown
    spacing: Theme.spacing.small

    Text {
        visible: root.caption.shown
        text: root.caption.text
        color: Theme.mutedText
        font.pixelSize: Theme.font.small
    }
    ComboBox {
        id: box
        objectName: root.control ? root.control.objectName : ""
        Layout.fillWidth: true
        implicitHeight: Theme.size.touch
        font.pixelSize: Theme.font.body
        model: root.control.texts
        currentIndex: root.control.index
        // The box fills in its first option by itself; nothing chosen shows nothing.
        displayText: root.control.index >= 0 ? (root.control.texts[root.control.index] ?? "") : ""
        onActivated: index => root.control.choose(index)
        delegate: ItemDelegate {
            id: option
            required property int index
            required property var modelData
            readonly property string picture: root.control.pictures[index] ?? ""
            width: box.width
            height: Theme.size.touch
            highlighted: box.highlightedIndex === index
            contentItem: RowLayout {
                spacing: Theme.spacing.large
                Image {
                    visible: option.picture !== ""
                    source: option.picture !== "" ? "qrc:/" + option.picture : ""
                    sourceSize.width: Theme.size.flag * 3 / 2
                    sourceSize.height: Theme.size.flag
                    Layout.preferredWidth: Theme.size.flag * 3 / 2
                    Layout.preferredHeight: Theme.size.flag
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    Layout.fillWidth: true
                    text: option.modelData
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideRight
                }
            }
        }
    }
}
