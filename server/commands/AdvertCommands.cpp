#include "commands/AdvertCommands.h"

#include "commands/CommandHelpers.h"
#include "commands/PictureNames.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::statusNone;
using commands::statusOk;

AdvertCommands::AdvertCommands(Storage& storage, Access& access, const PictureStore* pictures)
    : m_storage(storage), m_access(access), m_pictures(pictures),
      m_names(storage, "promote", "-00000") {}

void AdvertCommands::addTo(CommandTable& table) {
    table.insert({
        {"showadvgroup", {true, {"advimg"}, handler(this, &AdvertCommands::showAdvGroup)}},
        {"updateadv", {true, {"advimg", "partno"}, handler(this, &AdvertCommands::updateAdv)}},
        {"saveadvdb", {true, {"filename"}, handler(this, &AdvertCommands::saveAdvDb)}},
        {"deleteadv", {true, {"filename"}, handler(this, &AdvertCommands::deleteAdv)}},
        {"getlastadvno", {true, {}, handler(this, &AdvertCommands::getLastAdvNo)}},
        // A new vendor's first advertisement. It needs the registration token, or a sign-in token
        // and the permission, like every other change: a request without them could give any
        // vendor an advertisement.
        {"requpdateadv", {true, {"filename"}, handler(this, &AdvertCommands::reqUpdateAdv)}},
    });
}

Answer AdvertCommands::showAdvGroup(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgAdv");
    JsonWriter json;
    json.beginObject().key("stock").beginArray();
    for (const std::string& partno :
         m_storage.catalogue().advertStock(caller.vendor, form.get("advimg")))
        json.beginObject().key("PartNo").value(partno).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

// An empty picture name unties the stock number.
Answer AdvertCommands::updateAdv(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgAdv");
    const std::string& partno = form.get("partno");
    if (partno.empty())
        throw FormError("partno must not be empty");
    const std::string& picture = form.get("advimg");
    if (picture.empty()) {
        m_storage.catalogue().untieAdvertStock(caller.vendor, partno);
        return statusOk();
    }
    if (!m_storage.catalogue().hasAdvert(caller.vendor, picture))
        throw FormError("no advertisement " + picture);
    if (!m_storage.catalogue().hasStock(caller.vendor, partno))
        throw FormError("no stock item " + partno);
    m_storage.catalogue().tieAdvertStock(caller.vendor, picture, partno);
    return statusOk();
}

Answer AdvertCommands::saveAdvDb(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgAdv");
    const std::string name = pictureNameField(form, "filename");
    m_names.requireFree(caller, name);
    const bool added = m_storage.catalogue().addAdvert(caller.vendor, name);
    m_names.release(caller, name);
    return commands::status(added);
}

Answer AdvertCommands::reqUpdateAdv(const Form& form, const Caller& caller) {
    return saveAdvDb(form, caller);
}

Answer AdvertCommands::deleteAdv(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgAdv");
    const std::string& name = form.get("filename");
    if (!m_storage.catalogue().deleteAdvert(caller.vendor, name))
        return statusNone();
    // The advertisement is gone whatever becomes of its picture file.
    m_names.removeFile(caller, m_pictures, name);
    return statusOk();
}

// Answers the last advertisement name, counting the names held for any salesman, and holds the
// name that follows it for the caller.
Answer AdvertCommands::getLastAdvNo(const Form&, const Caller& caller) {
    m_access.require(caller, "chgAdv");
    std::vector<std::string> inUse;
    for (const Advert& advert : m_storage.catalogue().adverts(caller.vendor))
        inUse.push_back(advert.imagename);
    return Answer::text(m_names.handOut(caller, inUse));
}

} // namespace solk
