/*
 * Plays a user on the running screens with taps and one finger drag, and checks what is visible as
 * well as the state held in LogoDSMgr, ImageEditorUtils, INDSMgr and Consts. Qt Test runs the
 * slots in the order they are declared, and they share one signed-in session. Each test slot
 * starts on the screen where the one before it ended, so they cannot be reordered or run alone.
 * What happens on screen is awaited with a time limit, because the screens and the server answer
 * asynchronously.
 */
#include "ScreenDriver.h"
#include "catalogue/INDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/LogoDSMgr.h"
#include "core/Consts.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Signed in as ADMIN on the demo server: from the customer editor the logo editor opens, a logo
// is added from a file through the picture editor and chosen, and the catalogue header shows it.
class EndToEndLogos : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    // Holds the picture made in initTestCase and is deleted with the test object, so the file is
    // there for all slots.
    QTemporaryDir folder;

    // Looks inside the LogoEditor alone, so an item of the same name on another screen is not
    // tapped by mistake.
    QQuickItem* inEditor(const char* name) const { return screens.shownIn("LogoEditor", name); }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
        // Wider than it is high, so that a square crop changes the size: 640 x 480 becomes 480 x
        // 480, which addsALogoFromAFile checks.
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(0x8b, 0x1f, 0x5f));
        // The temporary painter ends with this statement, so the picture is no longer being
        // painted when it is saved. The square is centred: (640 - 200) / 2 = 220 and (480 - 200) /
        // 2 = 140.
        QPainter(&picture).fillRect(220, 140, 200, 200, QColor(0xf2, 0xa9, 0x00));
        QVERIFY(picture.save(folder.filePath(u"new logo.png"_s)));
    }

    void opensFromTheCustomerEditor() {
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuMember"); }, 15000));
        screens.tap("m_MenuMember");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MemberEditor"); }, 15000));
        QVERIFY(screens.drawn());
        // The logo button ends the form: the form is pushed up with a finger.
        QQuickItem* form = screens.item("memberForm");
        QVERIFY(form);
        // The drag starts in the middle of the form, 10 pixels above its lower edge, given in the
        // window coordinates that the mouse events take.
        QPoint at = form->mapToScene(QPointF(form->width() / 2, form->height() - 10)).toPoint();
        QTest::mousePress(screens.window, Qt::LeftButton, {}, at);
        // 30 steps of 20 pixels move the finger 600 pixels up. The 16 ms between steps make it a
        // drag over time; a single jump could be taken differently.
        for (int step = 0; step < 30; ++step) {
            at -= QPoint(0, 20);
            QTest::mouseMove(screens.window, at, 16);
        }
        QTest::mouseRelease(screens.window, Qt::LeftButton, {}, at, 16);
        QQuickItem* button = nullptr;
        // The wait also stores the item it finds, so the button tapped below is the one that was
        // seen.
        QVERIFY(QTest::qWaitFor([&] { return (button = screens.shownIn("memberForm", "btnLogo")); },
                                15000));
        // The form can glide on after the finger is lifted. A tap before it rests could land
        // beside the button.
        QVERIFY(QTest::qWaitFor([&] { return !form->property("moving").toBool(); }, 15000));
        screens.tap(button);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("LogoEditor"); }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("logoEditorCell2"); }, 15000));
        // The starting point for the later slots: three logos, with this one in use.
        QCOMPARE(LogoDSMgr::Get().LogoImageName->text(), u"LOGO0108.JPG"_s);
        QCOMPARE(LogoDSMgr::Get().LogoRec.size(), 3);
    }

    void addsALogoFromAFile() {
        QVERIFY(QTest::qWaitFor([&] { return !LogoDSMgr::Get().TxtLoading->shown(); }, 15000));
        screens.tap(inEditor("BtnReadFile"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("PictureEditor"); }, 15000));
        // Set before the tap on BtnLoadImage, so the dialog already has its folder when it opens.
        ImageEditorUtils::Get().setFileDialogFolder(folder.path());
        screens.tap("BtnLoadImage");
        QVERIFY(QTest::qWaitFor([&] { return ImageEditorUtils::Get().fileDialogOpen(); }, 15000));
        // The file dialog's choice, as the dialog hands it over.
        ImageEditorUtils::Get().onFileChosen(
            QUrl::fromLocalFile(folder.filePath(u"new logo.png"_s)));
        QVERIFY(QTest::qWaitFor([&] { return !ImageEditorUtils::Get().fileDialogOpen(); }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("editorPicture"); }, 15000));
        screens.tap("BtnCropSquare");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("cropFrame"); }, 15000));
        screens.tap("BtnCropOK");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("cropFrame"); }, 15000));
        // The shorter side of the 640 x 480 picture sets the size of the square.
        QCOMPARE(ImageEditorUtils::Get().imageSize(), QSize(480, 480));

        screens.tap("BtnSaveImage");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("PictureEditor"); }, 20000));
        // One more than the three logos found on opening. The new one is third in the list, under
        // a name given on saving and not the name of the file.
        QVERIFY(QTest::qWaitFor([&] { return LogoDSMgr::Get().LogoRec.size() == 4; }, 20000));
        QCOMPARE(LogoDSMgr::Get().LogoRec[2].ImageName, u"10001-00003.JPG"_s);
        // The large picture still shows the logo in use.
        QCOMPARE(LogoDSMgr::Get().LogoImageName->text(), u"LOGO0108.JPG"_s);
    }

    void choosesTheNewLogo() {
        // Moves the application's scheduler on by hand instead of waiting in real time. The
        // message must be gone before a cell is tapped.
        screens.app->scheduler->advance(3);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        // Cells count from 0, so cell 3 is the last of four, and the cell 2 tapped below belongs
        // to LogoRec[2].
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("logoEditorCell3"); }, 15000));
        QVERIFY(screens.drawn());
        screens.tap("logoEditorCell2");
        QVERIFY(QTest::qWaitFor(
            [&] { return LogoDSMgr::Get().LogoImageName->text() == u"10001-00003.JPG"_s; }, 15000));
        screens.tap(inEditor("BtnSave"));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("LogoEditor"); }, 15000));
        // Saving has already changed the stored name and the catalogue's LogoImage while the
        // customer editor is still open.
        QCOMPARE(Consts::CurrentLogoName, u"10001-00003.JPG"_s);
        QVERIFY2(screens.shown("MemberEditor"), "back in the customer editor");
        QCOMPARE(INDSMgr::Get().LogoImage->source(), u"image://cache/logo/10001-00003.JPG"_s);

        // Leaving the customer editor, the catalogue header shows the new logo.
        screens.tap(screens.shownIn("MemberEditor", "btnCancel"));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MemberEditor"); }, 15000));
        QQuickItem* logo = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (logo = screens.shownIn("catalogueHeader", "LogoImage")); }, 15000));
        // Read from the item on the screen, not from INDSMgr, so this also proves that the new
        // source reached the header.
        QCOMPARE(logo->property("source").toUrl().toString(),
                 u"image://cache/logo/10001-00003.JPG"_s);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndLogos)
#include "tst_e2e_logos.moc"
