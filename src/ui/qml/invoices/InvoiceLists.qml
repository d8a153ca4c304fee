import QtQuick

// Filled in with the invoice screens.
Item {
    objectName: "InvoiceLists"
    visible: false
}
