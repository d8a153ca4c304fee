#pragma once

#include <QString>
#include <functional>

// What the bulk picture reload asks of the picture cache, which sits above the main screen; the
// application shell connects it. A reload is staged beside the kind's cache folder and swapped
// in only when every package has been unpacked.
class BulkPictures {
public:
    virtual ~BulkPictures() = default;
    // The application's data folder; empty when there is none.
    virtual QString dataFolder() const = 0;
    // A fresh, empty staging folder for `kind`; empty text when it cannot be made.
    virtual QString beginStaging(const QString& kind) = 0;
    // Unpacks the package file into the staging folder; `entryDone` runs after each entry with
    // the entries done and the package's entry count. False, with `error` set, when the
    // package is unreadable or unsafe; the staging folder may then hold part of it.
    virtual bool unpack(const QString& package, const QString& staging, QString& error,
                        const std::function<void(int done, int total)>& entryDone) = 0;
    // Puts the staged pictures in place of the kind's cache folder; false leaves the old one.
    virtual bool commitStaging(const QString& kind, const QString& staging) = 0;
    // Removes a staging folder and what is in it.
    virtual void dropStaging(const QString& staging) = 0;
    // Deletes the cached picture `name` of `kind`; false when there was none.
    virtual bool deleteCached(const QString& kind, const QString& name) = 0;
};
