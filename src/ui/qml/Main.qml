import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    // A phone's screen, where the desktop opens the window.
    width: 400
    height: 780
    visible: true
    title: "Solk"

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    font.pixelSize: Theme.font.body
    // Arabic, Persian, Hebrew and Urdu screens are laid out from the right.
    locale: Qt.locale(ShowLang.localeName)
    LayoutMirroring.enabled: ShowLang.rightToLeft
    LayoutMirroring.childrenInherit: true

    Shortcut {
        sequences: [StandardKey.Back, "Esc", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: SolkMain.onEscapeKey()
    }

    LoginScreen {
        anchors.fill: parent
        visible: SolkMain.panelLogin.shown && !SolkMain.panelStock.shown
    }

    MainScreen {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: offlineBanner.top }
        visible: !SolkMain.panelLogin.shown || SolkMain.panelStock.shown
    }

    // Below the main screen, which ends where it begins.
    OfflineBanner {
        id: offlineBanner
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? implicitHeight : 0
        visible: OfflineCopy.panelOffline.shown || OfflineCopy.panelRefused.shown
    }

    MessageDialog {
        anchors.fill: parent
    }

    ReloadProgress {
        anchors.fill: parent
    }
}
