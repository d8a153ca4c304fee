/*
 * Follows one new advertisement through the running screens and a real server, from picture file
 * to catalogue filter. The test slots run in the order they are declared and build on each other:
 * the picture saved in initTestCase is uploaded as the fourth advertisement, gets its stock item,
 * and is then waited for in the banner. What one slot leaves in the server and in the shared
 * managers is the next one's starting point, so they cannot be reordered or run singly. Steps that
 * depend on the server or the screen are polled with qWaitFor, while timed steps are pushed on
 * through the scheduler.
 */
#include "ScreenDriver.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PromoteDSMgr.h"
#include "content/AdvDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "core/Consts.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Signed in as ADMIN on the demo server: an advertisement added from a file through the picture
// editor, a stock item tied to it, the advertisement seen in the banner and tapped through to
// the item.
class EndToEndAdverts : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    // Removed with its contents when the test object goes, so the picture stays readable for the
    // whole run.
    QTemporaryDir folder;

    // Searches under AdvertEditor only, so an item of the same name on another screen is not
    // taken. A null result counts as false in the waits.
    QQuickItem* inEditor(const char* name) const { return screens.shownIn("AdvertEditor", name); }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
        QImage picture(1200, 600, QImage::Format_RGB32);
        picture.fill(QColor(0x8b, 0x1f, 0x5f));
        // The painter is a temporary: it ends with this statement, so the picture is no longer
        // being painted on when it is saved.
        QPainter(&picture).fillRect(200, 200, 800, 200, QColor(0xf2, 0xa9, 0x00));
        QVERIFY(picture.save(folder.filePath(u"new advert.png"_s)));
    }

    void addsAnAdvertisementFromAFile() {
        // The three advertisements already there are the base for the count of four after the
        // upload.
        QVERIFY(QTest::qWaitFor([] { return Consts::AdvRec.size() == 3; }, 15000));
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuAdvImage"); }, 15000));
        screens.tap("m_MenuAdvImage");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("AdvertEditor"); }, 15000));
        screens.app->scheduler->advance(AdvDSMgr::OpenDelay);
        QVERIFY(QTest::qWaitFor([&] { return inEditor("advertEditorCell2"); }, 15000));
        // The stock numbers already tied must have arrived before the picture editor is opened
        // over this screen.
        QVERIFY(QTest::qWaitFor([] { return AdvDSMgr::Get().TPartNoRec.size() == 4; }, 15000));

        screens.tap(inEditor("BtnReadFile"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("PictureEditor"); }, 15000));
        ImageEditorUtils::Get().setFileDialogFolder(folder.path());
        screens.tap("BtnLoadImage");
        QVERIFY(QTest::qWaitFor([&] { return ImageEditorUtils::Get().fileDialogOpen(); }, 15000));
        // The file dialog's choice, as the dialog hands it over.
        ImageEditorUtils::Get().onFileChosen(
            QUrl::fromLocalFile(folder.filePath(u"new advert.png"_s)));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("editorPicture"); }, 15000));
        screens.tap("BtnCropSquare");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("cropFrame"); }, 15000));
        screens.tap("BtnCropOK");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("cropFrame"); }, 15000));
        // The crop changed the shape: the file is 1200 by 600, or 2:1, while 1080 by 384 is
        // 2.8125:1.
        QCOMPARE(ImageEditorUtils::Get().imageSize(), QSize(1080, 384));

        screens.tap("BtnSaveImage");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("PictureEditor"); }, 20000));
        QVERIFY(QTest::qWaitFor([] { return Consts::AdvRec.size() == 4; }, 20000));
        // The new record is added at the end and named as number 4, with a JPG name although the
        // file chosen was a PNG.
        QCOMPARE(Consts::AdvRec.last().ImageName, u"10001-00004.JPG"_s);
        QCOMPARE(Consts::CurrentAdvName, u"10001-00004.JPG"_s);
        // Cells are numbered from 0, so the fourth advertisement is cell 3.
        QVERIFY(QTest::qWaitFor([&] { return inEditor("advertEditorCell3"); }, 15000));
    }

    void tiesAStockItem() {
        screens.app->scheduler->advance(3);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        QVERIFY(screens.drawn());
        screens.tap(inEditor("advertEditorCell3"));
        // An empty group shows that the new advertisement's items are the ones listed; the
        // comparison with A0150 alone below relies on it.
        QVERIFY(QTest::qWaitFor([] { return AdvDSMgr::Get().group()->count() == 0; }, 15000));
        screens.type("StockNo", u"A0150"_s);
        screens.tap(inEditor("BtnAdd"));
        QVERIFY(QTest::qWaitFor([&] { return inEditor("advertGroupRow0"); }, 15000));
        QCOMPARE(AdvDSMgr::Get().TPartNoRec, QStringList{u"A0150"_s});
        screens.tap("AdvertEditorClose");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("AdvertEditor"); }, 15000));
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    void theBannerShowsItAndATapListsTheItem() {
        // Eight cycles of 7 seconds cover two rounds of four pictures, so the fourth comes up
        // wherever the banner stands now. The loop stops as soon as it does.
        PromoteDSMgr& banner = PromoteDSMgr::Get();
        // Each advertisement fades in for 2 seconds and out for 5.
        for (int cycle = 0; cycle < 8 && banner.CurrCount != 4; ++cycle)
            screens.app->scheduler->advance(7);
        QCOMPARE(banner.CurrCount, 4);
        QCOMPARE(banner.mPromoteImage->source(), u"image://cache/promote/10001-00004.JPG"_s);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("promotionBanner"); }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        QVERIFY(screens.drawn());
        screens.tap("promotionBanner");
        INDSMgr& catalogue = INDSMgr::Get();
        QVERIFY(QTest::qWaitFor(
            [&] {
                const ProductInfo* first = catalogue.GetItemDataByIndex(1);
                return first && first->partno == u"A0150"_s;
            },
            15000));
        // Items count from 1, so nothing at 2 means that A0150 is the whole result.
        QVERIFY(!catalogue.GetItemDataByIndex(2));
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndAdverts)
#include "tst_e2e_adverts.moc"
