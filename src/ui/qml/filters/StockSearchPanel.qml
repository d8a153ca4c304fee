import QtQuick

// Filled in with the catalogue's filters.
Item {
    objectName: "StockSearchPanel"
    visible: false
}
