/*
 * Drives the picture editor through its buttons and methods and checks the resulting picture, crop
 * frame, panels and messages. A test builds its own Fixture, which starts the app on a scripted
 * server and gives it a temporary folder for picture files. The work mode in Consts::wkMode is
 * global state: tests set it before a crop or a save, because it decides the crop's ratio and
 * where the saved picture goes. Slots ending in _data supply the rows for the slot of the same
 * name without that ending.
 */
#include "TestApp.h"
#include "catalogue/EditStockMain.h"
#include "content/ImageEditorUtils.h"
#include "content/UIZoomImage.h"
#include "core/Consts.h"
#include "core/SolkMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A picture whose every pixel differs from its neighbours, so that a crop shows where it cut.
QImage pattern(const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    // Red and green hold the position within a block of 256 pixels, blue holds the numbers of the
    // blocks. Pixel (300, 520) gets red 44, green 8 and blue 1 * 16 + 2 = 18. Colours stay unique
    // up to 4096 pixels in each direction; a larger picture would repeat them.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return picture;
}

// The order of the members matters: the app keeps the address of the server, so the server has to
// be built before it and destroyed after it.
struct Fixture {
    ScriptedServer server;
    TestApp app{&server};
    QTemporaryDir folder;
    ImageEditorUtils* editor = nullptr;

    Fixture() {
        app.start();
        // The editor is reached through its Get() and not owned here, so the pointer is never
        // deleted. It is taken after the app has started.
        editor = &ImageEditorUtils::Get();
        Consts::CurrentVendor = u"10001"_s;
        Consts::user_token = u"tok"_s;
    }
    // A picture file of `size` in the fixture's folder.
    QString file(const QSize& size, const QString& name = u"photo.png"_s) {
        // save() picks the format from the suffix of the name. The default PNG is lossless, which
        // the pixel comparisons of the crop test need. A second call with the same name replaces
        // the first file.
        const QString path = folder.filePath(name);
        pattern(size).save(path);
        return path;
    }
};

} // namespace

class PictureEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Each work mode crops to its ratio; the advertisement's crop is always 1080 × 384.
    void cropsByWorkMode_data() {
        QTest::addColumn<WorkStatus>("mode");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("output");
        using enum WorkStatus;
        QTest::newRow("logo") << Wk_SelectLogo << 1.0 << QSize(800, 800);
        // The source is 1200 × 800. A square is limited by the height, hence 800 × 800. The
        // brand's ratio is limited by the width: 1200 / 2.6875 = 446.5, which rounds to 447.
        QTest::newRow("brand") << Wk_SelectBand << 2.6875 << QSize(1200, 447);
        QTest::newRow("stock edit") << Wk_EditStockInfo << 1.0 << QSize(800, 800);
        QTest::newRow("stock add") << Wk_AddStockInfo << 1.0 << QSize(800, 800);
        // The largest frame of this ratio in a 1200 × 800 picture is 1200 wide, so the expected
        // 1080 × 384 means that the cut is scaled afterwards.
        QTest::newRow("advertisement") << Wk_AddAdvImage << 2.8125 << QSize(1080, 384);
        // Another mode keeps the last ratio used, here the brand's.
        QTest::newRow("other") << Wk_idle << 2.6875 << QSize(1200, 447);
    }
    void cropsByWorkMode() {
        QFETCH(WorkStatus, mode);
        QFETCH(double, ratio);
        QFETCH(QSize, output);
        Fixture f;
        // Gives the "other" row a remembered ratio to keep. In the square rows and the
        // advertisement's, the mode's own ratio has to replace it.
        f.editor->cropratio = 2.6875;
        QVERIFY(f.editor->loadFile(f.file({1200, 800})));
        // Taken before the crop, since picture() returns the cropped picture once OK has been
        // clicked.
        const QImage source = f.editor->picture();
        Consts::wkMode = mode;

        f.editor->onCropSquareClick();
        QVERIFY(f.editor->PnlCrop->shown());
        QCOMPARE(f.editor->cropAspect(), ratio);
        QCOMPARE(f.editor->cropratio, ratio);
        // Moved to the left edge and made smaller, the frame keeps its ratio.
        f.editor->moveCrop(-2000, 0);
        // Halving and then doubling has to end at the largest frame again: the expected sizes, 800
        // × 800 for a square, are those of an unreduced crop.
        f.editor->scaleCrop(0.5);
        f.editor->scaleCrop(2);
        const QRectF selection = f.editor->cropSelection();
        // The move of -2000 is wider than the picture, so the frame has to stop at its edge.
        // Comparing with 0.0 is in effect exact, because the tolerance for doubles is relative to
        // their size.
        QCOMPARE(selection.x(), 0.0);
        QCOMPARE(selection.width() / selection.height(), ratio);

        f.editor->BtnCropOK->click();
        QVERIFY(!f.editor->PnlCrop->shown());
        const QImage cropped = f.editor->picture();
        QCOMPARE(cropped.size(), output);
        QCOMPARE(f.editor->croppedImageSize->text(),
                 u"Image size: %1, %2"_s.arg(output.width()).arg(output.height()));
        QVERIFY(f.editor->croppedImageSize->shown());
        // The advertisement is scaled, so its pixels have no exact counterpart in the source. The
        // other crops are plain cuts: comparing the first and the last pixel fixes both corners,
        // and a cut that is off by one would show. The top edge can be fractional, as the brand's
        // frame is 446.5 high, hence the rounding.
        if (mode != WorkStatus::Wk_AddAdvImage) {
            const QPoint corner(0, qRound(selection.y()));
            QCOMPARE(cropped.pixel(0, 0), source.pixel(corner));
            QCOMPARE(cropped.pixel(cropped.width() - 1, cropped.height() - 1),
                     source.pixel(corner + QPoint(cropped.width() - 1, cropped.height() - 1)));
        }
    }

    // An oval crop is round and transparent outside; the rectangular ratio stays remembered.
    void ovalCropKeepsTheRememberedRatio() {
        Fixture f;
        QVERIFY(f.editor->loadFile(f.file({900, 600})));
        // Opening the rectangular crop in the brand mode stores 2.6875 in cropratio. Cancelling
        // drops the frame and leaves the picture alone, but the ratio has to survive for the
        // checks below.
        Consts::wkMode = WorkStatus::Wk_SelectBand;
        f.editor->onCropSquareClick();
        f.editor->BtnCropCancel->click();
        QVERIFY(!f.editor->croppedImageSize->shown());
        QCOMPARE(f.editor->picture().size(), QSize(900, 600));

        f.editor->onCropCircleClick();
        QCOMPARE(f.editor->cropAspect(), 1.0);
        QVERIFY(f.editor->cropOval());
        f.editor->onCropOKClick();
        const QImage oval = f.editor->picture();
        // The largest circle in 900 × 600 has a diameter of 600. The corner of its square lies
        // outside the circle and the point (300, 300) is its centre.
        QCOMPARE(oval.size(), QSize(600, 600));
        QCOMPARE(qAlpha(oval.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(oval.pixel(300, 300)), 255);
        QCOMPARE(f.editor->cropratio, 2.6875);

        // The idle mode brings no ratio of its own, so 1.0 here would mean that the oval crop had
        // overwritten the remembered one.
        Consts::wkMode = WorkStatus::Wk_idle;
        f.editor->onCropSquareClick();
        QCOMPARE(f.editor->cropAspect(), 2.6875);
    }

    // Without a picture there is nothing to crop or save.
    void withoutAPictureNothingHappens() {
        Fixture f;
        Consts::wkMode = WorkStatus::Wk_SelectBand;
        f.editor->onCropSquareClick();
        f.editor->onCropCircleClick();
        QVERIFY(!f.editor->PnlCrop->shown());
        f.editor->onSaveImageClick();
        // The list is checked after settle() and not straight after the click, so that a request
        // sent slightly later would count as well.
        TestApp::settle();
        QVERIFY(f.server.requests.isEmpty());
    }

    void zoomStaysWithinItsLimits_data() {
        // The steps are separated by spaces. The first letter picks the method: z for zoom, t for
        // touchStep, w for wheel and p for pinchBy. The rest is its value, and t takes two values
        // joined by a colon. Every row counts from a scale of 1.0.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("scale");
        QTest::newRow("below the initial scale") << u"z-1"_s << 1.0;
        // One step is worth 0.1 and steps are added: 1.0 + 3 * 0.1 = 1.3. The scale is held
        // between 1.0 and 10.0.
        QTest::newRow("three steps larger") << u"z1 z1 z1"_s << 1.3;
        QTest::newRow("larger, then smaller") << u"z1 z1 z-1"_s << 1.1;
        // The first 50 steps reach 6.0 and the next would reach 11.0, so the scale stops at 10.0
        // and the last step changes nothing.
        QTest::newRow("beyond ten times") << u"z50 z50 z1"_s << 10.0;
        QTest::newRow("two fingers apart by 100") << u"t300:200"_s << 1.1;
        // Ten steps lead to 2.0. The second touch value is 200 above the first, and each 100
        // counts as one step down, which leaves 1.8.
        QTest::newRow("two fingers together") << u"z10 t100:300"_s << 1.8;
        QTest::newRow("wheel") << u"w2 w-1"_s << 1.1;
        // A pinch multiplies instead of adding: 1 * 3 * 4 = 12 is cut to 10. In the next row 1 * 2
        // * 0.25 = 0.5 is raised to 1.0.
        QTest::newRow("pinch") << u"p3 p4"_s << 10.0;
        QTest::newRow("pinch back below") << u"p2 p0.25"_s << 1.0;
    }
    void zoomStaysWithinItsLimits() {
        QFETCH(QString, steps);
        QFETCH(double, scale);
        Fixture f;
        UIZoomImage& zoom = UIZoomImage::Get();
        for (const QString& step : steps.split(u' ')) {
            const QString value = step.mid(1);
            switch (step.front().unicode()) {
            case 'z':
                zoom.zoom(value.toDouble());
                break;
            case 't':
                zoom.touchStep(value.section(u':', 0, 0).toDouble(),
                               value.section(u':', 1, 1).toDouble());
                break;
            case 'w':
                zoom.wheel(value.toDouble());
                break;
            case 'p':
                zoom.pinchBy(value.toDouble());
                break;
            }
        }
        // Repeated steps of 0.1 are not exact in binary, so the comparison needs a tolerance. On a
        // failure the scale that was reached is printed.
        QVERIFY2(qFuzzyCompare(zoom.scale(), scale), qPrintable(QString::number(zoom.scale())));
    }

    // The zoom buttons: "in" makes the picture smaller by a step, "out" larger.
    void zoomButtonsStepTheScale() {
        Fixture f;
        // Two steps up come first because at 1.0 the lower limit would hide whether BtnZoomIn does
        // anything.
        f.editor->BtnZoomOut->click();
        f.editor->BtnZoomOut->click();
        QVERIFY(qFuzzyCompare(UIZoomImage::Get().scale(), 1.2));
        f.editor->BtnZoomIn->click();
        QVERIFY(qFuzzyCompare(UIZoomImage::Get().scale(), 1.1));
    }

    void newPictureNames_data() {
        // The answer is the last name in use, and the new name carries the next number. The zeros
        // in base set how many digits it gets: "-000000" turns 41 into 000042, "-00000" turns 7
        // into 00008. In all rows the new name ends in .JPG, whatever the answer ended in.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::newRow("brand") << u"V001-000041.JPG"_s << u"-000000"_s << u"V001-000042.JPG"_s;
        QTest::newRow("quoted") << u"\"V001-000041.JPG\""_s << u"-000000"_s << u"V001-000042.JPG"_s;
        QTest::newRow("png") << u"V001-000041.png"_s << u"-000000"_s << u"V001-000042.JPG"_s;
        QTest::newRow("PNG") << u"V001-000041.PNG"_s << u"-000000"_s << u"V001-000042.JPG"_s;
        QTest::newRow("lower-case jpg")
            << u"V001-00007.jpg"_s << u"-00000"_s << u"V001-00008.JPG"_s;
        // With no earlier name, with or without quotes around it, counting starts at 1 after the
        // given prefix.
        QTest::newRow("empty brand") << QString() << u"-000000"_s << u"V001-000001.JPG"_s;
        QTest::newRow("empty quotes") << u"\"\""_s << u"-00000"_s << u"V001-00001.JPG"_s;
        // The digits are counted up as one number, so 999 becomes 1000 and is padded to six digits
        // again.
        QTest::newRow("carry") << u"V001-000999.JPG"_s << u"-000000"_s << u"V001-001000.JPG"_s;
    }
    void newPictureNames() {
        QFETCH(QString, answer);
        QFETCH(QString, base);
        QFETCH(QString, name);
        QCOMPARE(ImageEditorUtils::nextPictureName(answer, u"V001"_s, base), name);
    }

    // A file that is not a picture is reported; the picture shown stays.
    void anUnreadableFileChangesNothing() {
        Fixture f;
        QVERIFY(f.editor->loadFile(f.file({300, 200})));
        const QString source = f.editor->ShowImage->source();
        // The name has an accepted extension, so the refusal has to come from the content that
        // cannot be decoded.
        QFile text(f.folder.filePath(u"notes.jpg"_s));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // Closing writes the buffered text to the disk before loadFile() reads the file.
        text.close();
        QVERIFY(!f.editor->loadFile(text.fileName()));
        QVERIFY(TestApp::messageShows("00733"));
        QCOMPARE(f.editor->picture().size(), QSize(300, 200));
        QCOMPARE(f.editor->ShowImage->source(), source);
        QVERIFY(!f.editor->loadFile(f.folder.filePath(u"missing.png"_s)));
        QCOMPARE(f.editor->picture().size(), QSize(300, 200));
    }

    // The load button opens the file dialog once, with the picture filter, and covers the panel.
    void loadOpensTheFileDialog() {
        Fixture f;
        QSignalSpy changes(f.editor, &ImageEditorUtils::fileDialogChanged);
        f.editor->BtnLoadImage->click();
        QVERIFY(f.editor->fileDialogOpen());
        QVERIFY(f.editor->PnlHide->shown());
        QCOMPARE(f.editor->fileDialogTitle(), u"Load"_s);
        QCOMPARE(f.editor->fileDialogAcceptLabel(), u"Select"_s);
        // Both spellings are listed because name filters can be case-sensitive, depending on the
        // platform.
        QCOMPARE(f.editor->fileNameFilters(), QStringList{u"Images (*.jpg *.JPG *.png *.PNG)"_s});
        QCOMPARE(changes.count(), 1);
        // Already open: nothing more happens.
        f.editor->BtnLoadImage->click();
        QCOMPARE(changes.count(), 1);

        f.editor->onFileDialogClosed();
        QVERIFY(!f.editor->fileDialogOpen());
        QVERIFY(!f.editor->PnlHide->shown());
        // A choice arriving after the dialog closed is not taken.
        f.editor->onFileChosen(QUrl::fromLocalFile(f.file({300, 200})));
        QVERIFY(!f.editor->hasPicture());
    }

    // The chosen file: a picture by its extension is shown, anything else is refused; the
    // cover goes either way.
    void takesTheChosenFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("png") << u"brand.png"_s << true;
        QTest::newRow("jpg in capitals") << u"PHOTO.JPG"_s << true;
        QTest::newRow("zip") << u"pictures.zip"_s << false;
        QTest::newRow("exe") << u"setup.exe"_s << false;
        // A bitmap is a picture too, but the dialog's filter does not offer it, so the name alone
        // gets it refused.
        QTest::newRow("bmp") << u"scan.bmp"_s << false;
        QTest::newRow("no extension") << u"photo"_s << false;
    }
    void takesTheChosenFile() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        Fixture f;
        QVERIFY(f.editor->loadFile(f.file({300, 200})));
        // Every file holds a real picture; only its name decides.
        const QString path = f.folder.filePath(name);
        // The format is given explicitly because save() would otherwise derive it from the suffix
        // and fail for names such as setup.exe. PHOTO.JPG therefore holds PNG data and still has
        // to load.
        QVERIFY(pattern({640, 480}).save(path, "PNG"));
        // A choice is taken only while the dialog is open, so it has to be opened first.
        f.editor->onLoadImage();
        f.editor->onFileChosen(QUrl::fromLocalFile(path));
        QVERIFY(!f.editor->fileDialogOpen());
        QVERIFY(!f.editor->PnlHide->shown());
        // The two sizes tell the new picture from the old one: a refused file has to leave the 300
        // × 200 picture in place.
        QCOMPARE(f.editor->picture().size(), taken ? QSize(640, 480) : QSize(300, 200));
        QCOMPARE(TestApp::messageShows("00733"), !taken);
        // The next dialog starts where this file was.
        QCOMPARE(f.editor->fileDialogFolder(), QUrl::fromLocalFile(f.folder.path()));
    }

    // A photo opens the editor with it, at most 512 pixels on its longer side.
    void aPhotoOpensTheEditor() {
        Fixture f;
        Platform::Get().setCamera(std::make_unique<FileCamera>(f.file({2048, 1024})));
        f.editor->BtnCamera->click();
        // The photo need not be there when click() returns, so the test waits for it. 2048 × 1024
        // then comes down by a factor of 4 to 512 × 256.
        QVERIFY(TestApp::waitUntil([&] { return f.editor->hasPicture(); }));
        QVERIFY(SolkMain::Get().PanelImageEditor->shown());
        QCOMPARE(f.editor->picture().size(), QSize(512, 256));

        // A camera without a file delivers no photo. That has to end in a message and leave the
        // earlier picture as it was.
        Platform::Get().setCamera(std::make_unique<FileCamera>());
        f.editor->BtnCamera->click();
        QVERIFY(TestApp::messageShows("00734"));
        QCOMPARE(f.editor->picture().size(), QSize(512, 256));
    }

    // In the stock modes the picture goes back to the stock editor and the panel closes.
    void stockModesHandThePictureBack() {
        Fixture f;
        QSignalSpy edited(f.editor, &ImageEditorUtils::stockPictureEdited);
        QVERIFY(f.editor->loadFile(f.file({640, 480})));
        f.editor->open();
        Consts::wkMode = WorkStatus::Wk_AddStockInfo;
        f.editor->BtnSaveImage->click();
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.first().first().value<QImage>().size(), QSize(640, 480));
        QVERIFY(!SolkMain::Get().PanelImageEditor->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_AddStockInfo);
        // In this mode the picture travels by the signal alone, and saving must not send anything
        // to the server.
        TestApp::settle();
        QVERIFY(f.server.requests.isEmpty());

        // Reopened, the editor shows the last picture.
        f.editor->open();
        QVERIFY(f.editor->ShowImage->shown());
        QCOMPARE(f.editor->picture().size(), QSize(640, 480));
    }

    // The stock editor's add-picture button opens the editor, whose save fills the current slot.
    void theStockEditorTakesTheEditedPicture() {
        Fixture f;
        EditStockMain& stock = EditStockMain::Get();
        Consts::wkMode = WorkStatus::Wk_EditStockInfo;
        stock.btnAddPicture->click();
        QVERIFY(SolkMain::Get().PanelImageEditor->shown());
        QVERIFY(f.editor->loadFile(f.file({300, 200})));
        f.editor->BtnSaveImage->click();
        QVERIFY(!SolkMain::Get().PanelImageEditor->shown());
        // value(0) returns an empty picture if nothing arrived, so a missing hand-over fails the
        // comparison.
        QCOMPARE(stock.TextureObjDict.value(0).size(), QSize(300, 200));
    }
};

// The editor needs a GUI application, which QTEST_MAIN creates. The moc file is included because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PictureEditorTest)
#include "tst_pictureeditor.moc"
