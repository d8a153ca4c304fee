#include "commands/BrandCommands.h"

#include <ctime>

#include "commands/CommandHelpers.h"
#include "common/OrderRules.h"
#include "http/JsonWriter.h"

namespace solk {

using commands::statusNone;
using commands::statusOk;

namespace {

const std::string kind = "band";

std::string pictureName(const Form& form, std::string_view field) {
    const std::string& name = form.get(field);
    if (!isPictureName(name))
        throw FormError(std::string(field) + " must be a picture file name");
    return name;
}

std::string stemOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

BrandCommands::BrandCommands(Storage& storage, Access& access, const PictureStore* pictures)
    : m_storage(storage), m_access(access), m_pictures(pictures) {}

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
    const std::string name = pictureName(form, "filename");
    const std::int64_t now = std::time(nullptr);
    if (auto holder = m_storage.reservations().holder(caller.vendor, kind, name, now);
        holder && *holder != caller.saleman)
        throw FormError("the name " + name + " is held by another salesman");
    const bool added = m_storage.catalogue().addBrandPicture(caller.vendor, name);
    m_storage.reservations().release(caller.vendor, kind, name);
    return commands::status(added);
}

Answer BrandCommands::deleteBand(const Form& form, const Caller& caller) {
    m_access.require(caller, "chgBand");
    const std::string& name = form.get("filename");
    if (!m_storage.catalogue().deleteBrandPicture(caller.vendor, name))
        return statusNone();
    // The brand is gone whatever becomes of its picture file.
    if (m_pictures && isPictureName(name))
        if (auto vendor = m_storage.accounts().vendorByNumber(caller.vendor);
            vendor && !vendor->copath.empty())
            m_pictures->remove(vendor->copath, kind, name);
    return statusOk();
}

// Answers the last brand picture name, counting the names held for any salesman, and holds the
// name that follows it for the caller: two devices asking at once get different names.
Answer BrandCommands::getLastBandNo(const Form&, const Caller& caller) {
    m_access.require(caller, "chgBand");
    const std::int64_t now = std::time(nullptr);
    std::vector<std::string> names = m_storage.reservations().held(caller.vendor, kind, now);
    for (const Brand& brand : m_storage.catalogue().brands(caller.vendor))
        names.push_back(brand.imagename);
    std::string last;
    for (const std::string& name : names)
        if (last.empty() || numberAbove(stemOf(name), last))
            last = stemOf(name);
    if (last.empty())
        last = caller.vendor + "-000000";
    // Another device may take the next name between the look and the hold.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string next = nextNumber(last);
        if (next == last)
            break;
        if (m_storage.reservations().reserve(caller.vendor, kind, next + ".JPG", caller.saleman,
                                             now, now + holdSeconds))
            return Answer::text(last + ".JPG");
        last = next;
    }
    throw FormError("no brand picture name is free");
}

} // namespace solk
