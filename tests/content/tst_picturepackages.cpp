/*
 * Builds zip packages entry by entry, hands them to PicturePackages and compares the files on the
 * disk afterwards with the expected list. Unpacking goes through a staging folder: beginStaging()
 * supplies it, unpack() fills it, and then either commitStaging() puts it in the place of the old
 * pictures or dropStaging() throws it away. Every test works in its own temporary folder, so a
 * file written to a wrong place inside it turns up in the listing. Deleting cached pictures by
 * name is checked in the same way.
 */
#include "ZipMaker.h"
#include "content/PicturePackages.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Lets a test row carry a list of entries, since QTest stores its columns as QVariant values.
Q_DECLARE_METATYPE(QList<ZipEntry>)

namespace {

// Every file under `folder`, relative to it, links included.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    // QDir::System is needed to list links whose target is missing, and QDir::Hidden to list names
    // with a leading dot. Folders are not listed, so an empty one goes unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // The order of a directory listing is not defined, and the result is compared with a sorted
    // list.
    files.sort();
    return files;
}

// Creates the parent folders as needed. The result is false if the file cannot be opened or is
// written only in part.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Packages from the picture server are unpacked only inside the kind's folder, and a package
// that tries anything else is refused whole while the old pictures stay.
class PicturePackagesTest : public QObject {
    Q_OBJECT
private slots:
    void unpacksOnlyPicturesInsideTheFolder_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("kept");

        const QByteArray picture = jpegBytes();
        // Names that point at the test's own "outside" folder, so that a slip would show.
        const QString outside = u"@OUTSIDE@"_s;
        // The marker in these names is replaced by a real path when the row runs, because the
        // temporary folder does not exist yet here. A refused row expects no new picture at all.
        auto refused = [&](const char* tag, QList<ZipEntry> entries) {
            QTest::newRow(tag) << entries << false << QStringList();
        };
        refused("parent", {{u"../evil.jpg"_s, picture}});
        refused("two parents", {{u"../../evil.jpg"_s, picture}});
        refused("down and up", {{u"sub/../../evil.jpg"_s, picture}});
        refused("dot then parent", {{u"./../evil.jpg"_s, picture}});
        refused("parent alone", {{u".."_s, picture}});
        refused("backslash parent", {{u"..\\evil.jpg"_s, picture}});
        refused("backslash down and up", {{u"sub\\..\\..\\evil.jpg"_s, picture}});
        refused("absolute", {{outside + u"/evil.jpg"_s, picture}});
        refused("double slash absolute", {{u"/"_s + outside + u"/evil.jpg"_s, picture}});
        refused("drive letter", {{u"C:\\evil.jpg"_s, picture}});
        refused("drive relative", {{u"C:evil.jpg"_s, picture}});
        refused("drive with slash", {{u"c:/evil.jpg"_s, picture}});
        refused("network share", {{u"\\\\server\\share\\evil.jpg"_s, picture}});
        refused("sub folder", {{u"sub/evil.jpg"_s, picture}});
        refused("hidden", {{u".evil.jpg"_s, picture}});
        refused("control character", {{u"evil\n.jpg"_s, picture}});
        // The first entry is acceptable by itself. It must not be kept either, because one bad
        // entry refuses the whole package.
        refused("good then traversal", {{u"good.jpg"_s, picture}, {u"../evil.jpg"_s, picture}});
        // The third field marks the entry as a link, and its bytes are then the target of the
        // link.
        refused("symbolic link", {{u"link.jpg"_s, outside.toUtf8(), true}});
        refused("through a link",
                {{u"link"_s, outside.toUtf8(), true}, {u"link/evil.jpg"_s, picture}});
        // The test's limits are 10 entries, 512 KiB for one entry and 1024 KiB for the package.
        // This entry has 600 KiB.
        refused("entry too large", {{u"big.jpg"_s, QByteArray(600 * 1024, '\0')}});
        // Each entry stays below 512 KiB, but the three together come to 1200 KiB and exceed the
        // total.
        refused("package too large", {{u"a.jpg"_s, QByteArray(400 * 1024, 'a')},
                                      {u"b.jpg"_s, QByteArray(400 * 1024, 'b')},
                                      {u"c.jpg"_s, QByteArray(400 * 1024, 'c')}});
        QList<ZipEntry> many;
        // Eleven entries, one more than the limit allows.
        for (int i = 0; i < 11; ++i)
            many.append({u"p%1.jpg"_s.arg(i), picture});
        refused("too many entries", many);

