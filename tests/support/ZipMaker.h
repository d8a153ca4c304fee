/*
 * Builds zip packages and small JPEG pictures in memory, so tests need no files on disk. The
 * entries are written one after another into a single buffer, and a failure to open the archive or
 * an entry yields an empty array.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// Zip packages built in a test, entries named exactly as given.
struct ZipEntry {
    QString name;
    QByteArray bytes;
    bool symlink = false;
};

inline QByteArray jpegBytes(const QColor& color = Qt::red, int side = 8) {
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

inline QByteArray zipBytes(const QList<ZipEntry>& entries) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const ZipEntry& entry : entries) {
        QuaZipNewInfo info(entry.name);
        // The upper 16 bits hold the Unix mode: octal 0120000 marks a symbolic link and 0777 its
        // permissions. The entry's bytes then serve as the link's target.
        if (entry.symlink)
            info.externalAttr = 0120777u << 16;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info))
            return {};
        file.write(entry.bytes);
        file.close();
    }
    // Closing writes the central directory, without which the bytes are not a readable zip.
    zip.close();
    return bytes;
}
