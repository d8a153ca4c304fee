import QtQuick
import Solk

// A picture bound to a controller's picture and named after it.
Image {
    required property PictureControl picture
    objectName: picture ? picture.objectName : ""
    source: picture ? picture.source : ""
}
