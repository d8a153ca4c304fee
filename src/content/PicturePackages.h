#pragma once

#include "core/BulkPictures.h"

#include <QtGlobal>

// Unpacks the picture server's zip packages into a staging folder beside a kind's cache folder
// and swaps it in. Nothing is written outside the staging folder: an entry whose name is not a
// plain file name (a folder part, "..", a backslash, a drive letter, an absolute path, a
// control character) or that is a symbolic link refuses the whole package, and so do too many
// entries or too many bytes. Entries that are not JPEG or PNG pictures are left out.
class PicturePackages : public BulkPictures {
public:
    struct Limits {
        int entries = 2500;
        qint64 entryBytes = 8 * 1024 * 1024;
        qint64 totalBytes = qint64(1024) * 1024 * 1024;
    };

    explicit PicturePackages(QString dataFolder = {});
    void setLimits(const Limits& limits) { m_limits = limits; }

    QString dataFolder() const override;
    QString beginStaging(const QString& kind) override;
    bool unpack(const QString& package, const QString& staging, QString& error,
                const std::function<void(int done, int total)>& entryDone) override;
    bool commitStaging(const QString& kind, const QString& staging) override;
    void dropStaging(const QString& staging) override;
    bool deleteCached(const QString& kind, const QString& name) override;

    // Whether `name` may be written as a file directly inside a folder.
    static bool isPlainFileName(const QString& name);

private:
    QString m_dataFolder; // empty: the application's data folder
    Limits m_limits;
};
