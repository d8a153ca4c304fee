import QtQuick
import QtQuick.Layouts
import Solk

// A full-screen sheet over the catalogue: a title bar with a close button, the content, and the
// actions along the bottom, three to a row.
Rectangle {
    id: root
    required property string title
    required property ButtonControl closeControl
    default property alias content: body.data
    property alias actions: actionBar.actions
    property alias titleBar: titleBar

    color: Theme.page

    // Taps do not fall through to the screens below.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            id: titleBar
            Layout.fillWidth: true
            title: root.title
            closeControl: root.closeControl
            closeButton.objectName: root.objectName + "Close"
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        ActionBar {
            id: actionBar
            Layout.fillWidth: true
        }
    }
}
