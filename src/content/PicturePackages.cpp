/*
 * Replaces a whole kind of cached pictures with the contents of a zip package. The caller runs
 * beginStaging, then unpack into the folder it returned, then commitStaging to swap that folder
 * in, or dropStaging to give it up. Until the swap the pictures in use are untouched, so a package
 * refused halfway costs only its staging folder. unpack goes through the entries twice, first over
 * what they declare and then over the bytes actually read.
 */
#include "PicturePackages.h"

#include "PictureCache.h"
#include "core/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isKindName(const QString& kind) {
    // Kinds arrive without the slash that isKind expects, as in "logo". This test also limits what
    // can be joined into the folder names below, as kind is used there unchanged.
    return PictureCache::isKind(kind + u'/');
}

bool looksLikePicture(const QByteArray& head) {
    // Looks at the opening bytes of the data instead of the file name. The PNG signature is eight
    // bytes long, so the caller has to pass at least that many.
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n");
}

// A folder entry ("name/") carries no data and is skipped when its name is harmless.
bool isFolderEntry(const QString& name) {
    return name.endsWith(u'/') && PicturePackages::isPlainFileName(name.chopped(1));
}

bool refuse(QString& error, const QString& why) {
    error = why;
    return false;
}

} // namespace

PicturePackages::PicturePackages(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString PicturePackages::dataFolder() const {
    // Without a folder of its own the object asks root() on every call and so follows the current
    // company.
    return m_dataFolder.isEmpty() ? PictureCache::root() : m_dataFolder;
}

bool PicturePackages::isPlainFileName(const QString& name) {
    // Refusing a leading dot rules out "." and ".." along with hidden files. The length is counted
    // in UTF-16 units, not in bytes.
    if (name.isEmpty() || name.startsWith(u'.') || name.size() > 255)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == u'/' || u == u'\\' ||
            u == u':')
            return false;
    }
    return true;
}

QString PicturePackages::beginStaging(const QString& kind) {
    // Staging lies under the same root as the kind's folder, which lets commitStaging swap by
    // renaming instead of copying.
    const QString root = dataFolder();
    if (root.isEmpty() || !isKindName(kind))
        return {};
    // One folder per reload, so that two reloads of a kind never share one.
    const QString staging =
        root + u"/.reload-"_s + kind + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(staging))
        return {};
    return staging;
}

bool PicturePackages::unpack(const QString& package, const QString& staging, QString& error,
                             const std::function<void(int done, int total)>& entryDone) {
    QuaZip zip(package);
    if (!zip.open(QuaZip::mdUnzip))
        return refuse(error, u"not a readable zip package"_s);
    const int count = zip.getEntriesCount();
    // A negative count is how the library reports that it could not read the number of entries.
    if (count < 0 || count > m_limits.entries)
        return refuse(error, u"too many entries: %1"_s.arg(count));

    // Every name, kind and declared size is checked before anything is written.
    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
    if (entries.size() != count)
        return refuse(error, u"unreadable entry list"_s);
    qint64 declared = 0;
    for (const QuaZipFileInfo64& entry : entries) {
        if (entry.isSymbolicLink())
            return refuse(error, u"symbolic link entry: "_s + entry.name);
        if (isFolderEntry(entry.name))
            continue;
        if (!isPlainFileName(entry.name))
            return refuse(error, u"entry outside the folder: "_s + entry.name);
        // Compared as unsigned and before the cast below, so an enormous declared size can't turn
        // negative and slip through.
        if (entry.uncompressedSize > quint64(m_limits.entryBytes))
            return refuse(error, u"entry too large: "_s + entry.name);
        declared += qint64(entry.uncompressedSize);
        // Testing after each addition keeps the sum far from overflow. At the default limits 128
        // entries of 8 MiB make exactly 1 GiB and pass; one more byte refuses the package.
        if (declared > m_limits.totalBytes)
            return refuse(error, u"package too large"_s);
    }

    const QString folder = QDir::cleanPath(staging);
    qint64 written = 0;
    int done = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        ++done;
        // Skipped entries are counted and reported too, so the progress still ends at the total.
        if (isFolderEntry(name) || PictureCache::formatFor(name).isEmpty()) {
            if (entryDone)
                entryDone(done, count);
            continue;
        }
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly))
            return refuse(error, u"unreadable entry: "_s + name);
        // The sizes read are capped too, whatever the entry declared.
        QByteArray bytes;
        char buffer[65536];
        while (true) {
            const qint64 got = in.read(buffer, sizeof buffer);
            if (got < 0)
                return refuse(error, u"unreadable entry: "_s + name);
            if (got == 0)
                break;
            bytes.append(buffer, got);
            // Tested after every chunk, so at the default limits at most 8388608 + 65536 bytes are
            // held before an oversized entry is refused.
            if (bytes.size() > m_limits.entryBytes)
                return refuse(error, u"entry too large: "_s + name);
        }
        in.close();
        // The zip library compares an entry's checksum when the entry is closed, so the error can
        // only be asked for after close().
        if (in.getZipError() != UNZ_OK)
            return refuse(error, u"damaged entry: "_s + name);
        written += bytes.size();
        if (written > m_limits.totalBytes)
            return refuse(error, u"package too large"_s);
        // A file named like a picture with other content is left out, and the package goes on.
        if (looksLikePicture(bytes.left(8))) {
            const QString path = QDir::cleanPath(folder + u'/' + name);
            // Checks the finished path as well as the name: the file's parent must be the staging
            // folder itself.
            if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
                return refuse(error, u"entry outside the folder: "_s + name);
            QSaveFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
                !out.commit())
                return refuse(error, u"could not write "_s + name);
        } else {
            qCInfo(lcPictures).noquote() << "left out, not a picture:" << name;
        }
        if (entryDone)
            entryDone(done, count);
    }
    // The loop ends in the same way after the last entry and on a read error; only the error code
    // tells them apart.
    if (zip.getZipError() != UNZ_OK)
        return refuse(error, u"damaged zip package"_s);
    return true;
}

bool PicturePackages::commitStaging(const QString& kind, const QString& staging) {
    const QString root = dataFolder();
    if (root.isEmpty() || !isKindName(kind) || !QFileInfo(staging).isDir())
        return false;
    const QString target = root + u'/' + kind;
    const QString old =
        root + u"/.replaced-"_s + kind + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool hadOld = QFileInfo::exists(target);
    // The old folder is moved aside, not deleted, so it can come back if the next rename fails.
    if (hadOld && !QDir().rename(target, old))
        return false;
    // On failure the old pictures return to their place and the staging folder remains, for the
    // caller to drop.
    if (!QDir().rename(staging, target)) {
        if (hadOld)
            QDir().rename(old, target);
        return false;
    }
    if (hadOld)
        QDir(old).removeRecursively();
    return true;
}

void PicturePackages::dropStaging(const QString& staging) {
    // An empty path would make QDir stand for the current working directory, and that would be
    // deleted with everything in it.
    if (!staging.isEmpty())
        QDir(staging).removeRecursively();
}

bool PicturePackages::deleteCached(const QString& kind, const QString& name) {
    if (!isKindName(kind))
        return false;
    bool removed = false;
    for (const QString& spelling : {PictureCache::lookupName(name), name}) {
        const QString path = PictureCache::filePath(dataFolder(), kind + u'/', spelling);
        // remove() stands on the left of the "or", so it runs even when the first spelling was
        // already removed.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            removed = QFile::remove(path) || removed;
    }
    return removed;
}
