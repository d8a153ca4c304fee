import QtQuick
import Solk

// The names tied to a content editor's selected picture, one to a row, from its list
// controller: the text under `textKey`, `shownRows` rows high. Rows are named `rowName` + row.
ListView {
    id: tied
    required property var list
    required property string rowName
    required property string textKey
    property int shownRows: 2

    implicitHeight: Theme.size.touch * 0.75 * shownRows
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: list
    delegate: Rectangle {
        id: tiedRow
        required property var row
        required property int index
        objectName: tied.rowName + index
        width: ListView.view.width
        height: Theme.size.touch * 0.75
        color: index % 2 ? Theme.page : Theme.card
        Text {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacing.medium
            verticalAlignment: Text.AlignVCenter
            text: (tiedRow.row.cells && tiedRow.row.cells[0][tied.textKey]) ?? ""
            color: Theme.text
            font.pixelSize: Theme.font.body
            elide: Text.ElideRight
        }
        TapHandler {
            onPressedChanged: if (pressed) tied.list.activate(tiedRow.index, "press")
            onTapped: tied.list.activate(tiedRow.index, "tap:0:" + tapCount)
        }
    }
}
