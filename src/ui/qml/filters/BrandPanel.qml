import QtQuick

// Filled in with the catalogue's filters.
Item {
    objectName: "BrandPanel"
    visible: false
}
