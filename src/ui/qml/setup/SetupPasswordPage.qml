import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// A new password, and for ADMIN the salesman it is for and his permissions.
SetupPage {
    objectName: "m_Page2"
    page: PageSelecter.m_Page2

    SetupSection {
        SetupDropdown {
            Layout.fillWidth: true
            control: PageSelecter.SalemanDp
            caption: PageSelecter.LaUserName
        }
        SetupPasswordField {
            Layout.fillWidth: true
            field: PageSelecter.InputNewPwd
            caption: PageSelecter.m_LaNewPwd
            eye: PageSelecter.NewPwdEyeImage
            onEyeClicked: PageSelecter.onNewPwdEyeClick()
        }
        SetupPasswordField {
            Layout.fillWidth: true
            field: PageSelecter.InputConfirmPwd
            caption: PageSelecter.m_LaConfirmPwd
            eye: PageSelecter.ConfirmPwdEyeImage
            onEyeClicked: PageSelecter.onConfirmPwdEyeClick()
        }
    }

    SetupSection {
        objectName: "FuncScrollView"
        visible: PageSelecter.FuncScrollView.shown
        title: PageSelecter.m_LaFunc.text
        Repeater {
            model: PageSelecter.funcToggles
            delegate: SetupSwitch {
                required property var modelData
                Layout.fillWidth: true
                toggle: modelData
            }
        }
    }

    ControlButton {
        Layout.fillWidth: true
        highlighted: true
        control: PageSelecter.m_OK
    }
}
