/*
 * Answers the commands that list, add and remove a vendor's type groups and the types in them.
 * addTo binds command names to methods, and each method turns the request into one catalogue call
 * for the caller's own vendor. The two listings ask for no right here, while the four changes
 * require chgTypeGroup before they read the form or touch storage. Nothing is kept between
 * requests beyond the references to storage and access.
 */
#include "commands/TypeGroupCommands.h"

#include "commands/CatalogueCommands.h"
#include "commands/CommandHelpers.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::groupNumber;

namespace {

// A name or type field that is more than blanks.
const std::string& named(const Form& form, std::string_view field) {
    const std::string& text = form.get(field);
    // The text is tested but not trimmed: a field of two blanks is refused, while " Bolts " goes
    // on to the catalogue with its blanks.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw FormError(std::string(field) + " must not be empty");
    return text;
}

} // namespace

TypeGroupCommands::TypeGroupCommands(Storage& storage, Access& access)
    : m_storage(storage), m_access(access) {}

void TypeGroupCommands::addTo(CommandTable& table) {
    // The handlers are built from this, so the object has to live as long as the table is used.
    table.insert({
        {"getallgroup", {true, {}, handler(this, &TypeGroupCommands::getAllGroup)}},
        {"getalltypeingroup",
         {true, {"groupid"}, handler(this, &TypeGroupCommands::getAllTypeInGroup)}},
        {"addgroup", {true, {"groupname"}, handler(this, &TypeGroupCommands::addGroup)}},
        {"addtypeingroup",
         {true, {"groupid", "type"}, handler(this, &TypeGroupCommands::addTypeInGroup)}},
        {"deletegroup", {true, {"groupid"}, handler(this, &TypeGroupCommands::deleteGroup)}},
        {"deletetypeingroup",
         {true, {"type"}, handler(this, &TypeGroupCommands::deleteTypeInGroup)}},
    });
}

Answer TypeGroupCommands::getAllGroup(const Form&, const Caller& caller) {
    return typeGroupsAnswer(m_storage.catalogue().typeGroups(caller.vendor), "stock");
}

// The same types the catalogue offers as the group's sub-types.
Answer TypeGroupCommands::getAllTypeInGroup(const Form& form, const Caller& caller) {
    return groupTypesAnswer(m_storage.catalogue().groupTypes(caller.vendor, groupNumber(form)),
                            "stock");
}

Answer TypeGroupCommands::addGroup(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgTypeGroup");
    // Unlike the three changes below, which pass on the catalogue's result, this one answers ok
    // whenever nothing throws.
    m_storage.catalogue().addNamedTypeGroup(caller.vendor, named(form, "groupname"));
    return commands::statusOk();
}

Answer TypeGroupCommands::addTypeInGroup(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgTypeGroup");
    const std::int64_t groupid = groupNumber(form);
    const std::string& type = named(form, "type");
    return commands::status(m_storage.catalogue().putTypeInGroup(caller.vendor, groupid, type));
}

Answer TypeGroupCommands::deleteGroup(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgTypeGroup");
    return commands::status(
        m_storage.catalogue().deleteTypeGroup(caller.vendor, groupNumber(form)));
}

Answer TypeGroupCommands::deleteTypeInGroup(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgTypeGroup");
    // No groupid is taken: the vendor and the type alone pick what is removed.
    return commands::status(m_storage.catalogue().removeGroupType(caller.vendor, form.get("type")));
}

} // namespace solk
