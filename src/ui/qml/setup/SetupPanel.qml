import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The setup panel: four page buttons over the page shown.
Rectangle {
    id: root
    objectName: "panelSetup"
    visible: SolkMain.panelSetup.shown
    color: Theme.page

    // Taps do not fall through to the catalogue below.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            Layout.fillWidth: true
            title: PageSelecter.m_TxtTitle.text
            closeControl: PageSelecter.m_Cancel
            closeButton.objectName: root.objectName + "Back"
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: pageButtons.implicitHeight + 2 * Theme.spacing.medium
            color: Theme.card
            Divider { anchors.bottom: parent.bottom }
            RowLayout {
                id: pageButtons
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                anchors.margins: Theme.spacing.medium
                spacing: Theme.spacing.small
                Repeater {
                    model: [
                        { button: PageSelecter.m_btnPage1, page: PageSelecter.m_Page1 },
                        { button: PageSelecter.m_btnPage2, page: PageSelecter.m_Page2 },
                        { button: PageSelecter.m_btnPage3, page: PageSelecter.m_Page3 },
                        { button: PageSelecter.m_btnPage4, page: PageSelecter.m_Page4 }
                    ]
                    delegate: ControlButton {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitWidth: 0
                        control: modelData.button
                        highlighted: modelData.page.shown
                        font.pixelSize: Theme.font.small
                        // Four to a row on a phone: a one-word caption must fit whole.
                        font.capitalization: Font.MixedCase
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            SetupGeneralPage {
                anchors.fill: parent
                onLanguagesRequested: languageSheet.open()
            }
            SetupPasswordPage { anchors.fill: parent }
            SetupSignInPage { anchors.fill: parent }
            SetupViewPage { anchors.fill: parent }
        }
    }

    // Every language, beside the three toggles of the first page.
    LanguageSheet {
        id: languageSheet
        anchors.fill: parent
    }
}
