/*
 * Finds a picture by folder and name, in the cache first and then on the picture server, and
 * handles uploads, deletions and the list of advertisements. Lookups run from
 * SelectWeborTextureImage through the cache file to DownloadSpriteByName, which stores what it
 * fetched for the next time. Where no picture can be had the lookup returns the marked
 * placeholder, which is kept out of the cache. Downloads and uploads wait for their reply, while
 * HttpDeleteImage and LoadPromoteDataInBackground return at once and finish later.
 */
#include "ResManager.h"

#include "CachePictureProvider.h"
#include "PictureCache.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "i18n/TextImporter.h"
#include "ui/Controls.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <qcoro/qcoronetworkreply.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A quoted form-data parameter: quotes and line breaks percent-encoded, as browsers send them.
QByteArray quoted(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // A name such as a"b.jpg is sent as "a%22b.jpg", so its quote can't end the parameter early
    // and a line break can't start a new header.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

QHttpPart formField(const QByteArray& disposition, const QByteArray& body) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; " + disposition);
    part.setBody(body);
    return part;
}

} // namespace

ResManager::ResManager() {
    NoImage->showResource(u"Images/NoImage.png"_s);
}

QImage ResManager::placeholder() {
    return PictureCache::placeholder();
}

bool ResManager::namesPicture(const QString& name) {
    // A name ending in "-" counts as no picture, just like an empty one, and leads to the
    // placeholder without a download.
    return !name.isEmpty() && !name.endsWith(u'-');
}

bool ResManager::isPlaceholder(const QImage& picture) {
    return PictureCache::isPlaceholder(picture);
}

QString ResManager::cachePath(const QString& folder, const QString& name) const {
    return PictureCache::filePath(PictureCache::root(), folder, name);
}

QImage ResManager::SelectWeborLocalImage(const QString& folder, const QString& name) {
    return PictureFromImage(SelectWeborTextureImage(folder, name));
}

QImage ResManager::SelectWeborTextureImage(const QString& folder, const QString& name) {
    if (!namesPicture(name))
        return placeholder();
    // cacheFileExists converts the name itself, but loadImagebyName takes it literally, so loading
    // and downloading need the converted spelling.
    const QString looked = PictureCache::lookupName(name);
    if (cacheFileExists(folder, name)) {
        const QImage cached = loadImagebyName(folder, looked);
        // A file that exists but can't be decoded falls through to the download, which overwrites
        // it when a picture arrives.
        if (!cached.isNull())
            return cached;
        qCWarning(lcPictures).noquote()
            << "unreadable cache file, fetching again:" << folder << looked;
    }
    return DownloadSpriteByName(folder, looked);
}

QImage ResManager::DownloadSpriteByName(const QString& folder, const QString& name) {
    const QImage picture = DownloadSpriteByUrl(
        PictureCache::downloadAddress(Consts::httpImgurl, Consts::CoPath, folder, name));
    // A cached placeholder would be found on the next lookup and keep the real picture from being
    // fetched again.
    if (!isPlaceholder(picture))
        saveCacheImage(folder, picture, name);
    return picture;
}

QImage ResManager::DownloadSpriteByUrl(const QUrl& address) {
    // Out of reach, only the pictures already cached are shown; nothing waits for the network.
    if (OfflineCopy::Get().offline())
        return placeholder();
    const FinishedRequest done = RequestFrame::Get().getBlocking(address);
    if (done.failed()) {
        qCWarning(lcPictures).noquote()
            << "download failed:" << address.toString() << done.errorText;
        return placeholder();
    }
    // The format is recognised from the data. An error page delivered as a successful reply gives
    // a null picture and is caught below.
    const QImage picture = QImage::fromData(done.body);
    if (picture.isNull()) {
        qCWarning(lcPictures).noquote() << "download is no picture:" << address.toString();
        return placeholder();
    }
    return picture;
}

QImage ResManager::loadImagebyName(const QString& folder, const QString& name) const {
    return PictureCache::load(cachePath(folder, name));
}

void ResManager::saveCacheImage(const QString& folder, const QImage& picture, const QString& name) {
    // A name that ends in neither .jpg, .jpeg nor .png is not stored, so its picture is downloaded
    // again on each lookup.
    if (picture.isNull() || isPlaceholder(picture) || PictureCache::formatFor(name).isEmpty())
        return;
    const QString path = cachePath(folder, name);
    // A failed write is only logged: the caller still has its picture, and the next lookup
    // downloads it again.
    if (!PictureCache::save(path, picture))
        qCWarning(lcPictures).noquote() << "could not cache" << folder + name;
}

