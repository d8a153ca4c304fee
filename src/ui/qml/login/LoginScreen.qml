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
        height: 190
        color: Theme.primary

        ColumnLayout {
            anchors.centerIn: parent
            spacing: 6
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/Images/solk-mark.svg"
                sourceSize.width: 64
                sourceSize.height: 64
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Solk"
                color: Theme.textOnPrimary
                font.pixelSize: 30
                font.bold: true
            }
            Text {
                objectName: "TxforComp"
                Layout.alignment: Qt.AlignHCenter
                text: MainProgram.TxforComp.text
                color: Theme.textOnPrimary
                opacity: 0.85
                font.pixelSize: Theme.smallSize
            }
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: parent.bottom }
        contentHeight: form.implicitHeight + 48
        clip: true

        Pane {
            id: form
            x: 20
            y: 24
            width: parent.width - 40
            Material.elevation: 2
            padding: 20
            background: Rectangle { color: Theme.card; radius: 10 }

            ColumnLayout {
                width: parent.width
                spacing: Theme.gap

                Text {
                    Layout.fillWidth: true
                    text: MainProgram.LaSubtitle.text
                    color: Theme.text
                    font.pixelSize: Theme.titleSize
                    wrapMode: Text.WordWrap
                }
                LabeledField {
                    objectName: "LoginVendortext"
                    Layout.fillWidth: true
                    field: MainProgram.LoginVendortext
                    caption: MainProgram.LaVendor
                    input.font.capitalization: Font.AllUppercase
                }
                LabeledField {
                    objectName: "LoginSaletext"
                    Layout.fillWidth: true
                    field: MainProgram.LoginSaletext
                    caption: MainProgram.LaSale
                    input.font.capitalization: Font.AllUppercase
                }
                LabeledField {
                    objectName: "LoginPwdtext"
                    Layout.fillWidth: true
                    field: MainProgram.LoginPwdtext
                    caption: MainProgram.LaPwd
                }
                CheckBox {
                    objectName: "SaveLoginPwd"
                    text: MainProgram.LaRemember.text
                    checked: MainProgram.SaveLoginPwd.on
                    font.pixelSize: Theme.bodySize
                    onToggled: MainProgram.SaveLoginPwd.toggle()
                }
                ControlButton {
                    objectName: "btnLogin"
                    Layout.fillWidth: true
                    control: MainProgram.btnLogin
                    highlighted: true
                }
                RowLayout {
                    Layout.fillWidth: true
                    ControlButton {
                        objectName: "btnRegister"
                        control: MainProgram.btnRegister
                        flat: true
                    }
                    ControlButton {
                        objectName: "btnForgetPwd"
                        control: MainProgram.btnForgetPwd
                        flat: true
                    }
                    Item { Layout.fillWidth: true }
                    ControlButton {
                        objectName: "btnQuit"
                        control: MainProgram.btnQuit
                        flat: true
                    }
                }
            }
        }
    }
}
