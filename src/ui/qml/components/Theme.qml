pragma Singleton
import QtQuick

// Colours and one scale of sizes shared by the screens, sized for reading at arm's length.
// Spacing and sizes are steps of one base unit; type has its own few steps.
QtObject {
    id: theme

    readonly property color primary: "#1f5f8b"
    readonly property color primaryDark: "#164766"
    readonly property color accent: "#f2a900"
    readonly property color page: "#f4f6f8"
    readonly property color card: "#ffffff"
    readonly property color text: "#1d2733"
    readonly property color mutedText: "#5b6775"
    readonly property color textOnPrimary: "#ffffff"
    readonly property color divider: "#d9dee4"
    // Dims what lies under a dialog, a menu or an editor.
    readonly property color scrim: "#66000000"
    readonly property color scrimDark: "#99000000"
    readonly property color errorBack: "#fdecea"
    readonly property color errorText: "#8a1c12"

    readonly property int unit: 4

    readonly property QtObject spacing: QtObject {
        readonly property int tiny: theme.unit / 2
        readonly property int small: theme.unit
        readonly property int medium: theme.unit * 2
        readonly property int large: theme.unit * 3
        readonly property int xlarge: theme.unit * 4
        readonly property int huge: theme.unit * 6
    }

    readonly property QtObject size: QtObject {
        // A hairline divider or border, and the border of a field with the focus.
        readonly property int line: 1
        readonly property int thickLine: 2
        readonly property int dot: theme.unit * 2.5
        readonly property int badge: theme.unit * 5.5
        readonly property int iconSmall: theme.unit * 6
        readonly property int check: theme.unit * 6.5
        readonly property int icon: theme.unit * 7
        // A currency's flag is three wide to two high; rows show the small one.
        readonly property int smallFlag: theme.unit * 4
        readonly property int flag: theme.unit * 5
        readonly property int strip: theme.unit * 10
        readonly property int avatar: theme.unit * 11
        // The column of captions beside their values.
        readonly property int caption: theme.unit * 32
        // The smallest target a finger hits reliably.
        readonly property int touch: theme.unit * 13
        readonly property int thumbnail: theme.unit * 14
        readonly property int bar: theme.unit * 15
        readonly property int picture: theme.unit * 16
        // The narrowest text button.
        readonly property int button: theme.unit * 22
        readonly property int pictureLarge: theme.unit * 23
        // How wide a dialog or an editor grows on a large screen.
        readonly property int menuWidth: theme.unit * 85
        readonly property int sheetWidth: theme.unit * 130
    }

    readonly property QtObject radius: QtObject {
        readonly property int small: theme.unit * 1.5
        readonly property int medium: theme.unit * 2
        readonly property int large: theme.unit * 3
    }

    readonly property QtObject font: QtObject {
        // The floor of a long amount that shrinks to fit.
        readonly property int minimum: 10
        readonly property int tiny: 12
        readonly property int small: 14
        readonly property int body: 17
        readonly property int title: 21
        readonly property int display: 30
    }
}
