import QtQuick
import QtQuick.Layouts
import Solk

// The catalogue: its header, the sub-type bar and the layout that is shown.
ColumnLayout {
    id: root
    objectName: "catalogueArea"
    spacing: 0

    CatalogueHeader {
        Layout.fillWidth: true
    }

    SubTypeBar {
        Layout.fillWidth: true
    }

    PromotionBanner {
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        CatalogueList { anchors.fill: parent; controller: INScrollListPic; objectName: "m_INLineWithPic" }
        CatalogueList { anchors.fill: parent; controller: INScrollList; objectName: "m_INLineNoPic" }
        CatalogueList { anchors.fill: parent; controller: INScrollTwo; objectName: "m_INTwoPic" }
        CatalogueList { anchors.fill: parent; controller: INScrollThree; objectName: "m_INThreePic" }
        CatalogueList { anchors.fill: parent; controller: INScrollDetail; objectName: "m_INDetail" }
    }
}
