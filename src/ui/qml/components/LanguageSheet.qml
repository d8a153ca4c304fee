import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The language list over the whole screen, with a close button; it closes when a language is
// chosen.
Rectangle {
    id: root
    objectName: "languageSheet"
    color: Theme.page
    visible: false

    function open() {
        visible = true
        list.positionViewAtIndex(ShowLang.currentPosition, ListView.Center)
    }
    function close() {
        visible = false
    }

    // Taps do not fall through to the screen below.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            Layout.fillWidth: true
            title: ShowLang.chooserTitle
            picture: "qrc:/Images/language.svg"
            closeButton.objectName: "languageSheetClose"
            onCloseClicked: root.close()
        }
        LanguageList {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            onChosen: root.close()
        }
    }
}
