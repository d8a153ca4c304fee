import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Solk

// The sub-type tabs of the chosen type above the catalogue: "ALL" and one per sub-type. From four
// tabs on the bar scrolls; the tab design is 350 units wide on a 1080-unit screen.
Rectangle {
    id: root
    objectName: "SubTypeBar"
    // The type panel shows the bar as it opens; until a type with sub-types is chosen it has
    // no tabs and takes no room.
    visible: SolkMain.m_PageControlPnl.shown && SetupPageControl.tabs.length > 0
    implicitHeight: Theme.size.touch
    color: Theme.card

    readonly property real unit: width / 1080

    Flickable {
        id: strip
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: SetupPageControl.contentWidth > 0 ? SetupPageControl.contentWidth * root.unit
                                                       : width
        contentHeight: height
        // Says that more tabs lie past the edge.
        ScrollIndicator.horizontal: ScrollIndicator {
            active: true
            visible: strip.contentWidth > strip.width
        }

        Row {
            height: strip.height
            Repeater {
                model: SetupPageControl.tabs
                delegate: Item {
                    id: tab
                    required property var modelData
                    objectName: modelData.objectName
                    width: strip.contentWidth / Math.max(1, SetupPageControl.NoofType)
                    height: strip.height

                    Image {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spacing.tiny
                        anchors.rightMargin: Theme.spacing.tiny
                        anchors.topMargin: Theme.spacing.small
                        source: tab.modelData.picture !== "" ? "qrc:/" + tab.modelData.picture + ".svg" : ""
                        sourceSize.width: Math.max(1, width)
                        sourceSize.height: Math.max(1, height)
                    }
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spacing.medium
                        anchors.rightMargin: Theme.spacing.medium
                        anchors.topMargin: Theme.spacing.small
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: tab.modelData.caption
                        color: tab.modelData.captionColor
                        font.pixelSize: Theme.font.body
                        font.bold: tab.modelData.selected
                        elide: Text.ElideRight
                    }
                    TapHandler {
                        onTapped: tab.modelData.click()
                    }
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tab.modelData.caption
                }
            }
        }
    }
}
