#pragma once

#include <string>

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "commands/PictureNames.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The brand editor's commands: brand pictures, the brand names tied to them and the names of new
// brand pictures. Each needs the chgBand permission.
class BrandCommands {
public:
    BrandCommands(Storage& storage, Access& access, const PictureStore* pictures);
    void addTo(CommandTable& table);

private:
    Answer showBandGroup(const Form& form, const Caller& caller);
    Answer updateBand(const Form& form, const Caller& caller);
    Answer saveBandDb(const Form& form, const Caller& caller);
    Answer deleteBand(const Form& form, const Caller& caller);
    Answer getLastBandNo(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
    const PictureStore* m_pictures;
    PictureNames m_names;
};

} // namespace solk
