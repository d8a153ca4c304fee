/*
 * Holds one working picture, m_picture, which a loaded file, a photo or a finished crop replaces
 * through showPicture; that also passes it to the image provider and gives the screen a new
 * address to fetch. While PnlCrop is shown, the crop buttons and the screen only move m_selection,
 * in picture pixels, and the picture itself changes on OK. Consts::wkMode picks the crop ratio,
 * the output size and what saving does: upload under a new name and record it, or hand the picture
 * over by signal. A save in a known mode ends in onQuitClick, as the quit button does.
 */
#include "ImageEditorUtils.h"

#include "AdvDSMgr.h"
#include "BandDSMgr.h"
#include "LogoDSMgr.h"
#include "ResManager.h"
#include "UIZoomImage.h"
#include "core/Common.h"
#include "core/Log.h"
#include "core/MessageDlgs.h"
#include "core/Platform.h"
#include "core/QtCamera.h"
#include "core/RequestFrame.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickImageProvider>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The picture the screen shows; the provider may be asked from Qt's image thread.
QMutex shownMutex;
// Guarded by shownMutex: showPicture writes it and EditorPictureProvider reads it.
QImage shownPicture;

class EditorPictureProvider : public QQuickImageProvider {
public:
    EditorPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    // The id is ignored, so an older address also gets the picture shown now. `size` reports the
    // size before scaling.
    QImage requestImage(const QString&, QSize* size, const QSize& requested) override {
        QImage picture;
        {
            // The lock covers just the assignment, which shares the pixels instead of copying
            // them; the slow scaling below then never holds up showPicture.
            QMutexLocker lock(&shownMutex);
            picture = shownPicture;
        }
        if (size)
            *size = picture.size();
        // The picture is fitted inside the requested box: 1000x500 asked for at 100x100 comes back
        // as 100x50. A request with a zero side gets it unscaled.
        if (!picture.isNull() && requested.isValid() && requested.width() > 0 &&
            requested.height() > 0)
            picture = picture.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }
};

// The smallest selection side the cropper keeps, in pixels.
constexpr double SmallestSide = 16;

} // namespace

// Gives a copy of the mode's row, or nothing for a mode outside the table. The widest ratios,
// 430/160 = 2.6875 and 1080/384 = 2.8125, lie just under MaxRatio (2.813), so the clamp in
// openCropper leaves them alone; a wider shape would need MaxRatio raised as well.
std::optional<ImageEditorUtils::ModeRow> ImageEditorUtils::modeRow(WorkStatus mode) {
    static const QList<ModeRow> rows = {
        {WorkStatus::Wk_SelectLogo,
         1.0,
         {},
         u"getlastlogono"_s,
         u"-00000"_s,
         u"logo"_s,
         {300, 300}},
        {WorkStatus::Wk_SelectBand,
         430.0 / 160.0,
         {},
         u"getlastbandno"_s,
         u"-000000"_s,
         u"band"_s,
         {430, 160}},
        {WorkStatus::Wk_EditStockInfo, 1.0, {}, {}, {}, {}, {}},
        {WorkStatus::Wk_AddStockInfo, 1.0, {}, {}, {}, {}, {}},
        {WorkStatus::Wk_AddAdvImage,
         1080.0 / 384.0,
         {1080, 384},
         u"getlastadvno"_s,
         u"-00000"_s,
         u"promote"_s,
         {1080, 384}},
    };
    for (const ModeRow& row : rows)
        if (row.mode == mode)
            return row;
    return std::nullopt;
}

