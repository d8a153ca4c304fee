#pragma once

#include <string>

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The company record of the signed-in vendor, its data as a download, and closing the account.
class VendorCommands {
public:
    // A closing must come from a sign-in at most this old.
    static constexpr std::int64_t closingSignInSeconds = 5 * 60;

    VendorCommands(Storage& storage, Access& access, const PictureStore* pictures);
    void addTo(CommandTable& table);

    // One CSV field: quoted when it holds a comma, a quote or a line break; a text that a
    // spreadsheet would run as a formula gets a leading apostrophe.
    static std::string csvText(const std::string& text);
    // The customers, stock, invoices and invoice lines of a vendor as a zip of CSV files.
    std::string exportZip(const std::string& vendor);

private:
    Answer getOneVendor(const Form& form, const Caller& caller);
    Answer saveVendor(const Form& form, const Caller& caller);
    Answer deleteVendorInfo(const Form& form, const Caller& caller);
    Answer exportVendorData(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
    const PictureStore* m_pictures;
};

} // namespace solk
