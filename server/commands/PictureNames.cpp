/*
 * Finds the highest picture name a vendor has in use or on hold, and holds the one after it for
 * the salesman who asked. Holds live in the storage's reservations under vendor, kind and name, so
 * they are shared by the vendor's devices. A name passes from handOut to requireFree, which checks
 * who holds it, and then to release, which does not check the holder itself.
 */
#include "commands/PictureNames.h"

#include <ctime>

#include "common/OrderRules.h"

namespace solk {

namespace {

std::string stemOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

std::string pictureNameField(const Form& form, std::string_view field) {
    const std::string& name = form.get(field);
    if (!isPictureName(name))
        throw FormError(std::string(field) + " must be a picture file name");
    return name;
}

PictureNames::PictureNames(Storage& storage, std::string kind, std::string emptyBase)
    : m_storage(storage), m_kind(std::move(kind)), m_emptyBase(std::move(emptyBase)) {}

std::string PictureNames::handOut(const Caller& caller, const std::vector<std::string>& inUse) {
    const std::int64_t now = std::time(nullptr);
    std::vector<std::string> names = m_storage.reservations().held(caller.vendor, m_kind, now);
    names.insert(names.end(), inUse.begin(), inUse.end());
    std::string last;
    // Stems are compared without their extension, and the first name is taken as it is, to have
    // something to compare with.
    for (const std::string& name : names)
        if (last.empty() || numberAbove(stemOf(name), last))
            last = stemOf(name);
    if (last.empty())
        last = caller.vendor + m_emptyBase;
    // Another device may take the next name between the look and the hold.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The answer is the name before the one reserved: with 12-000007 as the last,
        // 12-000008.JPG is held and 12-000007.JPG returned. If that hold fails, the search moves
        // up one and both names shift.
        const std::string next = nextNumber(last);
        if (next == last)
            break;
        if (m_storage.reservations().reserve(caller.vendor, m_kind, next + ".JPG", caller.saleman,
                                             now, now + holdSeconds))
            return last + ".JPG";
        last = next;
    }
    throw FormError("no " + m_kind + " picture name is free");
}

void PictureNames::requireFree(const Caller& caller, const std::string& name) {
    const std::int64_t now = std::time(nullptr);
    // A name nobody holds passes, as does the caller's own.
    if (auto holder = m_storage.reservations().holder(caller.vendor, m_kind, name, now);
        holder && *holder != caller.saleman)
        throw FormError("the name " + name + " is held by another salesman");
}

void PictureNames::release(const Caller& caller, const std::string& name) {
    m_storage.reservations().release(caller.vendor, m_kind, name);
}

void PictureNames::removeFile(const Caller& caller, const PictureStore* pictures,
                              const std::string& name) {
    if (!pictures || !isPictureName(name))
        return;
    if (auto vendor = m_storage.accounts().vendorByNumber(caller.vendor);
        vendor && !vendor->copath.empty())
        pictures->remove(vendor->copath, m_kind, name);
}

} // namespace solk