bool ResManager::cacheFileExists(const QString& folder, const QString& name) const {
    const QString path = cachePath(folder, PictureCache::lookupName(name));
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool ResManager::deleteCacheFile(const QString& folder, const QString& name) const {
    bool removed = false;
    // A downloaded picture is stored under the converted name, while saveImagetoUrl stores under
    // the name as given. For "a/b.jpg" both "a_b.jpg" and "a/b.jpg" are therefore tried.
    for (const QString& spelling : {PictureCache::lookupName(name), name}) {
        const QString path = cachePath(folder, spelling);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            removed = QFile::remove(path) || removed;
    }
    return removed;
}

// The token is read when the request is built, so build a new request for each call instead of
// keeping one across a sign-in.
QNetworkRequest ResManager::authorised(const QUrl& address) {
    QNetworkRequest request(address);
    request.setRawHeader("Authorization", "Bearer " + Consts::user_token.toUtf8());
    return request;
}

void ResManager::saveImagetoUrl(const QImage& picture, const QString& folder, const QString& name,
                                int maxWidth, int maxHeight) {
    if (picture.isNull()) {
        qCWarning(lcPictures).noquote() << "no picture to upload as" << folder + u'/' + name;
        return;
    }
    const QImage copy = picture.copy();
    // The cache gets the picture before it is resized and before the network is used, so it is
    // there even if the upload fails. The folder comes without a slash here, and the cache needs
    // one.
    saveCacheImage(folder + u'/', copy, name);
    const QByteArray jpeg =
        PictureCache::encodeJpeg(Common::ResizeTexture(copy, maxWidth, maxHeight));

    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(formField("name=\"path\"",
                           PictureCache::uploadPath(Consts::CoPath, folder, name).toUtf8()));
    // The bytes are JPEG whatever the name ends in, even for a .png, and the content type set
    // below says so.
    QHttpPart source = formField("name=\"source\"; filename=" + quoted(name), jpeg);
    source.setHeader(QNetworkRequest::ContentTypeHeader, u"image/jpeg"_s);
    form->append(source);

    QNetworkReply* reply = RequestFrame::Get().network().post(
        authorised(PictureCache::uploadAddress(Consts::httpImgurl)), form);
    // The form has to live as long as the reply that sends it. The reply exists only after post(),
    // so the form becomes its child here and is deleted with it.
    form->setParent(reply);
    const FinishedRequest done = RequestFrame::waitBlocking(reply);
    if (done.failed()) {
        qCWarning(lcPictures).noquote() << "upload failed:" << name << done.errorText;
        return;
    }
    MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00148"_s), 1.5);
}

void ResManager::HttpDeleteImage(const QString& folder, const QString& name) {
    // The request, token included, is built before the task starts. Nothing waits for the outcome,
    // so the caller learns of a failed deletion only from the log.
    QCoro::connect(DeletePNG(authorised(PictureCache::deleteAddress(Consts::httpImgurl,
                                                                    Consts::CoPath, folder, name))),
                   this, [] {});
}

// The request is taken by value because the task goes on after its caller has returned; a
// reference would point to an object already gone by then.
QCoro::Task<> ResManager::DeletePNG(QNetworkRequest request) {
    const FinishedRequest done =
        co_await RequestFrame::awaitReply(RequestFrame::Get().network().get(request));
    if (done.failed())
        qCWarning(lcPictures).noquote() << done.errorText;
    else
        qCInfo(lcPictures).noquote() << "Image Deleteed !";
}

FinishedRequest ResManager::GetRequest(const QString& command, const Form& form) {
    return RequestFrame::Get().request(Routine::ResManager, command, form);
}

QList<AdvInfo> ResManager::readAdvertisements(const QString& answer) {
    // Invalid JSON or an answer without "promote" gives an empty array and so an empty list, not
    // an error.
    const QJsonArray rows =
        QJsonDocument::fromJson(answer.toUtf8()).object().value(u"promote"_s).toArray();
    QList<AdvInfo> adverts;
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        AdvInfo advert;
        advert.mId = static_cast<int>(adverts.size());
        advert.ImageName = object.value(u"ImageName"_s).toString();
        // toString() yields text only for a JSON string: "3" is kept, while a bare 3 becomes empty
        // text.
        advert.Number = object.value(u"number"_s).toString();
        advert.VendorId = object.value(u"VendorID"_s).toString();
        adverts.append(advert);
    }
    return adverts;
}

void ResManager::DowloadPromoteData() {
    // Lowered before the request, so a failed or empty answer leaves the flag false; only
    // takeAdvertisements raises it again.
    Consts::isPromoteloadFinished = false;
    takeAdvertisements(GetRequest(u"getalladv"_s, {}), true);
}

void ResManager::LoadPromoteDataInBackground() {
    Consts::isPromoteloadFinished = false;
    // Copied now, to be compared with the token in force when the answer arrives.
    const QString token = Consts::user_token;
    RequestFrame::Get().requestThen(Routine::ResManager, u"getalladv"_s, {}, this,
                                    [this, token](const FinishedRequest& request) {
                                        // An answer for an earlier sign-in is dropped.
                                        if (token == Consts::user_token)
                                            takeAdvertisements(request, false);
                                    });
}

void ResManager::takeAdvertisements(const FinishedRequest& request, bool reportEmpty) {
    if (!MessageDlgs::NoAnyError(request))
        return;
    // On an error or an empty list the advertisements held so far stay in AdvRec.
    const QList<AdvInfo> adverts = readAdvertisements(request.answer);
    if (adverts.isEmpty()) {
        // Only the waiting call reports an empty list; the background load stays silent about it.
        if (reportEmpty)
            MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00014"_s) +
                                                       u" "_s +
                                                       TextImporter::GetLangTextbyId(u"00070"_s),
                                                   2);
        return;
    }
    // The list is stored before the flag is raised and the signal sent, so whoever reacts to
    // either finds the new rows.
    Consts::AdvRec = adverts;
    Consts::isPromoteloadFinished = true;
    emit advertisementsLoaded();
}

QQmlImageProviderBase* ResManager::createImageProvider() {
    // The provider serves the current company's pictures; their addresses say which one.
    Picture::setCompanyOfCachedPictures(&PictureCache::companyFolder);
    // No pointer is kept here. A QML engine takes ownership of the provider once it is added to
    // it.
    return new CachePictureProvider;
}
