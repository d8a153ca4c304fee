import QtQuick

// Filled in with the catalogue's filters.
Item {
    objectName: "SubTypeBar"
    visible: false
}
