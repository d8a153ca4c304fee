import QtQuick
import QtQuick.Layouts
import Solk
import Solk as App

// The date picker over the screen: year and month steps, the month's grid with today and the
// chosen day marked, the chosen date with its lunar date, and Now and OK.
Rectangle {
    id: root
    readonly property var calendar: App.Calendar

    objectName: "CalendarPanel"
    visible: calendar.CalendarPanel.shown
    color: "#80000000"

    // Taps beside the card do not reach the screen below.
    MouseArea {
        anchors.fill: parent
    }

    component Step: ControlButton {
        flat: true
        implicitWidth: Theme.size.touch
        font.pixelSize: Theme.font.title
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing.large, Theme.size.touch * 7 + 2 * Theme.spacing.large)
        height: Math.min(parent.height - 2 * Theme.spacing.large, content.implicitHeight + 2 * Theme.spacing.large)
        radius: Theme.radius.large
        color: Theme.card

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: Theme.spacing.large
            spacing: Theme.spacing.small

            ControlText {
                Layout.fillWidth: true
                label: root.calendar.txtTitle
                color: Theme.text
                font.pixelSize: Theme.font.title
                font.bold: true
                elide: Text.ElideRight
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Step { control: root.calendar.subYearBtn; text: "\u2039" }
                ControlText {
                    Layout.fillWidth: true
                    label: root.calendar.txtYear
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    font.bold: true
                }
                Step { control: root.calendar.addYearBtn; text: "\u203a" }
                Step { control: root.calendar.subMonthBtn; text: "\u2039" }
                ControlText {
                    Layout.fillWidth: true
                    label: root.calendar.txtMonth
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    font.bold: true
                }
                Step { control: root.calendar.addMonthBtn; text: "\u203a" }
            }

            GridLayout {
                id: grid
                Layout.fillWidth: true
                columns: 7
                rowSpacing: 0
                columnSpacing: 0
                Repeater {
                    model: root.calendar.weekdayLabels
                    delegate: Text {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: Theme.size.touch
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.text
                        color: Theme.mutedText
                        font.pixelSize: Theme.font.small
                    }
                }
                Repeater {
                    model: root.calendar.dayList
                    delegate: DayCell {
                        Layout.fillWidth: true
                        Layout.preferredWidth: Theme.size.touch
                        Layout.preferredHeight: Theme.size.touch
                        Layout.row: modelData.row + 1
                        Layout.column: modelData.column
                    }
                }
            }

            ControlText {
                Layout.fillWidth: true
                label: root.calendar.txtLunarDateTime
                horizontalAlignment: Text.AlignHCenter
                color: Theme.text
                font.pixelSize: Theme.font.body
                font.bold: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                ControlText {
                    label: root.calendar.LaLunar
                    color: Theme.mutedText
                    font.pixelSize: Theme.font.small
                }
                ControlText {
                    Layout.fillWidth: true
                    label: root.calendar.txtChineseDate
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideRight
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.medium
                ControlButton { Layout.fillWidth: true; control: root.calendar.btnClose }
                ControlButton { Layout.fillWidth: true; control: root.calendar.btnNow }
                ControlButton { Layout.fillWidth: true; highlighted: true; control: root.calendar.btnOK }
            }
        }
    }
}
