import QtQuick

// Filled in with the catalogue's filters.
Item {
    objectName: "PickList"
    visible: false
}
