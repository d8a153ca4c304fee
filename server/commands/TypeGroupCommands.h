#pragma once

#include "commands/Access.h"
#include "commands/CommandTable.h"
#include "storage/Storage.h"

namespace solk {

// The type group editor's commands: the groups, the types in each, and changing both. Reading
// is open to every salesman, as the catalogue's type panel is; changes need chgTypeGroup.
class TypeGroupCommands {
public:
    TypeGroupCommands(Storage& storage, Access& access);
    void addTo(CommandTable& table);

private:
    Answer getAllGroup(const Form& form, const Caller& caller);
    Answer getAllTypeInGroup(const Form& form, const Caller& caller);
    Answer addGroup(const Form& form, const Caller& caller);
    Answer addTypeInGroup(const Form& form, const Caller& caller);
    Answer deleteGroup(const Form& form, const Caller& caller);
    Answer deleteTypeInGroup(const Form& form, const Caller& caller);

    Storage& m_storage;
    Access& m_access;
};

} // namespace solk
