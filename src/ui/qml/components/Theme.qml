pragma Singleton
import QtQuick

// Sizes and colours shared by the screens; sized for reading at arm's length.
QtObject {
    readonly property color primary: "#1f5f8b"
    readonly property color primaryDark: "#164766"
    readonly property color accent: "#f2a900"
    readonly property color page: "#f4f6f8"
    readonly property color card: "#ffffff"
    readonly property color text: "#1d2733"
    readonly property color mutedText: "#5b6775"
    readonly property color textOnPrimary: "#ffffff"
    readonly property color divider: "#d9dee4"
    readonly property int bodySize: 17
    readonly property int titleSize: 21
    readonly property int smallSize: 14
    readonly property int touch: 52
    readonly property int gap: 12
}