ImageEditorUtils::ImageEditorUtils() {
    PnlHide->hide();
    PnlCrop->hide();
    PnlCamera->hide();
    croppedImageSize->setShown(false);
    ShowImage->setShown(false);
    auto& labels = changetext::Get();
    labels.registerLabel(m_TxtTitle, u"00720"_s);
    labels.registerButton(BtnLoadImage, u"00721"_s);
    labels.registerButton(BtnCamera, u"00722"_s);
    labels.registerButton(BtnCropSquare, u"00723"_s);
    labels.registerButton(BtnCropCircle, u"00724"_s);
    labels.registerButton(BtnSaveImage, u"00492"_s);
    labels.registerButton(BtnZoomIn, u"00725"_s);
    labels.registerButton(BtnZoomOut, u"00726"_s);
    labels.registerButton(BtnQuit, u"00402"_s);
    labels.registerButton(BtnCropOK, u"00401"_s);
    labels.registerButton(BtnCropCancel, u"00403"_s);
    labels.registerButton(BtnCropLarger, u"00727"_s);
    labels.registerButton(BtnCropSmaller, u"00728"_s);
    labels.registerButton(BtnShutter, u"00729"_s);
    labels.registerButton(BtnCameraCancel, u"00403"_s);

    BtnLoadImage->addAction([this] { onLoadImage(); });
    BtnCamera->addAction([this] { onCameraClick(); });
    BtnCropSquare->addAction([this] { onCropSquareClick(); });
    BtnCropCircle->addAction([this] { onCropCircleClick(); });
    BtnZoomIn->addAction([this] { onZoomInClick(); });
    BtnZoomOut->addAction([this] { onZoomOutClick(); });
    BtnSaveImage->addAction([this] { onSaveImageClick(); });
    BtnQuit->addAction([this] { onQuitClick(); });
    BtnCropOK->addAction([this] { onCropOKClick(); });
    BtnCropCancel->addAction([this] { onCropCancelClick(); });
    BtnCropLarger->addAction([this] { scaleCrop(1.1); });
    // The inverse of one press of BtnCropLarger, so the two cancel out unless fitSelection limited
    // one of them.
    BtnCropSmaller->addAction([this] { scaleCrop(1 / 1.1); });
    BtnShutter->addAction([this] { onShutterClick(); });
    BtnCameraCancel->addAction([this] { PnlCamera->hide(); });
}

QQmlImageProviderBase* ImageEditorUtils::createImageProvider() {
    return new EditorPictureProvider;
}

void ImageEditorUtils::showSize() {
    croppedImageSize->setText(TextImporter::GetLangTextbyId(u"00732"_s) +
                              QString::number(m_picture.width()) + u", "_s +
                              QString::number(m_picture.height()));
    croppedImageSize->setShown(true);
}

// The one place that sets m_picture, so that the provider's copy, the address, the zoom and the
// size label follow each change. A null picture empties the address and hides ShowImage.
void ImageEditorUtils::showPicture(const QImage& picture) {
    m_picture = picture;
    {
        // Stored before the address changes below, because the new address is what makes the
        // screen ask the provider again.
        QMutexLocker lock(&shownMutex);
        shownPicture = picture;
    }
    // A new address each time, so that the screen does not keep the last one.
    ShowImage->setSource(picture.isNull() ? QString()
                                          : u"image://editor/"_s + QString::number(++m_serial));
    ShowImage->setShown(!picture.isNull());
    UIZoomImage::Get().reset();
    if (!picture.isNull())
        showSize();
    emit pictureChanged();
}

void ImageEditorUtils::open() {
    SolkMain::Get().onbtnImageEditorClick();
}

// A null picture just opens the panel and leaves the current picture in place.
void ImageEditorUtils::openWithPicture(const QImage& picture) {
    open();
    if (!picture.isNull())
        showPicture(picture);
}

const QStringList ImageEditorUtils::PictureExtensions = {u"jpg"_s, u"png"_s};
const QStringList ImageEditorUtils::ExcludedExtensions = {u"lnk"_s, u"tmp"_s, u"zip"_s, u"rar"_s,
                                                          u"exe"_s};

// Only the part after the last dot counts, in either case: "a.JPG" passes, "a.jpg.zip" and
// "a.jpeg" do not.
bool ImageEditorUtils::isPictureFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return PictureExtensions.contains(suffix) && !ExcludedExtensions.contains(suffix);
}

void ImageEditorUtils::onLoadImage() {
    // One filter of the picture files, ".jpg" first so that it is the default; the dialog's
    // globs are case-sensitive, so each extension comes in both cases.
    QStringList globs;
    // Gives "*.jpg *.JPG *.png *.PNG", which goes in brackets after the description, the form Qt's
    // name filters take.
    for (const QString& extension : PictureExtensions)
        globs << u"*."_s + extension << u"*."_s + extension.toUpper();
    m_fileNameFilters = {TextImporter::GetLangTextbyId(u"00739"_s) + u" ("_s + globs.join(u' ') +
                         u")"_s};
    if (m_fileDialogOpen)
        return;
    m_fileDialogTitle = TextImporter::GetLangTextbyId(u"00730"_s);
    m_fileDialogAcceptLabel = TextImporter::GetLangTextbyId(u"00457"_s);
    // Stays up until onFileDialogClosed hides it, whether a file was chosen or not.
    PnlHide->show();
    m_fileDialogOpen = true;
    emit fileDialogChanged();
}

