/*
 * Keeps picture and package files below one canonical root, addressed by vendor folder, kind and
 * file name instead of by path. Picture calls go through openFolder and package calls through
 * openSegments; both yield a directory descriptor, and the file work that follows is relative to
 * it, so a folder renamed meanwhile cannot redirect it. Writes fill a temporary file in the target
 * folder and rename it over the target. removeVendorFolder differs in working with paths. The
 * methods share only m_root, set in the constructor, and take no lock.
 */
#include "pictures/PictureStore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "http/Form.h"

namespace solk {

namespace {

// Owns one file descriptor and closes it on every return path; a negative value means it holds
// none. Copying is deleted because two owners would close the same number twice, perhaps after the
// system has given it to another file.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // The caller must close what it gets; the -1 left behind makes the destructor do nothing.
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Needs the errno of the failed call before another system call can change it. ELOOP is what
// O_NOFOLLOW gives for a symbolic link, so it counts as refused and not as an I/O failure.
PictureStore::Result fromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return PictureStore::Result::NotFound;
    case ELOOP:
    case EMLINK: // O_NOFOLLOW on a link, on some systems
        return PictureStore::Result::Refused;
    default:
        return PictureStore::Result::Failed;
    }
}

// Folds ASCII letters only, whatever the locale: 'J' (74) + 32 is 'j' (106), so "A.JPG" ends with
// ".jpg". The size check must come first, since going back by a longer suffix would leave the
// text.
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                          };
                          return lower(a) == lower(b);
                      });
}

// The random part keeps the names of different processes apart, the atomic counter those of
// threads within one. The leading dot makes isPictureName and isPackageName reject the name, so a
// half-written file is neither listed nor readable.
std::string temporaryName() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    return ".upload-" + std::to_string(random()) + "-" + std::to_string(++counter);
}

// write() may take fewer bytes than offered, so the rest is offered again: when 4 of 10 bytes are
// taken, the next call gets the last 6. Empty input succeeds without a call.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool isPictureKind(std::string_view kind) {
    return std::find(pictureKinds.begin(), pictureKinds.end(), kind) != pictureKinds.end();
}

// The name becomes a single path segment. Without dots and slashes, neither ".." nor a nested path
// can pass.
bool isCopath(std::string_view copath) {
    return !copath.empty() && copath.size() <= 64 &&
           std::all_of(copath.begin(), copath.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

bool isPictureName(std::string_view name) {
    // The limit of 200 counts bytes, not characters, so a Chinese name reaches it sooner. The
    // leading-dot test also rules out "." and "..".
    if (name.empty() || name.size() > 200 || name.front() == '.' || !isValidUtf8(name))
        return false;
    for (char c : name) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // fail the test below 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return endsWithNoCase(name, ".jpg") || endsWithNoCase(name, ".jpeg") ||
           endsWithNoCase(name, ".png");
}

bool isPackageName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || !isValidUtf8(name))
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return endsWithNoCase(name, ".zip");
}

PictureStore::PictureStore(const std::filesystem::path& root) {
    if (root.empty())
        return;
    // Both calls throw on failure, so a store whose root cannot be made or resolved is not
    // constructed. canonical() needs an existing path, hence the order.
    std::filesystem::create_directories(root);
    m_root = std::filesystem::canonical(root);
}

int PictureStore::openFolder(std::string_view copath, std::string_view kind, bool create,
                             Result& result) const {
    if (!isPictureKind(kind)) {
        // Insists on a kind, because openSegments takes an empty one to mean the Images folder
        // itself. A disabled store answers NotFound even for a bad kind.
        result = enabled() ? Result::Refused : Result::NotFound;
        return -1;
    }
    return openSegments(copath, kind, create, result);
}