        // Harmless extras do not refuse the package, they are left out. The script and the text
        // file are not pictures by name, and fake.jpg fails because of its content. The extension
        // may be in capitals.
        QTest::newRow("pictures and others")
            << QList<ZipEntry>{{u"good.jpg"_s, picture},
                               {u"readme.txt"_s, "hello"},
                               {u"run.sh"_s, "#!/bin/sh\nrm -rf /\n"},
                               {u"fake.jpg"_s, "not a picture at all"},
                               {u"folder/"_s, {}},
                               {u"second.PNG"_s,
                                [] {
                                    QByteArray png;
                                    QBuffer buffer(&png);
                                    buffer.open(QIODevice::WriteOnly);
                                    QImage(4, 4, QImage::Format_ARGB32).save(&buffer, "PNG");
                                    return png;
                                }()}}
            << true << QStringList{u"good.jpg"_s, u"second.PNG"_s};
        // Percent codes are not decoded, so the name contains no separator and is an ordinary file
        // name.
        QTest::newRow("encoded dots stay a plain name")
            << QList<ZipEntry>{{u"%2e%2e%2fevil.jpg"_s, picture}} << true
            << QStringList{u"%2e%2e%2fevil.jpg"_s};
    }

    void unpacksOnlyPicturesInsideTheFolder() {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(bool, accepted);
        QFETCH(QStringList, kept);

        QTemporaryDir base;
        const QString data = base.filePath(u"data"_s);
        const QString outside = base.filePath(u"outside"_s);
        QDir().mkpath(outside);
        // The marker can be in the name or, for a link, in the bytes that hold its target, so both
        // are replaced.
        for (ZipEntry& entry : entries) {
            entry.name.replace(u"@OUTSIDE@"_s, outside);
            entry.bytes.replace("@OUTSIDE@", outside.toUtf8());
        }
        // This picture shows which way the update went: an accepted package replaces it, a refused
        // one has to leave it.
        QVERIFY(writeFile(data + u"/stock/old.jpg"_s, jpegBytes(Qt::blue)));
        const QString package = data + u"/10001-stock0.zip"_s;
        const QByteArray zip = zipBytes(entries);
        QVERIFY(!zip.isEmpty());
        QVERIFY(writeFile(package, zip));

        PicturePackages packages(data);
        packages.setLimits({10, 512 * 1024, 1024 * 1024});
        const QString staging = packages.beginStaging(u"stock"_s);
        QVERIFY(!staging.isEmpty());
        QString error;
        const bool unpacked = packages.unpack(package, staging, error, {});
        QCOMPARE(unpacked, accepted);
        if (unpacked) {
            QVERIFY(packages.commitStaging(u"stock"_s, staging));
        } else {
            QVERIFY(!error.isEmpty());
            // After a refusal the staging folder may hold entries that were already unpacked. They
            // have to go, or the listing below would contain them.
            packages.dropStaging(staging);
        }

        // The package itself stays in both cases. Anything left in staging or written to the
        // outside folder would make the lists differ.
        QStringList expected{u"data/10001-stock0.zip"_s};
        if (accepted) {
            for (const QString& name : kept)
                expected.append(u"data/stock/"_s + name);
        } else {
            expected.append(u"data/stock/old.jpg"_s);
        }
        expected.sort();
        QCOMPARE(filesUnder(base.path()), expected);
    }

    void refusesWhatIsNoZip() {
        QTemporaryDir base;
        PicturePackages packages(base.path());
        // The file starts like a zip, so a check of the first bytes alone would let it pass.
        QVERIFY(writeFile(base.filePath(u"bad.zip"_s), "PK\x03\x04 truncated"));
        const QString staging = packages.beginStaging(u"band"_s);
        QString error;
        QVERIFY(!packages.unpack(base.filePath(u"bad.zip"_s), staging, error, {}));
        // The kind becomes part of a path, so beginStaging() answers an unknown kind with an empty
        // string.
        QVERIFY(packages.beginStaging(u"../band"_s).isEmpty());
        QVERIFY(packages.beginStaging(u"other"_s).isEmpty());
    }

    // Deleting a cached picture by a name from outside stays in the kind's folder.
    void deletesOnlyInsideTheKindsFolder() {
        QTemporaryDir base;
        const QString data = base.filePath(u"data"_s);
        QVERIFY(writeFile(data + u"/stock/A.JPG"_s, "a"));
        QVERIFY(writeFile(data + u"/band/B.JPG"_s, "b"));
        QVERIFY(writeFile(base.filePath(u"C.JPG"_s), "c"));
        PicturePackages packages(data);
        // The refused calls try a neighbouring kind, a file above the data folder, an absolute
        // path and a kind that leaves the folder. The targets exist, so a slip would remove a real
        // file and show in the final listing.
        QVERIFY(!packages.deleteCached(u"stock"_s, u"../band/B.JPG"_s));
        QVERIFY(!packages.deleteCached(u"stock"_s, u"../../C.JPG"_s));
        QVERIFY(!packages.deleteCached(u"stock"_s, base.filePath(u"C.JPG"_s)));
        QVERIFY(!packages.deleteCached(u"../stock"_s, u"A.JPG"_s));
        QVERIFY(packages.deleteCached(u"stock"_s, u"A.JPG"_s));
        QCOMPARE(filesUnder(base.path()), (QStringList{u"C.JPG"_s, u"data/band/B.JPG"_s}));
    }
};

// Pictures can be encoded and decoded without a GUI application, so a core application is enough
// here.
QTEST_GUILESS_MAIN(PicturePackagesTest)
#include "tst_picturepackages.moc"
