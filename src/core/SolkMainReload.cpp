/*
 * Reloads one kind of picture in bulk and seeds the first advertisement and logo of a new vendor.
 * A reload starts from a confirmed button or another device's notice, and both lead to the
 * ReloadImages coroutine. That asks the server for a count, downloads the zip packages, unpacks
 * them into a staging folder and commits it as the last step, so a failure on the way drops only
 * the staging folder. Overlapping reloads share one counter, one saved screen timeout and one
 * progress value. The member getshowtext must run before a reload starts, because the coroutine
 * copies its caption at once.
 */
#include "SolkMain.h"

#include "Consts.h"
#include "LanguageTexts.h"
#include "Log.h"
#include "MessageDlgs.h"
#include "Platform.h"
#include "Scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QSvgRenderer>
#include <coroutine>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int PicturesPerPackage = 2000;
constexpr double StepPause = 0.3;
// No package is larger: a server that sends more fills no disk with it.
constexpr qint64 MaxPackageBytes = qint64(1024) * 1024 * 1024;

// Resumes on the event loop, never inside the scheduler's own step.
void resumeLater(std::coroutine_handle<> handle) {
    // The queued call returns at once even on the same thread, so the scheduler finishes its step
    // before the coroutine goes on.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

// Waits `seconds` of scheduler time.
struct Pause {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        Scheduler::instance().after(seconds, [handle] { resumeLater(handle); });
    }
    void await_resume() const noexcept {}
};

// Lets one frame pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        // The callback has to cancel its own handle, which exists only once onFrame has returned;
        // the shared slot lets it find the handle later.
        auto frame = std::make_shared<Scheduler::Handle>();
        *frame = Scheduler::instance().onFrame([handle, frame](double) {
            // Together with the cancel below, this keeps the coroutine from being resumed a second
            // time by a later frame.
            if (!frame->active())
                return;
            frame->cancel();
            resumeLater(handle);
        });
    }
    void await_resume() const noexcept {}
};

QString text(const char* id) {
    return LanguageTexts::byId(QString::fromLatin1(id));
}

} // namespace

// Counts of 1 to 1999 need their own case, since the division would make them 0. For example, 1500
// gives 1 and 4000 gives 2, while zero or a negative count gives no packages.
int SolkMain::packageCount(qint64 count) {
    if (count <= 0)
        return 0;
    if (count < PicturesPerPackage)
        return 1;
    return static_cast<int>(count / PicturesPerPackage);
}

// The index starts at 0, so vendor V1 and kind stock give V1-stock0.zip first. The same name
// serves for the download address and the local file.
QString SolkMain::packageName(const QString& vendor, const QString& kind, int index) {
    return vendor + u'-' + kind + QString::number(index) + u".zip"_s;
}

// Keeps the kind for toYesReloadFunction to read once the user has answered. A logo, like an
// unknown kind, gets an empty prefix, so its messages begin with the general text.
void SolkMain::getshowtext(const QString& kind) {
    ReloadType = kind;
    const char* id = kind == u"stock"_s     ? "00198"
                     : kind == u"promote"_s ? "00199"
                     : kind == u"band"_s    ? "00200"
                                            : nullptr;
    ShowTextNo = id ? u"("_s + text(id) + u")"_s : QString();
}

void SolkMain::ReloadConfirm(const QString& kind) {
    getshowtext(kind);
    MessageDlgs::instance().showMessageDlgYesNo(
        ShowTextNo + text("00111"), [this] { toYesReloadFunction(); }, [this] { toNoFunction(); });
}

void SolkMain::toYesReloadFunction() {
    const QString kind = ReloadType;
    // The coroutine runs only to its first pause before this returns, so the dialog below is up
    // before the reload changes its text.
    ReloadStart(kind);
    MessageDlgs::instance().ShowDlg(ShowTextNo + text("00110") + text("00203") +
                                    u"\n ==== START ===="_s);
    // The other salesmen are told of each kind except the logo.
    if (kind != u"logo"_s)
        HTTPSendNotice(kind);
}

