#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The names of a vendor's new pictures of one kind ("band", "logo", "promote"): each handed
// out one past the last in use or held, and held a while for the salesman who asked, so that two
// devices never upload under the same name.
class PictureNames {
public:
    // How long a handed-out name stays held.
    static constexpr std::int64_t holdSeconds = 1800;

    // `emptyBase` follows the vendor number when the vendor has no picture of the kind yet
    // ("-000000" for brands, "-00000" for logos and advertisements).
    PictureNames(Storage& storage, std::string kind, std::string emptyBase);

    // The last name (with ".JPG") among `inUse` and the held ones; the name after it is held for
    // the caller.
    std::string handOut(const Caller& caller, const std::vector<std::string>& inUse);
    // Refuses (FormError) a name another salesman holds.
    void requireFree(const Caller& caller, const std::string& name);
    // The name is registered: nobody needs to hold it any more.
    void release(const Caller& caller, const std::string& name);
    // Deletes the picture file `name` of the caller's vendor, if the server keeps pictures.
    void removeFile(const Caller& caller, const PictureStore* pictures, const std::string& name);

private:
    Storage& m_storage;
    std::string m_kind;
    std::string m_emptyBase;
};

// `form`'s field `field`, refused (FormError) unless it is a picture file name.
std::string pictureNameField(const Form& form, std::string_view field);

} // namespace solk
