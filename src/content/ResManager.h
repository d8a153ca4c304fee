#pragma once

#include "core/Records.h"
#include "core/RequestFrame.h"
#include "ui/Controls.h"

#include <QImage>
#include <QNetworkRequest>

class QQmlImageProviderBase;

// Pictures of every kind and the advertisement list. Reading folders carry a trailing slash
// ("stock/"), writing folders none ("stock").
class ResManager : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(ResManager)
    // The placeholder, for records without a picture name.
    SOLK_CONTROL(Picture, NoImage)
public:
    ResManager();

    // The picture from the cache, else downloaded and cached; "/" in the name becomes "_".
    QImage SelectWeborLocalImage(const QString& folder, const QString& name);
    QImage SelectWeborTextureImage(const QString& folder, const QString& name);
    // Downloads and caches the picture; the placeholder when that fails (and nothing cached).
    QImage DownloadSpriteByName(const QString& folder, const QString& name);
    QImage DownloadSpriteByUrl(const QUrl& address);
    // The cache file <folder><name>, the name as given; a null picture when it is not there.
    QImage loadImagebyName(const QString& folder, const QString& name) const;
    void saveCacheImage(const QString& folder, const QImage& picture, const QString& name);
    static QImage PictureFromImage(const QImage& picture) { return picture; }

    // Keeps the full-size picture in the cache, then uploads it scaled into the box as JPEG.
    void saveImagetoUrl(const QImage& picture, const QString& folder, const QString& name,
                        int maxWidth, int maxHeight);
    // Deletes the picture on the server in the background; the cache file stays.
    void HttpDeleteImage(const QString& folder, const QString& name);

    // Whether the picture is in the cache under the name a download would give it.
    bool cacheFileExists(const QString& folder, const QString& name) const;
    // Removes the picture's cache file, under the download's spelling and under the name as
    // given; false when there was none.
    bool deleteCacheFile(const QString& folder, const QString& name) const;

    static QImage placeholder();
    // False for a name that names no picture: empty, or a vendor code and "-" with nothing
    // after it (a stock item whose picture name is empty). Those show the placeholder at once.
    static bool namesPicture(const QString& name);
    static bool isPlaceholder(const QImage& picture);

    // Loads the advertisement list and waits for it; an empty list is reported.
    void DowloadPromoteData();
    // The same as a waiting task, for the sign-in: an empty list is not reported.
    void LoadPromoteDataInBackground();
    // The provider behind "image://cache/<kind><name>"; the engine takes ownership.
    static QQmlImageProviderBase* createImageProvider();
    FinishedRequest GetRequest(const QString& command, const Form& form);
    // Reads the advertisement rows of an answer.
    static QList<AdvInfo> readAdvertisements(const QString& answer);

signals:
    void advertisementsLoaded();

private:
    QString cachePath(const QString& folder, const QString& name) const;
    void takeAdvertisements(const FinishedRequest& request, bool reportEmpty);
    static QNetworkRequest authorised(const QUrl& address);
    static QCoro::Task<> DeletePNG(QNetworkRequest request);
};