void SolkMain::toNoFunction() {
    MessageDlgs::instance().HideMessageDlg();
}

void SolkMain::ReloadStart(const QString& kind) {
    // The returned task is dropped on purpose of nothing waiting for it: the coroutine carries on
    // from the event loop and reports its end through reloadEnded.
    ReloadImages(kind);
}

// Sends no notice of its own, so devices do not set each other reloading in turn. Kinds other than
// stock are reloaded in full; for stock, the number is ALL, a single name or a range of names, and
// only the last two drop cached pictures.
void SolkMain::ReloadStartbyNotices(const QString& kind, const QString& number) {
    if (kind != u"stock"_s && kind != u"promote"_s && kind != u"band"_s && kind != u"logo"_s) {
        qCWarning(lcPictures).noquote() << "reload notice of an unknown kind:" << kind.left(40);
        return;
    }
    if (kind != u"stock"_s) {
        getshowtext(kind);
        ReloadStart(kind);
        MessageDlgs::instance().ShowDlg(ShowTextNo + text("00110") + text("00203") +
                                        u"\n ==== Starting ===="_s);
        return;
    }
    if (number == u"ALL"_s) {
        MessageDlgs::instance().showMessageDlgOK(text("00204"));
        return;
    }
    if (!m_bulkPictures)
        return;
    // A range joins two names with three dots: in 00010.JPG...00020.JPG the dots are at 9, so the
    // first name is the left 9 characters and the last starts at 12.
    const qsizetype dots = number.indexOf(u"..."_s);
    if (dots < 0) {
        m_bulkPictures->deleteCached(kind, number);
        return;
    }
    const QString first = number.left(dots);
    const QString last = number.mid(dots + 3);
    const QString root = m_bulkPictures->dataFolder();
    if (root.isEmpty() || !QDir(root).exists())
        return;
    const QStringList names =
        QDir(root + u'/' + kind).entryList({u"*.JPG"_s}, QDir::Files | QDir::NoSymLinks);
    for (const QString& name : names) {
        // Both ends belong to the range. The comparison is by character, not by number, so 10.JPG
        // sorts before 2.JPG.
        if (QString::compare(name, first) >= 0 && QString::compare(name, last) <= 0)
            m_bulkPictures->deleteCached(kind, name);
    }
}

// Equal values are dropped here, so the signal goes out only on a real change.
void SolkMain::setReloadProgress(double progress) {
    if (progress == m_reloadProgress)
        return;
    m_reloadProgress = progress;
    emit reloadProgressChanged();
}

// Must run once for each reload that raised the counter. Only the last one to end restores the
// screen timeout and clears the progress, but each shows its own message.
void SolkMain::reloadEnded(const QString& message) {
    if (--m_reloadsRunning == 0) {
        Platform::Get().screenSleep().setTimeout(ScreenSaverTimer);
        setReloadProgress(-1);
        emit reloadingChanged();
    }
    MessageDlgs::instance().showMessageDlg(message, 3);
}

QCoro::Task<bool> SolkMain::DownloadFileHandler(QString address, QString path, QString name,
                                                QString& error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a broken
    // download leaves an earlier package of that name untouched. The handlers below share
    // ownership of it.
    auto file = std::make_shared<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        error = u"cannot write "_s + path;
        co_return false;
    }
    QNetworkRequest request{QUrl(address)};
    QNetworkReply* reply = RequestFrame::Get().network().get(request);
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, tooLarge] {
        const QByteArray bytes = reply->readAll();
        // Checked before writing, so the chunk that would pass the limit never reaches the file.
        if (file->pos() + bytes.size() > MaxPackageBytes) {
            *tooLarge = true;
            reply->abort();
            return;
        }
        file->write(bytes);
    });
    QPointer<SolkMain> self = this;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [self, name](qint64 received, qint64 total) {
                         // Without a known total there is nothing to divide by, and the last
                         // progress stays. With 512 of 2048 bytes the label shows 25% and the
                         // progress becomes 0.25.
                         if (!self || total <= 0)
                             return;
                         const int percent = static_cast<int>(received * 100 / total);
                         self->m_MsgText->setText(name + u"\n Downloading... "_s +
                                                  QString::number(percent) + u"%"_s);
                         self->setReloadProgress(double(received) / double(total));
                     });
    const FinishedRequest done = co_await RequestFrame::awaitReply(reply);
    if (done.failed() || *tooLarge) {
        file->cancelWriting();
        // The size limit is tested first because the abort it causes also ends the reply with an
        // error text of its own.
        error = *tooLarge                  ? u"package too large"_s
                : done.errorText.isEmpty() ? u"download failed"_s
                                           : done.errorText;
        co_return false;
    }
    // The readyRead handler has already taken what it read, so the body holds only bytes left over
    // at the end.
    if (!done.body.isEmpty())
        file->write(done.body);
    if (!file->commit()) {
        error = u"cannot write "_s + path;
        co_return false;
    }
    co_return true;
}

