import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The login screen: vendor account, salesman number and password.
Rectangle {
    id: root
    objectName: "loginScreen"
    color: Theme.page

    Rectangle {
        id: banner
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // The banner's own height: room for the mark, the name and the vendor line.
        height: 190
        color: Theme.primary

        ColumnLayout {
            anchors.centerIn: parent
            spacing: Theme.spacing.small
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/Images/solk-mark.svg"
                sourceSize.width: Theme.size.picture
                sourceSize.height: Theme.size.picture
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Solk"
                color: Theme.textOnPrimary
                font.pixelSize: Theme.font.display
                font.bold: true
            }
            ControlText {
                label: MainProgram.TxforComp
                Layout.alignment: Qt.AlignHCenter
                color: Theme.textOnPrimary
                opacity: 0.85
                font.pixelSize: Theme.font.small
            }
        }
    }

    // The language, chosen before signing in by someone who may read none of the others.
    ToolButton {
        objectName: "btnLanguage"
        anchors { right: parent.right; top: parent.top; margins: Theme.spacing.small }
        implicitHeight: Theme.size.touch
        text: ShowLang.currentName
        icon.source: "qrc:/Images/language.svg"
        icon.color: Theme.textOnPrimary
        icon.width: Theme.size.iconSmall
        icon.height: Theme.size.iconSmall
        font.pixelSize: Theme.font.small
        Material.foreground: Theme.textOnPrimary
        Accessible.name: ShowLang.chooserTitle
        onClicked: languageSheet.open()
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: parent.bottom }
        contentHeight: form.implicitHeight + 2 * Theme.spacing.huge
        clip: true

        Pane {
            id: form
            x: Theme.spacing.xlarge
            y: Theme.spacing.huge
            width: parent.width - 2 * Theme.spacing.xlarge
            Material.elevation: 2
            padding: Theme.spacing.huge
            background: Rectangle { color: Theme.card; radius: Theme.radius.large }

            ColumnLayout {
                width: parent.width
                spacing: Theme.spacing.large

                Text {
                    Layout.fillWidth: true
                    text: MainProgram.LaSubtitle.text
                    color: Theme.text
                    font.pixelSize: Theme.font.title
                    wrapMode: Text.WordWrap
                }
                LabeledField {
                    Layout.fillWidth: true
                    field: MainProgram.LoginVendortext
                    caption: MainProgram.LaVendor
                    input.font.capitalization: Font.AllUppercase
                }
                LabeledField {
                    Layout.fillWidth: true
                    field: MainProgram.LoginSaletext
                    caption: MainProgram.LaSale
                    input.font.capitalization: Font.AllUppercase
                }
                LabeledField {
                    Layout.fillWidth: true
                    field: MainProgram.LoginPwdtext
                    caption: MainProgram.LaPwd
                }
                CheckBox {
                    objectName: "SaveLoginPwd"
                    text: MainProgram.LaRemember.text
                    checked: MainProgram.SaveLoginPwd.on
                    font.pixelSize: Theme.font.body
                    onToggled: MainProgram.SaveLoginPwd.toggle()
                }
                ControlButton {
                    Layout.fillWidth: true
                    control: MainProgram.btnLogin
                    highlighted: true
                }
                // Two equal halves; a long caption takes two lines.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.small
                    ControlButton {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        control: MainProgram.btnRegister
                        flat: true
                    }
                    ControlButton {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        control: MainProgram.btnForgetPwd
                        flat: true
                    }
                }
                ControlButton {
                    Layout.alignment: Qt.AlignRight
                    control: MainProgram.btnQuit
                    flat: true
                }
            }
        }
    }

    RegisterPanels {
        anchors.fill: parent
    }

    LanguageSheet {
        id: languageSheet
        anchors.fill: parent
    }
}
