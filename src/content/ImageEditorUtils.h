#pragma once

#include "core/Consts.h"
#include "core/Registry.h"
#include "ui/Controls.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <optional>

class QQmlImageProviderBase;

// The picture editor: a photo or an image file is cropped to the shape the calling editor's
// work mode needs, zoomed to inspect it, and saved as that mode says.
class ImageEditorUtils : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(ImageEditorUtils)
    SOLK_CONTROL(Button, BtnLoadImage)
    SOLK_CONTROL(Button, BtnCamera)
    SOLK_CONTROL(Button, BtnCropSquare)
    SOLK_CONTROL(Button, BtnCropCircle)
    SOLK_CONTROL(Button, BtnSaveImage)
    SOLK_CONTROL(Button, BtnZoomIn)
    SOLK_CONTROL(Button, BtnZoomOut)
    SOLK_CONTROL(Button, BtnQuit)
    SOLK_CONTROL(Picture, ShowImage)
    SOLK_CONTROL(Panel, PnlHide)
    SOLK_CONTROL(Label, croppedImageSize)
    SOLK_CONTROL(Label, m_TxtTitle)
    // The cropper over the picture: its frame, and the buttons that take or drop the crop.
    SOLK_CONTROL(Panel, PnlCrop)
    SOLK_CONTROL(Button, BtnCropOK)
    SOLK_CONTROL(Button, BtnCropCancel)
    SOLK_CONTROL(Button, BtnCropLarger)
    SOLK_CONTROL(Button, BtnCropSmaller)
    // The camera's view with its shutter, where the device has a camera with a viewfinder.
    SOLK_CONTROL(Panel, PnlCamera)
    SOLK_CONTROL(Button, BtnShutter)
    SOLK_CONTROL(Button, BtnCameraCancel)
    Q_PROPERTY(QRectF cropSelection READ cropSelection NOTIFY cropChanged)
    Q_PROPERTY(bool cropOval READ cropOval NOTIFY cropChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY pictureChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    Q_PROPERTY(bool hasViewfinder READ hasViewfinder CONSTANT)
    // The file dialog the screen shows while `fileDialogOpen`, set up by `onLoadImage`.
    Q_PROPERTY(bool fileDialogOpen READ fileDialogOpen NOTIFY fileDialogChanged)
    Q_PROPERTY(QString fileDialogTitle READ fileDialogTitle NOTIFY fileDialogChanged)
    Q_PROPERTY(QString fileDialogAcceptLabel READ fileDialogAcceptLabel NOTIFY fileDialogChanged)
    Q_PROPERTY(QStringList fileNameFilters READ fileNameFilters NOTIFY fileDialogChanged)
    Q_PROPERTY(QUrl fileDialogFolder READ fileDialogFolder NOTIFY fileDialogChanged)
public:
    // What each work mode crops to and where its save goes.
    struct ModeRow {
        WorkStatus mode;
        double ratio;
        // The cropped picture's size; empty for the selection's own size.
        QSize output;
        // Naming command, default number after the vendor, upload folder and box; empty for
        // the modes that hand the picture back instead.
        QString command;
        QString base;
        QString folder;
        QSize box;
    };
    static std::optional<ModeRow> modeRow(WorkStatus mode);

    // Allowed aspect ratios of a selection.
    static constexpr double MinRatio = 1.0;
    static constexpr double MaxRatio = 2.813;
    static constexpr int PhotoSide = 512;
    // The picture files the dialog offers, and those it never takes.
    static const QStringList PictureExtensions;
    static const QStringList ExcludedExtensions;
    static bool isPictureFile(const QString& path);

    ImageEditorUtils();

    QString spriteName;
    double cropratio = 1.0;

    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize imageSize() const { return m_picture.size(); }
    // Shows the picture whole, with its size.
    void showPicture(const QImage& picture);

    // Public entry points: the panel, and the panel with a picture already shown.
    void open();
    void openWithPicture(const QImage& picture);

    Q_INVOKABLE void onLoadImage();
    // The file dialog's choice, then its close; a file that is not a picture or cannot be read
    // is reported and changes nothing.
    Q_INVOKABLE void onFileChosen(const QUrl& file);
    Q_INVOKABLE void onFileDialogClosed();
    bool fileDialogOpen() const { return m_fileDialogOpen; }
    QString fileDialogTitle() const { return m_fileDialogTitle; }
    QString fileDialogAcceptLabel() const { return m_fileDialogAcceptLabel; }
    QStringList fileNameFilters() const { return m_fileNameFilters; }
    QUrl fileDialogFolder() const;
    // The folder the next dialog starts in; it then starts where the last file was chosen.
    void setFileDialogFolder(const QString& folder);
    Q_INVOKABLE bool loadFile(const QString& path);
    Q_INVOKABLE void onCameraClick();
    Q_INVOKABLE void onShutterClick();
    bool hasViewfinder() const;
    // The camera view's VideoOutput, or null when the view closes.
    Q_INVOKABLE void attachViewfinder(QObject* videoOutput);
    void onCropSquareClick();
    void onCropCircleClick();
    void onZoomInClick();
    void onZoomOutClick();
    void onSaveImageClick();
    void onQuitClick();

    // The cropper: the selection in the picture's pixels, kept to the ratio and inside it.
    QRectF cropSelection() const { return m_selection; }
    bool cropOval() const { return m_oval; }
    double cropAspect() const { return m_cropAspect; }
    Q_INVOKABLE void moveCrop(double dx, double dy);
    Q_INVOKABLE void scaleCrop(double factor);
    Q_INVOKABLE void setCropSelection(const QRectF& wanted);
    void onCropOKClick();
    void onCropCancelClick();

    // The next picture name after a naming command's answer.
    static QString nextPictureName(const QString& answer, const QString& vendor,
                                   const QString& base);
    // The largest selection of the ratio, centred in a picture of `size`.
    static QRectF initialSelection(const QSize& size, double ratio);
    // `wanted` made to the ratio (its width kept where it fits) and moved inside the picture.
    static QRectF fitSelection(const QRectF& wanted, double ratio, const QSize& size);
    // The selection cut out of the picture; an oval one transparent outside the oval; scaled
    // to `output` when that is not empty.
    static QImage cropPicture(const QImage& picture, const QRectF& selection, bool oval,
                              const QSize& output);

    // The provider behind "image://editor/..."; the engine takes ownership.
    static QQmlImageProviderBase* createImageProvider();

signals:
    // The picture edited for the stock editor (work modes 16 and 17).
    void stockPictureEdited(const QImage& picture);
    void cropChanged();
    void pictureChanged();
    void fileDialogChanged();

private:
    void openCropper(double ratio, bool oval);
    QString newPictureName(const ModeRow& row);
    void showSize();

    QImage m_picture;
    QRectF m_selection;
    double m_cropAspect = 1.0;
    bool m_oval = false;
    QSize m_cropOutput;
    int m_serial = 0;
    bool m_fileDialogOpen = false;
    QString m_fileDialogTitle;
    QString m_fileDialogAcceptLabel;
    QStringList m_fileNameFilters;
    QString m_fileFolder;
};
