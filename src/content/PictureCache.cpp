/*
 * Keeps downloaded pictures as files, one folder per kind under a root that depends on the current
 * company, and builds the addresses for fetching, uploading and deleting them. A caller takes
 * root(), turns it into a file path with filePath and passes that path to save or load. Failures
 * travel as empty values: an empty root gives an empty path, and save and load refuse an empty
 * path. The placeholder carries a text mark by which callers can tell it from a real picture.
 */
#include "PictureCache.h"

#include "core/AppConfig.h"
#include "core/Consts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace PictureCache {

namespace {
const QString NameKey = u"Name"_s;
const QString PlaceholderName = u"NoImage"_s;
constexpr int JpegQuality = 75;

// JPEG has no alpha: lay the picture on white first.
QImage opaque(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

// Only JPEG loses its transparency and gets a quality setting; a PNG is written with its alpha
// channel intact.
bool write(QIODevice* device, const QImage& picture, const QByteArray& format) {
    QImageWriter writer(device, format);
    if (format == "JPEG") {
        writer.setQuality(JpegQuality);
        return writer.write(opaque(picture));
    }
    return writer.write(picture);
}
} // namespace

bool isKind(const QString& folder) {
    return folder == u"stock/"_s || folder == u"band/"_s || folder == u"logo/"_s ||
           folder == u"promote/"_s;
}

QString companyFolder() {
    const QString& company = Consts::CoPath;
    // The text becomes part of a file path, so it is used only when isCompanyPath accepts it.
    // Dropping the last character turns "abc/" into "abc".
    if (company == u"tolv/"_s || !AppConfig::isCompanyPath(company))
        return {};
    return company.chopped(1);
}

QString root() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Every company but TOLV has a folder of its own, so that two vendors' pictures of the same
    // name (every new vendor's first logo is LOGO0108.JPG) never stand for each other.
    const QString company = companyFolder();
    // An empty data location is passed on as it is, since joining onto it would give a path
    // starting at the file system's root.
    if (data.isEmpty() || company.isEmpty())
        return data;
    return data + u"/companies/"_s + company;
}

QString lookupName(const QString& name) {
    // replace() works in place, so it runs on a copy: "a/b.jpg" gives "a_b.jpg".
    QString looked = name;
    return looked.replace(u'/', u'_');
}

QString filePath(const QString& root, const QString& folder, const QString& name) {
    if (root.isEmpty() || name.isEmpty())
        return {};
    // cleanPath resolves ".." in the text before the prefixes are compared. With root "/d", folder
    // "logo/" and name "../band/x.jpg" the path becomes "/d/band/x.jpg", which does not start with
    // "/d/logo/", so the result is empty. The slash in the prefix matters: without it
    // "/d/logo2/x.jpg" would count as lying inside "/d/logo".
    const QString base = QDir::cleanPath(root);
    const QString kind = QDir::cleanPath(base + u'/' + folder);
    const QString path = QDir::cleanPath(kind + u'/' + name);
    if (!kind.startsWith(base + u'/') || !path.startsWith(kind + u'/'))
        return {};
    return path;
}

QByteArray formatFor(const QString& name) {
    // Only the part after the last dot counts, so "a.jpg.txt" has no format.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"jpg"_s || suffix == u"jpeg"_s)
        return "JPEG";
    if (suffix == u"png"_s)
        return "PNG";
    return {};
}

bool save(const QString& path, const QImage& picture) {
    const QByteArray format = formatFor(path);
    // Tested before mkpath, so a refused picture leaves no new folder behind.
    if (path.isEmpty() || format.isEmpty() || picture.isNull())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(&file, picture, format)) {
        // Gives up the temporary file, so a file already at this path keeps its old content.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QImage load(const QString& path) {
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // The content decides, so PNG data stored under a .jpg name can still be read.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QByteArray encodeJpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(&buffer, picture, "JPEG"))
        return {};
    return bytes;
}

QImage placeholder() {
    // Built on the first call and shared afterwards. If the packaged picture can't be loaded, a
    // plain 256 by 256 one takes its place and gets the same mark.
    static const QImage picture = [] {
        QImage loaded(u":/Images/NoImage.png"_s);
        if (loaded.isNull()) {
            loaded = QImage(256, 256, QImage::Format_RGB32);
            loaded.fill(QColor(0xee, 0xf0, 0xf3));
        }
        loaded.setText(NameKey, PlaceholderName);
        return loaded;
    }();
    return picture;
}

bool isPlaceholder(const QImage& picture) {
    return !picture.isNull() && picture.text(NameKey) == PlaceholderName;
}

QImage fitInto(const QImage& picture, const QSize& requested) {
    // A null picture has width and height 0, which the divisions below could not take.
    if (picture.isNull())
        return picture;
    const int width = requested.width();
    const int height = requested.height();
    QSize target = picture.size();
    if (width > 0 && height > 0)
        target.scale(width, height, Qt::KeepAspectRatio);
    else if (width > 0)
        target = QSize(width, qRound(double(picture.height()) * width / picture.width()));
    else if (height > 0)
        target = QSize(qRound(double(picture.width()) * height / picture.height()), height);
    else
        return picture;
    // Rounding can bring a side down to 0: a 1000 by 2 picture at width 100 gives a height of 0.2,
    // rounded to 0. Scaling to that size would return a null picture, so each side is at least 1.
    target = target.expandedTo(QSize(1, 1));
    // An 800 by 600 picture asked to fit 400 by 400 has the target 400 by 300 and is scaled. One
    // of 100 by 80 has the target 400 by 320 and is returned unchanged.
    if (target.width() >= picture.width() && target.height() >= picture.height())
        return picture;
    return picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QUrl downloadAddress(const QString& base, const QString& coPath, const QString& folder,
                     const QString& name) {
    return QUrl(base + coPath + u"/Images/"_s + folder + name, QUrl::TolerantMode);
}

QUrl uploadAddress(const QString& base) {
    return QUrl(base + u"uploadImage.php"_s, QUrl::TolerantMode);
}

QString uploadPath(const QString& coPath, const QString& folder, const QString& name) {
    return coPath + u"Images/"_s + folder + u'/' + name;
}

QUrl deleteAddress(const QString& base, const QString& coPath, const QString& folder,
                   const QString& name) {
    // The query's values are encoded, so that a name holding "&", "#" or "+" stays one value.
    const auto encoded = [](const QString& text) {
        // The slash is exempt from the encoding, so folders in the path stay readable, while
        // "a&b.jpg" becomes "a%26b.jpg".
        return QString::fromLatin1(QUrl::toPercentEncoding(text, "/"));
    };
    return QUrl(base + u"deleteoneimage.php/?path="_s + encoded(coPath + u"/Images/"_s + folder) +
                    u"&file="_s + encoded(name),
                QUrl::TolerantMode);
}

} // namespace PictureCache
