import QtQuick
import Solk

// The registration and recovery panels over the login screen, and the code panel over both.
Item {
    objectName: "registerPanels"

    RegisterPanel { anchors.fill: parent }
    ForgetPwdPanel { anchors.fill: parent }
    VerifyPanel { anchors.fill: parent }
}