QCoro::Task<> SolkMain::ReloadImages(QString kind) {
    QPointer<SolkMain> self = this;
    ScreenSleep& sleep = Platform::Get().screenSleep();
    // Only the first of overlapping reloads saves the timeout; a second would save Never and leave
    // the screen awake for good.
    if (m_reloadsRunning++ == 0) {
        ScreenSaverTimer = sleep.timeout();
        sleep.setTimeout(ScreenSleep::Never);
        emit reloadingChanged();
    }
    setReloadProgress(-1);
    // Copied because another reload may change ShowTextNo during the pauses.
    const QString caption = ShowTextNo;
    const QString vendor = Consts::CurrentVendor;

    co_await Pause{StepPause};
    // The screen may be destroyed while the coroutine is suspended, so each wait is followed by
    // this test before a member is touched.
    if (!self)
        co_return;
    // The old pictures stay in place until the new ones are all unpacked.
    const QString staging = m_bulkPictures ? m_bulkPictures->beginStaging(kind) : QString();
    // A name here also means that m_bulkPictures was set, which the steps below rely on.
    if (staging.isEmpty()) {
        qCWarning(lcPictures).noquote() << "no staging folder for" << kind;
        reloadEnded(text("00761"));
        co_return;
    }
    MessageDlgs::instance().ChangeMessageText(caption + text("00110") + text("00203") +
                                              u"\n ==== Downloading Zip Files ===="_s);
    const QString countAddress = Consts::httpImgurl + u"getnoofzipfiles.php?zippath="_s +
                                 Consts::CoPath + u"Images/&type="_s + kind + u"&vendor="_s +
                                 vendor;
    co_await Pause{StepPause};
    if (!self)
        co_return;
    const FinishedRequest counted = RequestFrame::Get().getBlocking(QUrl(countAddress));
    if (!self)
        co_return;
    bool isNumber = false;
    const qint64 count = counted.answer.trimmed().toLongLong(&isNumber);
    // An answer that is not a number, such as an error page, is treated like a failed request
    // rather than as a count of 0.
    if (counted.failed() || !isNumber) {
        qCWarning(lcPictures).noquote()
            << "package count failed:" << kind
            << (counted.failed() ? counted.errorText : u"answer "_s + counted.answer.left(80));
        m_bulkPictures->dropStaging(staging);
        reloadEnded(text("00761"));
        co_return;
    }
    const int packages = packageCount(count);

    co_await Pause{StepPause};
    if (!self)
        co_return;
    const QString root = m_bulkPictures->dataFolder();
    bool failed = false;
    for (int i = 0; i < packages; ++i) {
        const QString name = packageName(vendor, kind, i);
        setReloadProgress(0);
        QString error;
        const bool loaded =
            co_await DownloadFileHandler(Consts::httpImgurl + Consts::CoPath + u"Images/"_s + name,
                                         root + u'/' + name, name, error);
        if (!self)
            co_return;
        // A failure does not end the loop; the remaining packages are still fetched, and the
        // reload is given up after it.
        if (!loaded) {
            failed = true;
            m_MsgText->setText(name + u"\n Download  Error..... \n"_s + error);
            qCWarning(lcPictures).noquote() << "package download failed:" << name << error;
        }
    }
    if (failed) {
        m_bulkPictures->dropStaging(staging);
        reloadEnded(u"==== Download Error ===="_s);
        co_return;
    }

    qCInfo(lcPictures).noquote() << "no of  zip :" << packages;
    for (int i = 0; i < packages; ++i) {
        const QString name = packageName(vendor, kind, i);
        m_MsgText->setText(u"Unzip... "_s + name);
        UnzipDone[0] = 0;
        UnzipTotal[0] = 0;
        setReloadProgress(0);
        // Unpacking runs without suspending, so this frame is the chance for the new caption and
        // the zeroed progress to be drawn.
        co_await NextFrame{};
        if (!self)
            co_return;
        QString error;
        const bool unpacked =
            m_bulkPictures->unpack(root + u'/' + name, staging, error, [this](int done, int total) {
                UnzipDone[0] = done;
                UnzipTotal[0] = total;
                // 50 of 200 entries give 0.25; a package with no entries counts as complete
                // instead of dividing by zero.
                setReloadProgress(total > 0 ? double(done) / total : 1);
            });
        if (!unpacked) {
            qCWarning(lcPictures).noquote() << "package refused:" << name << error;
            m_MsgText->setText(name + u"\n"_s + error);
            m_bulkPictures->dropStaging(staging);
            reloadEnded(text("00760"));
            co_return;
        }
    }
    if (!m_bulkPictures->commitStaging(kind, staging)) {
        qCWarning(lcPictures).noquote() << "could not put the new pictures in place:" << kind;
        m_bulkPictures->dropStaging(staging);
        reloadEnded(text("00760"));
        co_return;
    }
    reloadEnded(u"==== Finished ===="_s);
}

