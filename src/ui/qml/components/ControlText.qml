import QtQuick
import Solk

// A text bound to a controller's label and named after it.
Text {
    required property LabelControl label
    objectName: label ? label.objectName : ""
    text: label ? label.text : ""
}
