import QtQuick

// Filled in with the customer screens.
Item {
    objectName: "CustomerSearch"
    visible: false
}