// Walks down from the root, holding one open directory at a time. The caller owns the returned
// descriptor. With `create`, folders made on the way stay even if a later step fails.
int PictureStore::openSegments(std::string_view copath, std::string_view kind, bool create,
                               Result& result) const {
    result = Result::NotFound;
    if (!enabled())
        return -1;
    if (!isCopath(copath) || (!kind.empty() && !isPictureKind(kind))) {
        result = Result::Refused;
        return -1;
    }
    Descriptor folder(::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        result = Result::Failed;
        return -1;
    }
    std::vector<std::string> segments = {std::string(copath), std::string("Images")};
    if (!kind.empty())
        segments.emplace_back(kind);
    for (const std::string& segment : segments) {
        // EEXIST is no error: the folder may be old or just made by another request. Whether it
        // really is a directory is settled by openat below.
        if (create && ::mkdirat(folder.get(), segment.c_str(), 0755) != 0 && errno != EEXIST) {
            result = Result::Failed;
            return -1;
        }
        // O_NOFOLLOW guards only the last component of a path, so each segment is opened on its
        // own, relative to its parent.
        Descriptor next(::openat(folder.get(), segment.c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            // A linked folder fails with ENOTDIR or ELOOP, depending on the system.
            const int error = errno;
            struct stat info {};
            // Looking at the entry itself makes a link Refused whichever error openat gave.
            // Otherwise the saved errno decides, since fstatat may have changed the current one.
            result = ::fstatat(folder.get(), segment.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISLNK(info.st_mode)
                         ? Result::Refused
                         : fromErrno(error);
            return -1;
        }
        folder.reset(next.release());
    }

    // Opened link-free from the root, so it must lie inside it; checked once more all the same.
    std::error_code ec;
    const auto real =
        std::filesystem::canonical("/proc/self/fd/" + std::to_string(folder.get()), ec);
    // The closing slash ends the comparison at a folder border: with the root /srv/pics, the
    // folder /srv/pics2/a does not match "/srv/pics/".
    const std::string prefix = m_root.string() + "/";
    if (ec || real.string().compare(0, prefix.size(), prefix) != 0) {
        result = Result::Refused;
        return -1;
    }
    result = Result::Ok;
    return folder.release();
}

PictureStore::File PictureStore::read(std::string_view copath, std::string_view kind,
                                      std::string_view name) const {
    File file;
    Descriptor folder(openFolder(copath, kind, false, file.result));
    if (folder.get() < 0)
        return file;
    if (!isPictureName(name)) {
        file.result = Result::Refused;
        return file;
    }
    return readIn(folder.get(), name);
}

PictureStore::File PictureStore::readPackage(std::string_view copath, std::string_view name) const {
    File file;
    if (!isPackageName(name)) {
        // The name is checked before openSegments has run, so the disabled store has to be told
        // apart here.
        file.result = enabled() ? Result::Refused : Result::NotFound;
        return file;
    }
    Descriptor folder(openSegments(copath, {}, false, file.result));
    if (folder.get() < 0)
        return file;
    return readIn(folder.get(), name);
}

// The caller keeps ownership of `folder`. As writes replace a file by rename, a descriptor opened
// here before that goes on reading the old content.
PictureStore::File PictureStore::readIn(int folder, std::string_view name) const {
    File file;
    const std::string n(name);
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. The type is then
    // checked on the descriptor, so it is that of the very file being read.
    Descriptor fd(::openat(folder, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        file.result = fromErrno(errno);
        return file;
    }
    if (::fstat(fd.get(), &file.info) != 0) {
        file.result = Result::Failed;
        return file;
    }
    if (!S_ISREG(file.info.st_mode)) {
        file.result = Result::Refused;
        return file;
    }
    file.bytes.resize(static_cast<std::size_t>(file.info.st_size));
    std::size_t done = 0;
    while (done < file.bytes.size()) {
        const ssize_t got = ::read(fd.get(), file.bytes.data() + done, file.bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    file.bytes.resize(done);
    file.result = Result::Ok;
    return file;
}

// False stands for every reason alike: a disabled store, a refused folder or name, a link, or no
// such file.
bool PictureStore::exists(std::string_view copath, std::string_view kind,
                          std::string_view name) const {
    Result result;
    Descriptor folder(openFolder(copath, kind, false, result));
    if (folder.get() < 0 || !isPictureName(name))
        return false;
    struct stat info {};
    return ::fstatat(folder.get(), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode);
}

PictureStore::Result PictureStore::write(std::string_view copath, std::string_view kind,
                                         std::string_view name, std::string_view bytes) const {
    Result result;
    // Checked before openFolder, which creates folders here, so a refused name leaves none behind.
    if (!isPictureName(name))
        return enabled() ? Result::Refused : Result::NotFound;
    Descriptor folder(openFolder(copath, kind, true, result));
    if (folder.get() < 0)
        return result;
    const std::string target(name);
    struct stat existing {};
    // A folder or link under the target name is refused. A failing fstatat, as when the name is
    // still free, lets the write go on.
    if (::fstatat(folder.get(), target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(existing.st_mode))
        return Result::Refused;

    const std::string temporary = temporaryName();
    // Made in the target folder, because a rename cannot cross file systems. O_EXCL fails rather
    // than opening an existing file.
    Descriptor fd(::openat(folder.get(), temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return Result::Failed;
    // The data is flushed to disk before the rename, so the target name does not pass to content
    // that is not yet stored.
    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // Closed by hand because close() can report a late write error, which the destructor would
    // drop. After a failed step the earlier picture is still in place.
    const bool closed = ::close(fd.release()) == 0;
    // rename() replaces a link itself, never what it points to.
    if (!written || !closed ||
        ::renameat(folder.get(), temporary.c_str(), folder.get(), target.c_str()) != 0) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return Result::Failed;
    }
    return Result::Ok;
}

PictureStore::Result PictureStore::remove(std::string_view copath, std::string_view kind,
                                          std::string_view name) const {
    Result result;
    Descriptor folder(openFolder(copath, kind, false, result));
    if (folder.get() < 0)
        return result;
    if (!isPictureName(name))
        return Result::Refused;
    const std::string target(name);
    struct stat info {};
    // unlinkat would remove a symbolic link as well, so the type is checked first. A file that
    // vanishes between the two calls gives NotFound.
    if (::fstatat(folder.get(), target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return fromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return Result::Refused;
    if (::unlinkat(folder.get(), target.c_str(), 0) != 0)
        return fromErrno(errno);
    return Result::Ok;
}

std::vector<PictureStore::Entry> PictureStore::list(std::string_view copath,
                                                    std::string_view kind) const {
    std::vector<Entry> entries;
    Result result;
    Descriptor folder(openFolder(copath, kind, false, result));
    if (folder.get() < 0)
        return entries;
    // closedir() also closes the descriptor given to fdopendir, so it gets a duplicate and
    // `folder` stays usable for fstatat.
    const int listed = ::dup(folder.get());
    if (listed < 0)
        return entries;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return entries;
    }
    while (const dirent* item = ::readdir(dir)) {
        Entry entry{item->d_name, {}};
        // The name test drops ".", "..", and temporary files; a file deleted during the listing
        // fails fstatat and is skipped.
        if (!isPictureName(entry.name) ||
            ::fstatat(folder.get(), item->d_name, &entry.info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(entry.info.st_mode))
            continue;
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // readdir gives no fixed order. Names compare by bytes, so "B.jpg" comes before "a.jpg".
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

PictureStore::Result
PictureStore::writePackage(std::string_view copath, std::string_view name,
                           const std::function<bool(std::ostream&)>& fill) const {
    Result result;
    if (!isPackageName(name))
        return enabled() ? Result::Refused : Result::NotFound;
    // The empty kind stops the walk at Images, where packages lie beside the kind folders.
    Descriptor folder(openSegments(copath, {}, true, result));
    if (folder.get() < 0)
        return result;
    const std::string target(name);
    struct stat existing {};
    if (::fstatat(folder.get(), target.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(existing.st_mode))
        return Result::Refused;
    const std::string temporary = temporaryName();
    Descriptor fd(::openat(folder.get(), temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return Result::Failed;
    bool written = false;
    {
        // The stream writes through the descriptor's own path, so it stays in the folder.
        std::ofstream out("/proc/self/fd/" + std::to_string(fd.get()),
                          std::ios::binary | std::ios::trunc);
        // `fill` gives up the package by returning false. The flush comes before good() because
        // buffered bytes may fail only when they are written out.
        written = out && fill(out);
        out.flush();
        written = written && out.good();
    }
    // The stream opened the file separately and is closed by now; fsync acts on the file, so its
    // bytes are covered too.
    written = written && ::fsync(fd.get()) == 0;
    const bool closed = ::close(fd.release()) == 0;
    if (!written || !closed ||
        ::renameat(folder.get(), temporary.c_str(), folder.get(), target.c_str()) != 0) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return Result::Failed;
    }
    return Result::Ok;
}

PictureStore::Result PictureStore::removePackage(std::string_view copath,
                                                 std::string_view name) const {
    Result result;
    if (!isPackageName(name))
        return enabled() ? Result::Refused : Result::NotFound;
    Descriptor folder(openSegments(copath, {}, false, result));
    if (folder.get() < 0)
        return result;
    const std::string target(name);
    struct stat info {};
    if (::fstatat(folder.get(), target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return fromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return Result::Refused;
    if (::unlinkat(folder.get(), target.c_str(), 0) != 0)
        return fromErrno(errno);
    return Result::Ok;
}

PictureStore::Result PictureStore::removeVendorFolder(std::string_view copath) const {
    if (!enabled())
        return Result::NotFound;
    if (!isCopath(copath))
        return Result::Refused;
    const std::filesystem::path folder = m_root / std::string(copath);
    std::error_code ec;
    // symlink_status describes the entry itself, so a link is seen as a link and not as the folder
    // it points to.
    const auto status = std::filesystem::symlink_status(folder, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found)
        return Result::NotFound;
    if (status.type() != std::filesystem::file_type::directory)
        return Result::Refused;
    // After an error part of the folder may already be gone; a later call takes up what is left.
    std::filesystem::remove_all(folder, ec);
    return ec ? Result::Failed : Result::Ok;
}

} // namespace solk
