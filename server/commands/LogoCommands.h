#pragma once

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "commands/PictureNames.h"
#include "pictures/PictureStore.h"
#include "storage/Storage.h"

namespace solk {

// The logo editor's commands: the vendor's logo pictures, the logo in use and the names of new
// logo pictures; a new vendor's first logo.
class LogoCommands {
public:
    // The first logo of a new vendor, registered before anyone signs in.
    static constexpr const char* firstLogo = "LOGO0108.JPG";

    LogoCommands(Storage& storage, Access& access, const PictureStore* pictures);
    void addTo(CommandTable& table);

private:
    Answer getAllLogo(const Form& form, const Caller& caller);
    Answer updateLogo(const Form& form, const Caller& caller);
    Answer setUserLogo(const Form& form, const Caller& caller);
    Answer deleteLogo(const Form& form, const Caller& caller);
    Answer getLastLogoNo(const Form& form, const Caller& caller);
    Answer reqUpdateLogo(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
    const PictureStore* m_pictures;
    PictureNames m_names;
};

} // namespace solk
