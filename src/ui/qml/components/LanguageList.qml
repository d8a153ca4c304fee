import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// Every language the application knows, each by its own name with the English name under it.
// A tap loads that language at once; the chosen one is marked.
ListView {
    id: root
    objectName: "languageList"
    // After a language is chosen, for a sheet that closes then.
    signal chosen(int position)

    clip: true
    model: ShowLang.entries
    currentIndex: ShowLang.currentPosition
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator { }

    delegate: ItemDelegate {
        id: row
        required property var modelData
        readonly property bool current: modelData.position === ShowLang.currentPosition
        objectName: "language_" + modelData.code
        width: ListView.view.width
        implicitHeight: Theme.size.touch + Theme.spacing.medium
        highlighted: current
        onClicked: {
            // Loading the language re-lays out the whole window; the row is done before it.
            const position = modelData.position
            root.chosen(position)
            ShowLang.LangBtnclick(position)
        }

        contentItem: Item {
            implicitHeight: names.implicitHeight
            Column {
                id: names
                anchors { left: parent.left; right: mark.left; rightMargin: Theme.spacing.medium }
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.tiny
                Text {
                    objectName: "languageOwnName"
                    width: parent.width
                    text: row.modelData.own
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    font.bold: row.current
                    // Each name in its own direction, placed as the screen is laid out.
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: row.modelData.english
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                id: mark
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Theme.size.dot
                height: Theme.size.dot
                radius: width / 2
                color: Theme.accent
                visible: row.current
            }
        }
    }
}