void ImageEditorUtils::onFileChosen(const QUrl& file) {
    if (!m_fileDialogOpen)
        return;
    // Clears m_fileDialogOpen first, so a repeated choice is dropped by the check above and
    // PnlHide is already gone when a message has to be shown.
    onFileDialogClosed();
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    if (path.isEmpty())
        return;
    // Remembered before the file is checked, so the next dialog starts here even if this file is
    // refused.
    m_fileFolder = QFileInfo(path).absolutePath();
    emit fileDialogChanged();
    if (!isPictureFile(path)) {
        qCWarning(lcPictures).noquote() << "not a picture file:" << path;
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00733"_s), 2);
        return;
    }
    loadFile(path);
}

void ImageEditorUtils::onFileDialogClosed() {
    PnlHide->hide();
    // The screen's own close may follow onFileChosen, which has already come through here; the
    // exchange lets the change be signalled once per dialog.
    if (!std::exchange(m_fileDialogOpen, false))
        return;
    emit fileDialogChanged();
}

// Tries the remembered folder, then the system's pictures folder, then the home folder. The check
// is made at each read, so a folder deleted in the meantime is passed over.
QUrl ImageEditorUtils::fileDialogFolder() const {
    QString folder = m_fileFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

void ImageEditorUtils::setFileDialogFolder(const QString& folder) {
    m_fileFolder = folder;
    emit fileDialogChanged();
}

// Takes a plain path or a "file:" address; "/a/b.jpg" has no scheme, so it is not seen as a local
// URL and is used as it stands. On failure the user is told, the current picture stays and the
// result is false.
bool ImageEditorUtils::loadFile(const QString& path) {
    const QUrl url(path);
    const QString file = url.isLocalFile() ? url.toLocalFile() : path;
    QImageReader reader(file);
    // Applies the orientation stored in the file, without which a photo could appear on its side.
    // The size shown and the crop selection then refer to the upright picture.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qCWarning(lcPictures).noquote()
            << "cannot load picture" << file << ":" << reader.errorString();
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00733"_s), 2);
        return false;
    }
    showPicture(picture);
    return true;
}

void ImageEditorUtils::onCameraClick() {
    Camera& camera = Platform::Get().camera();
    if (!camera.available()) {
        MessageDlgs::instance().showMessageDlg(TextImporter::GetLangTextbyId(u"00734"_s), 2);
        return;
    }
    // A real camera shows its viewfinder first; the stand-in takes its photo at once.
    if (dynamic_cast<QtCamera*>(&camera)) {
        open();
        PnlCamera->show();
        return;
    }
    onShutterClick();
}

bool ImageEditorUtils::hasViewfinder() const {
    return dynamic_cast<QtCamera*>(&Platform::Get().camera()) != nullptr;
}

// Does nothing when the platform's camera is not a QtCamera.
void ImageEditorUtils::attachViewfinder(QObject* videoOutput) {
    if (auto* camera = dynamic_cast<QtCamera*>(&Platform::Get().camera()))
        camera->setViewfinder(videoOutput);
}

void ImageEditorUtils::onShutterClick() {
    Camera& camera = Platform::Get().camera();
    if (!camera.available())
        return;
    camera.capture(PhotoSide, [this](const QImage& photo) {
        // The camera panel closes with or without a photo; without one the current picture stays.
        PnlCamera->hide();
        if (photo.isNull()) {
            qCInfo(lcPictures) << "no photo taken";
            return;
        }
        openWithPicture(photo);
    });
}

// Takes the full width and falls back to the full height when that is too tall. At ratio 2 a
// 1000x800 picture gives 1000x500 at (0, 150); at ratio 1 a 1000x400 picture gives 400x400 at
// (300, 0). An empty size or a ratio of zero or less gives an empty rectangle.
QRectF ImageEditorUtils::initialSelection(const QSize& size, double ratio) {
    if (size.isEmpty() || ratio <= 0)
        return {};
    double width = size.width();
    double height = width / ratio;
    if (height > size.height()) {
        height = size.height();
        width = height * ratio;
    }
    return {(size.width() - width) / 2, (size.height() - height) / 2, width, height};
}

// Only the width and centre of `wanted` count; the height follows from the ratio. In a 1000x800
// picture at ratio 2, a wanted 200x300 at (900, 700) becomes 200x100 around (1000, 850), which is
// then pushed back inside to (800, 700).
QRectF ImageEditorUtils::fitSelection(const QRectF& wanted, double ratio, const QSize& size) {
    if (size.isEmpty() || ratio <= 0)
        return {};
    const QRectF largest = initialSelection(size, ratio);
    // The limit is on the height, the shorter side for ratios of 1 and above. In a tiny picture it
    // drops to what fits, since std::clamp needs its lower bound not above its upper: 100x10 at
    // ratio 1 allows exactly 10, not 16.
    const double smallest = std::min(SmallestSide, largest.height());
    double width = std::clamp(wanted.width(), smallest * ratio, largest.width());
    double height = width / ratio;
    const QPointF centre = wanted.center();
    double left = std::clamp(centre.x() - width / 2, 0.0, size.width() - width);
    double top = std::clamp(centre.y() - height / 2, 0.0, size.height() - height);
    return {left, top, width, height};
}

