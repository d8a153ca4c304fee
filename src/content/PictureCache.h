#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

// The device's picture cache and the picture server's addresses. Everything here except root()
// is safe on any thread; root() and the session values it needs are read on the UI thread.
namespace PictureCache {

// True for the read folders of the four kinds: "stock/", "band/", "logo/", "promote/".
bool isKind(const QString& folder);

// The current company path (Consts.CoPath) without its "/", for every company but TOLV, whose
// pictures keep the layout they always had; empty for TOLV.
QString companyFolder();

// The cache folder of the current company, which holds one folder per kind: the application's
// data folder for TOLV, else its folder companies/<companyFolder()>.
QString root();

// The spelling under which a downloaded picture is looked up and cached: "/" becomes "_".
QString lookupName(const QString& name);

// The cache file <folder><name> under `root`, or empty text when the name would lead outside
// the kind's folder.
QString filePath(const QString& root, const QString& folder, const QString& name);

// "JPEG" for .jpg/.jpeg, "PNG" for .png (any letter case); empty for names that are not cached.
QByteArray formatFor(const QString& name);

// Writes the picture in the format of its file name; the file is replaced in one step, so a
// reader never sees half a picture.
bool save(const QString& path, const QImage& picture);
QImage load(const QString& path);
// JPEG, quality 75; transparent parts become white.
QByteArray encodeJpeg(const QImage& picture);

// The packaged placeholder "Images/NoImage", recognisable by its name.
QImage placeholder();
bool isPlaceholder(const QImage& picture);

// Scales down, keeping the aspect ratio, to fit `requested` (a width or height of 0 or less
// leaves that side free). Never enlarges.
QImage fitInto(const QImage& picture, const QSize& requested);

// The picture server's addresses, joined from their pieces exactly as they stand.
QUrl downloadAddress(const QString& base, const QString& coPath, const QString& folder,
                     const QString& name);
QUrl uploadAddress(const QString& base);
QString uploadPath(const QString& coPath, const QString& folder, const QString& name);
QUrl deleteAddress(const QString& base, const QString& coPath, const QString& folder,
                   const QString& name);

} // namespace PictureCache