// Tries png, then jpg, and falls back to an svg drawn at its default size.
QImage SolkMain::packagedPicture(const QString& name) {
    for (const QString& extension : {u".png"_s, u".jpg"_s}) {
        const QImage picture(u":/"_s + name + extension);
        if (!picture.isNull())
            return picture;
    }
    QSvgRenderer drawing(u":/"_s + name + u".svg"_s);
    if (!drawing.isValid())
        return {};
    QImage picture(drawing.defaultSize(), QImage::Format_RGB32);
    // The format has no transparency and a new image starts uninitialised, so the clear parts of
    // the drawing need a background.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    drawing.render(&painter);
    return picture;
}

// Needs Consts::CurrentVendor to be set, as it begins the advertisement's name. Each picture is
// uploaded before its record is made; the logo's file name is the same for every vendor.
void SolkMain::InitAllImages() {
    const QString advert = Consts::CurrentVendor + u"-00001.JPG"_s;
    emit seedPictureUpload(packagedPicture(u"Images/Tavimo1080x384"_s), u"promote"_s, advert, 1080,
                           384);
    SaveRegistImageToDB(u"requpdateadv"_s, advert);
    const QString logo = u"LOGO0108.JPG"_s;
    emit seedPictureUpload(packagedPicture(u"Images/LOGO0108"_s), u"logo"_s, logo, 300, 300);
    SaveRegistImageToDB(u"requpdatelogo"_s, logo);
}

// Returns no result, so InitAllImages goes on to the logo whatever became of the advertisement's
// record.
void SolkMain::SaveRegistImageToDB(const QString& Types, const QString& ImgName) {
    // Nobody is signed in yet: the registration token stands in for the salesman's.
    const FinishedRequest request =
        RequestFrame::Get().postBlocking(Types, {{u"filename"_s, ImgName},
                                                 {u"custid"_s, Consts::CurrentCustomerid},
                                                 {u"vendor"_s, Consts::CurrentVendor},
                                                 {u"regtoken"_s, Consts::user_token}});
    if (MessageDlgs::NoAnyError(request))
        qCInfo(lcPictures).noquote() << Types << request.answer;
}