QImage ImageEditorUtils::cropPicture(const QImage& picture, const QRectF& selection, bool oval,
                                     const QSize& output) {
    // The four values are rounded separately, so the area can stick out by a pixel: x 50.5 and
    // width 49.5 in a 100 wide picture become 51 and 50, ending at 101. The intersection trims
    // that.
    const QRect area = QRect(qRound(selection.x()), qRound(selection.y()),
                             qRound(selection.width()), qRound(selection.height()))
                           .intersected(picture.rect());
    if (picture.isNull() || area.isEmpty())
        return {};
    QImage cropped = picture.copy(area);
    // For a selection in the row's own ratio only rounding is left to even out; ignoring the
    // aspect gives exactly `output`, where keeping it could leave a side a pixel short.
    if (!output.isEmpty() && cropped.size() != output)
        cropped = cropped.scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!oval)
        return cropped;
    // The crop may come from a format without transparency, so the oval is drawn onto a new image
    // that has an alpha channel. Its pixels start out undefined, hence the fill before painting.
    QImage shaped(cropped.size(), QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addEllipse(QRectF(shaped.rect()));
    painter.setClipPath(path);
    painter.drawImage(0, 0, cropped);
    painter.end();
    return shaped;
}

// Fixes the ratio, the shape and the output size until the next opening, and starts from the
// largest centred selection. The output size is read from the work mode here, not when OK is
// pressed; a mode without a row keeps the selection's own size.
void ImageEditorUtils::openCropper(double ratio, bool oval) {
    const auto row = modeRow(Consts::wkMode);
    m_cropAspect = std::clamp(ratio, MinRatio, MaxRatio);
    m_oval = oval;
    m_cropOutput = row ? row->output : QSize();
    m_selection = initialSelection(m_picture.size(), m_cropAspect);
    PnlCrop->show();
    emit cropChanged();
}

void ImageEditorUtils::onCropSquareClick() {
    if (m_picture.isNull())
        return;
    // The shape is the mode's, not necessarily a square: Wk_SelectBand crops at 2.6875. A mode
    // without a row uses what cropratio already holds, 1.0 at the start.
    if (const auto row = modeRow(Consts::wkMode))
        cropratio = row->ratio;
    openCropper(cropratio, false);
}

void ImageEditorUtils::onCropCircleClick() {
    if (m_picture.isNull())
        return;
    openCropper(1.0, true);
}

void ImageEditorUtils::moveCrop(double dx, double dy) {
    if (!PnlCrop->shown())
        return;
    // setCropSelection brings the result back inside, so a drag past the edge stops there.
    setCropSelection(m_selection.translated(dx, dy));
}

void ImageEditorUtils::scaleCrop(double factor) {
    if (!PnlCrop->shown() || factor <= 0)
        return;
    const QPointF centre = m_selection.center();
    QRectF scaled(0, 0, m_selection.width() * factor, m_selection.height() * factor);
    // Put back on the old centre, so the frame grows or shrinks evenly on all sides until an edge
    // of the picture shifts it.
    scaled.moveCenter(centre);
    setCropSelection(scaled);
}

void ImageEditorUtils::setCropSelection(const QRectF& wanted) {
    const QRectF fitted = fitSelection(wanted, m_cropAspect, m_picture.size());
    // Pushing against an edge or a size limit changes nothing, and the screen is then not told to
    // redraw.
    if (fitted == m_selection)
        return;
    m_selection = fitted;
    emit cropChanged();
}

void ImageEditorUtils::onCropOKClick() {
    if (!PnlCrop->shown())
        return;
    // Hidden before the work, so a second OK is dropped by the check above.
    PnlCrop->hide();
    const QImage cropped = cropPicture(m_picture, m_selection, m_oval, m_cropOutput);
    if (cropped.isNull()) {
        croppedImageSize->setShown(false);
        return;
    }
    // The crop replaces m_picture, so the next crop cuts from this result; the uncropped picture
    // has to be loaded or taken again.
    showPicture(cropped);
}

