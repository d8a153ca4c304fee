#pragma once

#include <string>

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "commands/PictureNames.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The advertisement editor's commands: advertisement pictures, the stock numbers tied to them
// and the names of new advertisement pictures. Each needs the chgAdv permission; the
// catalogue's reads of advertisements stay with CatalogueCommands.
class AdvertCommands {
public:
    AdvertCommands(Storage& storage, Access& access, const PictureStore* pictures);
    void addTo(CommandTable& table);

private:
    Answer showAdvGroup(const Form& form, const Caller& caller);
    Answer updateAdv(const Form& form, const Caller& caller);
    Answer saveAdvDb(const Form& form, const Caller& caller);
    Answer deleteAdv(const Form& form, const Caller& caller);
    Answer getLastAdvNo(const Form& form, const Caller& caller);
    Answer reqUpdateAdv(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
    const PictureStore* m_pictures;
    PictureNames m_names;
};

} // namespace solk
