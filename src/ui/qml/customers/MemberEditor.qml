import QtQuick

// Filled in with the customer screens.
Item {
    objectName: "MemberEditor"
    visible: false
}
