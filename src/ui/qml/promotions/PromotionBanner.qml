import QtQuick
import Solk

// The promotion banner: the advertisement shown at the fader's opacity, in its own shape
// (1080 by 384); a tap lists its stock. Nothing is shown before the first advertisement.
Item {
    id: root
    objectName: "promotionBanner"
    visible: PromoteDSMgr.mPromoteImage.shown
    implicitHeight: visible ? Math.min(width * 384 / 1080, Theme.size.touch * 3) : 0

    ControlImage {
        id: picture
        anchors.fill: parent
        picture: PromoteDSMgr.mPromoteImage
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        opacity: FadeInFadeOutObjects.opacity
    }

    TapHandler {
        onTapped: PromoteDSMgr.mPromoteButton.click()
    }
}
