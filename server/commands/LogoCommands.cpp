#include "commands/LogoCommands.h"

#include "commands/CommandHelpers.h"
#include "http/JsonWriter.h"

namespace solk {

LogoCommands::LogoCommands(Storage& storage, Access& access, const PictureStore* pictures)
    : m_storage(storage), m_access(access), m_pictures(pictures),
      m_names(storage, "logo", "-00000") {}

void LogoCommands::addTo(CommandTable& table) {
    table.insert({
        {"getalllogo", {true, {}, handler(this, &LogoCommands::getAllLogo)}},
        {"updatelogo", {true, {"filename"}, handler(this, &LogoCommands::updateLogo)}},
        {"setuserlogo", {true, {"filename"}, handler(this, &LogoCommands::setUserLogo)}},
        {"deletelogo", {true, {"filename"}, handler(this, &LogoCommands::deleteLogo)}},
        {"getlastlogono", {true, {}, handler(this, &LogoCommands::getLastLogoNo)}},
        // A new vendor's first logo, with the registration token or a sign-in token.
        {"requpdatelogo", {true, {"filename"}, handler(this, &LogoCommands::reqUpdateLogo)}},
    });
}

Answer LogoCommands::getAllLogo(const Form&, const Caller& caller) {
    JsonWriter json;
    json.beginObject().key("logo").beginArray();
    for (const std::string& name : m_storage.catalogue().logos(caller.vendor))
        json.beginObject()
            .key("ImageName")
            .value(name)
            .key("VendorID")
            .value(caller.vendor)
            .endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

Answer LogoCommands::updateLogo(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgLogo");
    const std::string name = pictureNameField(form, "filename");
    m_names.requireFree(caller, name);
    const bool added = m_storage.catalogue().addLogo(caller.vendor, name);
    m_names.release(caller, name);
    return commands::status(added);
}

// The chosen logo becomes the vendor's: the client's customer number fields do not change it.
Answer LogoCommands::setUserLogo(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgLogo");
    const std::string& name = form.get("filename");
    if (!m_storage.catalogue().useLogo(caller.vendor, name))
        throw FormError("no logo " + name);
    return commands::statusOk();
}

// Answers "1" when the logo is deleted, "0" when there was none of that name.
Answer LogoCommands::deleteLogo(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgLogo");
    const std::string& name = form.get("filename");
    if (!m_storage.catalogue().deleteLogo(caller.vendor, name))
        return Answer::text("0");
    m_names.removeFile(caller, m_pictures, name);
    return Answer::text("1");
}

// The last logo name, counting the names held for any salesman; the one after it is held for
// the caller. The first logo of a new vendor is outside this series.
Answer LogoCommands::getLastLogoNo(const Form&, const Caller& caller) {
    m_access.require(caller, "chgLogo");
    std::vector<std::string> inUse;
    for (const std::string& name : m_storage.catalogue().logos(caller.vendor))
        if (name != firstLogo)
            inUse.push_back(name);
    return Answer::text(m_names.handOut(caller, inUse));
}

// Sent without a token while a new vendor registers: it can only give a vendor that has no
// logo yet the first logo, which then is the logo in use. Answers "1" or "0".
Answer LogoCommands::reqUpdateLogo(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgLogo");
    const std::string& vendor = caller.vendor;
    const std::string& name = form.get("filename");
    if (name != firstLogo || !m_storage.accounts().vendorByNumber(vendor) ||
        !m_storage.catalogue().logos(vendor).empty())
        return Answer::text("0");
    if (!m_storage.catalogue().addLogo(vendor, name))
        return Answer::text("0");
    if (m_storage.accounts().vendorByNumber(vendor)->logoname.empty())
        m_storage.catalogue().useLogo(vendor, name);
    return Answer::text("1");
}

} // namespace solk
