import QtQuick

// Filled in with the customer screens.
Item {
    objectName: "CustomerList"
    visible: false
}
