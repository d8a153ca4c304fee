import QtQuick

// Filled in with the customer screens.
Item {
    objectName: "CustomerDetail"
    visible: false
}
