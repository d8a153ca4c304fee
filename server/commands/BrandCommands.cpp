/*
 * Registers and answers the requests that edit a vendor's brands, always for the vendor in the
 * caller's token. A picture must be in the catalogue before updateBand will tie a brand name to
 * it. Names for new pictures pass through m_names: getLastBandNo hands one out, saveBandDb checks
 * it, records it and lets go of the hold, and deleteBand takes the file away after the record.
 */
#include "commands/BrandCommands.h"

#include "commands/CommandHelpers.h"
#include "commands/PictureNames.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::statusNone;
using commands::statusOk;

BrandCommands::BrandCommands(Storage& storage, Access& access, const PictureStore* pictures)
    : m_storage(storage), m_access(access), m_pictures(pictures),
      m_names(storage, "band", "-000000") {}

// The handlers keep a bare pointer to this object, so it must outlive the table and stay at the
// same address.
void BrandCommands::addTo(CommandTable& table) {
    table.insert({
        {"showbandgroup", {true, {"bandimg"}, handler(this, &BrandCommands::showBandGroup)}},
        {"updateband", {true, {"bandimg", "band"}, handler(this, &BrandCommands::updateBand)}},
        {"savebanddb", {true, {"filename"}, handler(this, &BrandCommands::saveBandDb)}},
        {"deleteband", {true, {"filename"}, handler(this, &BrandCommands::deleteBand)}},
        {"getlastbandno", {true, {}, handler(this, &BrandCommands::getLastBandNo)}},
    });
}

Answer BrandCommands::showBandGroup(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgBand");
    JsonWriter json;
    json.beginObject().key("band").beginArray();
    for (const std::string& band :
         m_storage.catalogue().brandGroup(caller.vendor, form.get("bandimg")))
        json.beginObject().key("band").value(band).endObject();
    json.endArray().endObject();
    return Answer::json(json.take());
}

// An empty picture name unties the brand name.
Answer BrandCommands::updateBand(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgBand");
    const std::string& band = form.get("band");
    if (band.empty())
        throw FormError("band must not be empty");
    const std::string& picture = form.get("bandimg");
    // This comes before the picture check because untying names no picture, so there is nothing to
    // look up.
    if (picture.empty()) {
        m_storage.catalogue().untieBrand(caller.vendor, band);
        return statusOk();
    }
    if (!m_storage.catalogue().hasBrandPicture(caller.vendor, picture))
        throw FormError("no brand picture " + picture);
    m_storage.catalogue().tieBrand(caller.vendor, picture, band);
    return statusOk();
}

Answer BrandCommands::saveBandDb(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgBand");
    const std::string name = pictureNameField(form, "filename");
    // The name is checked before the catalogue is touched and released only after the picture is
    // recorded, so the hold covers the time in between. The release also runs when addBrandPicture
    // returned false and the answer is status 0.
    m_names.requireFree(caller, name);
    const bool added = m_storage.catalogue().addBrandPicture(caller.vendor, name);
    m_names.release(caller, name);
    return commands::status(added);
}

Answer BrandCommands::deleteBand(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgBand");
    // The record goes first: when the catalogue has no such picture the answer is status 0 and no
    // file is touched.
    const std::string& name = form.get("filename");
    if (!m_storage.catalogue().deleteBrandPicture(caller.vendor, name))
        return statusNone();
    // The brand is gone whatever becomes of its picture file.
    m_names.removeFile(caller, m_pictures, name);
    return statusOk();
}

// Answers the last brand picture name, counting the names held for any salesman, and holds the
// name that follows it for the caller: two devices asking at once get different names.
Answer BrandCommands::getLastBandNo(const Form&, const Caller& caller) {
    m_access.require(caller, "chgBand");
    std::vector<std::string> inUse;
    for (const Brand& brand : m_storage.catalogue().brands(caller.vendor))
        inUse.push_back(brand.imagename);
    return Answer::text(m_names.handOut(caller, inUse));
}

} // namespace solk
