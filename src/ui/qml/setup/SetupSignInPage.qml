import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// Whether a salesman is signed in; ADMIN only.
SetupPage {
    objectName: "m_Page3"
    page: PageSelecter.m_Page3

    SetupSection {
        objectName: "LockGroup"
        visible: PageSelecter.LockGroup.shown
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            LabeledField {
                Layout.fillWidth: true
                field: PageSelecter.InputLockName
                caption: PageSelecter.m_LaLockName
                input.inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
            }
            ControlButton {
                Layout.alignment: Qt.AlignBottom
                highlighted: true
                control: PageSelecter.m_BtnLock
            }
        }
        SetupSwitch {
            Layout.fillWidth: true
            toggle: PageSelecter.TgLock
            readOnly: true
        }
    }
}
