#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace solk {

// The picture kinds, each a folder "<copath>/Images/<kind>" under the picture root.
inline constexpr std::array<std::string_view, 4> pictureKinds = {"stock", "band", "logo",
                                                                 "promote"};

bool isPictureKind(std::string_view kind);
// A vendor's picture folder name: letters, digits, '-' and '_'.
bool isCopath(std::string_view copath);
// One file name: no separator, no leading dot, no control character, valid UTF-8, ending in
// .jpg, .jpeg or .png in any case.
bool isPictureName(std::string_view name);
// A package file name: the same rules, ending in .zip.
bool isPackageName(std::string_view name);

// The files under the picture root. Every path is confined to the root: names are checked,
// folders are opened one at a time without following symbolic links, and a symbolic link in
// place of a picture is refused.
class PictureStore {
public:
    enum class Result { Ok, NotFound, Refused, Failed };

    struct File {
        Result result = Result::NotFound;
        std::string bytes;
        struct stat info {};
    };

    // An empty root means no picture store; every call then finds nothing. The root is created
    // when missing.
    explicit PictureStore(const std::filesystem::path& root);

    bool enabled() const { return !m_root.empty(); }

    File read(std::string_view copath, std::string_view kind, std::string_view name) const;
    bool exists(std::string_view copath, std::string_view kind, std::string_view name) const;
    // Writes through a temporary file and a rename, creating the folders on the way.
    Result write(std::string_view copath, std::string_view kind, std::string_view name,
                 std::string_view bytes) const;
    Result remove(std::string_view copath, std::string_view kind, std::string_view name) const;

    struct Entry {
        std::string name;
        struct stat info {};
    };
    // The regular picture files of a kind's folder, by name; links are left out.
    std::vector<Entry> list(std::string_view copath, std::string_view kind) const;

    // Package files, directly in "<copath>/Images".
    File readPackage(std::string_view copath, std::string_view name) const;
    // `fill` writes the package into a temporary file, which then replaces the package.
    Result writePackage(std::string_view copath, std::string_view name,
                        const std::function<bool(std::ostream&)>& fill) const;
    Result removePackage(std::string_view copath, std::string_view name) const;

    // Removes a vendor's whole folder "<copath>" with everything in it; a symbolic link in its
    // place is refused, links inside are removed, never followed.
    Result removeVendorFolder(std::string_view copath) const;

private:
    // An open descriptor of "<copath>/Images/<kind>", or -1 with `result` set.
    int openFolder(std::string_view copath, std::string_view kind, bool create,
                   Result& result) const;
    // The same for "<copath>/Images", or for its kind folder when `kind` is not empty.
    int openSegments(std::string_view copath, std::string_view kind, bool create,
                     Result& result) const;
    File readIn(int folder, std::string_view name) const;

    std::filesystem::path m_root; // canonical
};

} // namespace solk
