/*
 * Packs the pictures of one kind into numbered zip files and leaves them alone while the listing
 * is unchanged. refresh compares the listing's fingerprint with the one kept in m_builtFrom, and
 * on a difference writes each package through the store, then removes surplus ones. The mutex is
 * held throughout, so concurrent refreshes run one after another. m_builtFrom lives in memory, so
 * a new PicturePackager builds a kind's packages on its first refresh of that kind.
 */
#include "pictures/PicturePackager.h"

#include <sstream>

#include <Poco/DateTime.h>
#include <Poco/Exception.h>
#include <Poco/Path.h>
#include <Poco/Timestamp.h>
#include <Poco/Zip/Compress.h>

namespace solk {

namespace {

// Names, sizes and change times of the pictures: any upload, replacement or delete changes it.
std::string fingerprint(const std::vector<PictureStore::Entry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        text += entry.name;
        text += '\n';
        // The inode number can tell a replaced file from the old one even when size and time
        // agree.
        text += std::to_string(entry.info.st_size) + ':' +
                std::to_string(entry.info.st_mtim.tv_sec) + '.' +
                std::to_string(entry.info.st_mtim.tv_nsec) + ':' +
                std::to_string(entry.info.st_ino) + '\n';
    }
    return text;
}

} // namespace

PicturePackager::PicturePackager(const PictureStore& store) : m_store(store) {}

std::size_t PicturePackager::packageCount(std::size_t pictures) {
    // Rounds up: 0 gives 0, 2000 gives 1, 2001 gives 2.
    return (pictures + picturesPerPackage - 1) / picturesPerPackage;
}

std::int64_t PicturePackager::countAnswer(std::size_t pictures) {
    if (pictures <= picturesPerPackage)
        return static_cast<std::int64_t>(pictures);
    // 2001 pictures are answered as 4000.
    return static_cast<std::int64_t>(packageCount(pictures) * picturesPerPackage);
}

std::string PicturePackager::packageName(std::string_view vendor, std::string_view kind,
                                         std::size_t index) {
    return std::string(vendor) + "-" + std::string(kind) + std::to_string(index) + ".zip";
}

std::optional<std::size_t> PicturePackager::refresh(const std::string& copath,
                                                    const std::string& vendor,
                                                    std::string_view kind) {
    if (!m_store.enabled() || !isPictureKind(kind))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const std::vector<PictureStore::Entry> entries = m_store.list(copath, kind);
    const std::string key = copath + "/" + std::string(kind);
    const std::string built = fingerprint(entries);
    // After a drop from 4500 pictures to 1500 this is 1: package 0 is rewritten, then the removal
    // loop starts at 1, takes 1 and 2, and stops at the first result other than Ok.
    const std::size_t packages = packageCount(entries.size());
    auto known = m_builtFrom.find(key);
    if (known != m_builtFrom.end() && known->second == built)
        return entries.size();

    for (std::size_t p = 0; p < packages; ++p) {
        const std::size_t first = p * picturesPerPackage;
        const std::size_t end = std::min(entries.size(), first + picturesPerPackage);
        // Captures the locals of this pass by reference, so writePackage must not keep it for
        // later. Its result tells whether the archive was completed.
        const auto fill = [&](std::ostream& out) {
            try {
                // true declares the output seekable, so writePackage has to supply a stream that
                // can seek.
                Poco::Zip::Compress zip(out, true);
                for (std::size_t i = first; i < end; ++i) {
                    PictureStore::File file = m_store.read(copath, kind, entries[i].name);
                    // The gap closes by itself: the next listing lacks the deleted picture, so its
                    // fingerprint differs and the packages are built again.
                    if (file.result != PictureStore::Result::Ok)
                        continue; // deleted meanwhile
                    std::istringstream bytes(std::move(file.bytes));
                    const Poco::DateTime changed(
                        Poco::Timestamp::fromEpochTime(entries[i].info.st_mtim.tv_sec));
                    // Pictures are compressed already: stored as they are.
                    zip.addFile(bytes, changed, Poco::Path(entries[i].name, Poco::Path::PATH_UNIX),
                                Poco::Zip::ZipCommon::CM_STORE);
                }
                zip.close();
                return true;
            } catch (const Poco::Exception&) {
                return false;
            }
        };
        if (m_store.writePackage(copath, packageName(vendor, kind, p), fill) !=
            PictureStore::Result::Ok)
            return std::nullopt;
    }
    // Packages beyond the new count belong to a larger set of pictures.
    for (std::size_t p = packages;
         m_store.removePackage(copath, packageName(vendor, kind, p)) == PictureStore::Result::Ok;
         ++p) {
    }
    // Recorded last: after the early return above the old entry stays, and the next call tries
    // again.
    m_builtFrom[key] = built;
    return entries.size();
}

} // namespace solk
