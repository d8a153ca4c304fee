#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/PictureStore.h"

namespace solk {

// The zip packages of a vendor's pictures of one kind, "<vendor>-<kind><i>.zip" in the vendor's
// "Images" folder, each holding at most `picturesPerPackage` pictures. They are built again
// whenever the kind's pictures have changed since they were last built.
class PicturePackager {
public:
    static constexpr std::size_t picturesPerPackage = 2000;

    explicit PicturePackager(const PictureStore& store);

    // Brings the packages up to date; the number of pictures packed, or nothing when the
    // packages could not be written.
    std::optional<std::size_t> refresh(const std::string& copath, const std::string& vendor,
                                       std::string_view kind);

    static std::size_t packageCount(std::size_t pictures);
    // The count the application is answered: it reads N as N / 2000 packages (one when N is
    // below 2000), so more than 2000 pictures are answered as whole packages' worth.
    static std::int64_t countAnswer(std::size_t pictures);
    static std::string packageName(std::string_view vendor, std::string_view kind,
                                   std::size_t index);

private:
    const PictureStore& m_store;
    std::mutex m_mutex;
    // What the packages were last built from, by "<copath>/<kind>".
    std::map<std::string, std::string> m_builtFrom;
};

} // namespace solk
