import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// Sales of the month, advertisement time, language, currency, picture reloads and the salesman
// each customer account is fixed to.
SetupPage {
    objectName: "m_Page1"
    page: PageSelecter.m_Page1

    // The list of every language is asked for.
    signal languagesRequested()

    SetupSection {
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: PageSelecter.m_LaSaleAmt.text
                color: Theme.mutedText
                font.pixelSize: Theme.font.body
                wrapMode: Text.WordWrap
            }
            ControlText {
                label: PageSelecter.SaleAmtThisMonth
                color: Theme.text
                font.pixelSize: Theme.font.title
                font.bold: true
            }
        }
        LabeledField {
            Layout.fillWidth: true
            field: PageSelecter.InputPromoteTime
            caption: PageSelecter.m_LaPromoteTime
            input.inputMethodHints: Qt.ImhDigitsOnly
        }
    }

    SetupSection {
        title: PageSelecter.m_LaLanguage.text
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            Repeater {
                model: [PageSelecter.TgEnglish, PageSelecter.TgTradChinese, PageSelecter.TgSampChinese]
                delegate: RadioButton {
                    required property var modelData
                    objectName: modelData.objectName
                    implicitHeight: Theme.size.touch
                    text: modelData.caption
                    font.pixelSize: Theme.font.body
                    checkable: false
                    checked: modelData.on
                    onClicked: modelData.toggle()
                }
            }
        }
        // Any of the other languages, by its own name.
        Button {
            objectName: "setupAllLanguages"
            Layout.fillWidth: true
            implicitHeight: Theme.size.touch
            flat: true
            text: ShowLang.chooserTitle + ": " + ShowLang.currentName
            font.pixelSize: Theme.font.body
            font.capitalization: Font.MixedCase
            icon.source: "qrc:/Images/language.svg"
            icon.width: Theme.size.iconSmall
            icon.height: Theme.size.iconSmall
            onClicked: languagesRequested()
        }
        SetupDropdown {
            Layout.fillWidth: true
            control: PageSelecter.CurrencyDp
            caption: PageSelecter.m_LaCurrency
        }
    }

    SetupSection {
        title: PageSelecter.m_LaReload.text
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.spacing.medium
            rowSpacing: Theme.spacing.medium
            ControlButton { Layout.fillWidth: true; Layout.preferredWidth: 1; font.capitalization: Font.MixedCase; control: PageSelecter.m_ReloadStock }
            ControlButton { Layout.fillWidth: true; Layout.preferredWidth: 1; font.capitalization: Font.MixedCase; control: PageSelecter.m_ReloadAdv }
            ControlButton { Layout.fillWidth: true; Layout.preferredWidth: 1; font.capitalization: Font.MixedCase; control: PageSelecter.m_ReloadLogo }
            ControlButton { Layout.fillWidth: true; Layout.preferredWidth: 1; font.capitalization: Font.MixedCase; control: PageSelecter.m_ReloadBand }
        }
    }

    SetupSection {
        SetupDropdown {
            Layout.fillWidth: true
            control: PageSelecter.UserDp
            caption: PageSelecter.m_LaUser
        }
        SetupDropdown {
            Layout.fillWidth: true
            control: PageSelecter.UserSaleDp
            caption: PageSelecter.m_LaUserSale
        }
        ControlText {
            Layout.fillWidth: true
            visible: text !== ""
            label: PageSelecter.TxtUserSale
            color: Theme.primary
            font.pixelSize: Theme.font.body
            font.bold: true
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.medium
            ControlButton { Layout.fillWidth: true; Layout.preferredWidth: 1; control: PageSelecter.m_DelUserSale }
            ControlButton { Layout.fillWidth: true; Layout.preferredWidth: 1; highlighted: true; control: PageSelecter.m_AddUserSale }
        }
    }
}
