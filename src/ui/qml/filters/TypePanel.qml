import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Solk

// The product types: one can be chosen; OK shows its sub-types above the catalogue.
Sheet {
    id: root
    objectName: "TypePanel"
    visible: SolkMain.PnlHotTypeSearch.shown
    title: INProductType.m_TxtTitle.text
    closeControl: INProductType.m_BtnExit

    ListView {
        objectName: "typeList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: INProductType.list
        delegate: ItemDelegate {
            id: typeRow
            required property var row
            required property int index
            readonly property var item: row.item ?? null
            objectName: "typeRow" + index
            width: ListView.view.width
            height: Theme.size.bar
            onClicked: if (item) item.mToggle.toggle()

            contentItem: RowLayout {
                spacing: Theme.spacing.large
                RadioButton {
                    focusPolicy: Qt.NoFocus
                    checkable: false
                    autoExclusive: false
                    checked: typeRow.item ? typeRow.item.mToggle.on : false
                    onClicked: typeRow.clicked()
                }
                Text {
                    Layout.fillWidth: true
                    text: typeRow.item ? typeRow.item.mTxtName.text : ""
                    color: Theme.text
                    font.pixelSize: Theme.font.body
                    elide: Text.ElideRight
                }
            }
            Divider {
                anchors.bottom: parent.bottom
                anchors.leftMargin: Theme.size.touch + Theme.spacing.large
            }
        }
    }

    actions: [
        ControlButton {
            Layout.fillWidth: true
            control: INProductType.m_BtnExit
        },
        ControlButton {
            Layout.fillWidth: true
            highlighted: true
            control: INProductType.m_BtnOK
        }
    ]
}