// m_picture was never touched while cropping, and openCropper sets a new selection next time, so
// nothing has to be restored.
void ImageEditorUtils::onCropCancelClick() {
    PnlCrop->hide();
    croppedImageSize->setShown(false);
}

// Zooming in is the negative step, zooming out the positive one.
void ImageEditorUtils::onZoomInClick() {
    UIZoomImage::Get().zoom(-1);
}

void ImageEditorUtils::onZoomOutClick() {
    UIZoomImage::Get().zoom(1);
}

// Turns the last name used into the next. With vendor "AB" and base "-00000", an empty answer
// makes "AB-00000" the name that IncStrbyone counts on from, so the base itself is a starting
// point and not a name to save under.
QString ImageEditorUtils::nextPictureName(const QString& answer, const QString& vendor,
                                          const QString& base) {
    QString name = answer;
    // Quotes go before the trimming, so that spaces inside them are trimmed too.
    name.remove(u'"');
    name = name.trimmed();
    if (name.isEmpty())
        name = vendor + base;
    // Removed before counting, so that the name ends in its number: "AB-00012.png" is counted as
    // "AB-00012". The new name ends in ".JPG" whatever the old one had.
    for (const QString& extension : {u".PNG"_s, u".png"_s, u".JPG"_s, u".jpg"_s})
        name.remove(extension);
    return Common::IncStrbyone(name, 30, true) + u".JPG"_s;
}

// The naming answer is not checked: a failed one starts again from the default number.
QString ImageEditorUtils::newPictureName(const ModeRow& row) {
    // The answer is used right below, so the save waits here until the name is known.
    const FinishedRequest done = RequestFrame::Get().postBlocking(
        row.command, {{u"vendor"_s, Consts::CurrentVendor}, {u"api_token"_s, Consts::user_token}});
    return nextPictureName(done.failed() ? QString() : done.answer, Consts::CurrentVendor,
                           row.base);
}

// Saves the picture as it is shown, cropped or not. Where a name is needed it is fetched first,
// because the upload and the database record must both carry the same spriteName.
void ImageEditorUtils::onSaveImageClick() {
    if (m_picture.isNull())
        return;
    switch (Consts::wkMode) {
    case WorkStatus::Wk_SelectBand: {
        // Dereferenced without a check: a mode handled this way must have a row in modeRow, with
        // its command, folder and box filled in.
        const ModeRow row = *modeRow(Consts::wkMode);
        spriteName = newPictureName(row);
        ResManager::Get().saveImagetoUrl(m_picture, row.folder, spriteName, row.box.width(),
                                         row.box.height());
        BandDSMgr::Get().SaveBandDB(spriteName);
        onQuitClick();
        break;
    }
    case WorkStatus::Wk_SelectLogo: {
        const ModeRow row = *modeRow(Consts::wkMode);
        spriteName = newPictureName(row);
        ResManager::Get().saveImagetoUrl(m_picture, row.folder, spriteName, row.box.width(),
                                         row.box.height());
        LogoDSMgr::Get().SaveLogoDB(spriteName);
        onQuitClick();
        break;
    }
    case WorkStatus::Wk_EditStockInfo:
    case WorkStatus::Wk_AddStockInfo:
        // No name and no upload here; whoever is connected gets the picture. It is sent before the
        // panel closes.
        emit stockPictureEdited(m_picture);
        onQuitClick();
        break;
    case WorkStatus::Wk_AddAdvImage: {
        const ModeRow row = *modeRow(Consts::wkMode);
        spriteName = newPictureName(row);
        // Set before AdvSaveDB runs, so the shared name and the one passed to it agree.
        Consts::CurrentAdvName = spriteName;
        ResManager::Get().saveImagetoUrl(m_picture, row.folder, spriteName, row.box.width(),
                                         row.box.height());
        AdvDSMgr::Get().AdvSaveDB(spriteName);
        onQuitClick();
        ResManager::Get().DowloadPromoteData();
        break;
    }
    default:
        // Other modes save nothing.
        break;
    }
}

// Also the last step of a save, so it must work with the crop and camera panels already hidden. In
// the band and logo modes the manager's Init runs even if nothing was saved. m_picture is kept.
void ImageEditorUtils::onQuitClick() {
    PnlCrop->hide();
    PnlCamera->hide();
    if (Consts::wkMode == WorkStatus::Wk_SelectBand)
        BandDSMgr::Get().Init();
    if (Consts::wkMode == WorkStatus::Wk_SelectLogo)
        LogoDSMgr::Get().Init();
    SolkMain::Get().PanelImageEditor->hide();
}
