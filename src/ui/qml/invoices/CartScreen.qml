import QtQuick

// Filled in with the invoice screens.
Item {
    objectName: "CartScreen"
    visible: false
}
