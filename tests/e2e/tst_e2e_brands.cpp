/*
 * Takes a brand picture from a file on disk to a working catalogue filter, using the mouse and
 * keyboard as a user would, the file dialog included. The slots run in declaration order and form
 * one chain: the picture uploaded in the first is tied to the name Cosmo in the second and picked
 * in the brand panel in the third. The link between them is the picture name 10001-B009.JPG, which
 * the server's data and the shared managers keep from slot to slot. Before a tap, the tests wait
 * for messages to go and for the screen to be drawn, since a tap lands on whatever is at that
 * point.
 */
#include "ScreenDriver.h"
#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/INDSMgr.h"
#include "content/BandDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "core/Consts.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives the position of the first brand with that picture name, or -1 when there is none, which
// callers also use as "not loaded yet".
int brandIndex(const QList<BandInfo>& brands, const QString& picture) {
    for (int i = 0; i < brands.size(); ++i)
        if (brands[i].ImageName == picture)
            return i;
    return -1;
}

// The shown button with the caption `text`.
QQuickItem* buttonNamed(QQuickItem* node, const QString& text) {
    // A hidden item ends the search of its whole branch, so a button inside a closed dialog is not
    // found.
    if (!node || !node->isVisible())
        return nullptr;
    // The class is asked for by name, which also takes in types derived from it and needs no
    // private Qt header. The caption must match exactly; a plain label with the same text is
    // passed over.
    if (node->inherits("QQuickAbstractButton") && node->property("text").toString() == text)
        return node;
    // Depth first in child order: with two buttons of the same caption, the first one met is
    // returned.
    for (QQuickItem* child : node->childItems())
        if (QQuickItem* found = buttonNamed(child, text))
            return found;
    return nullptr;
}

} // namespace

// Signed in as ADMIN on the demo server: a brand picture added from a file through the picture
// editor, a brand name tied to it, and the catalogue filtered by it.
class EndToEndBrands : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    // Holds only the one picture, so the file dialog's first entry can be nothing else once it
    // lists this folder.
    QTemporaryDir folder;

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
        QImage picture(1000, 500, QImage::Format_RGB32);
        picture.fill(QColor(0x1f, 0x5f, 0x8b));
        // The temporary painter is finished at the end of the statement, before the picture is
        // saved.
        QPainter(&picture).fillRect(300, 100, 400, 300, QColor(0xf2, 0xa9, 0x00));
        QVERIFY(picture.save(folder.filePath(u"new brand.png"_s)));
    }

    void addsABrandPictureFromAFile() {
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuStockBand"); }, 15000));
        screens.tap("m_MenuStockBand");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("brandEditorCell0"); }, 15000));
        // Taken before the upload: it gives the expected size afterwards and, as the list counts
        // from 0, also the position of the new picture.
        const qsizetype before = BandDSMgr::Get().BandRec.size();

        screens.tap("BtnReadFile");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("PictureEditor"); }, 15000));
        // The file dialog, started in the folder of the new picture: a tap on it, then Select.
        ImageEditorUtils::Get().setFileDialogFolder(folder.path());
        screens.tap("BtnLoadImage");
        // The dialog may first list the folder it was created in (the working folder) and only
        // then the folder given: wait for the given folder's file.
        QQuickItem* entry = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Looked up afresh on each poll, since the entry may be replaced when the dialog
                // changes folder. The height check keeps the tap from going to an entry that has
                // not been laid out.
                entry = screens.item("fileDialogDelegate0");
                return entry && entry->isVisible() && entry->height() > 0 &&
                       entry->property("fileName").toString() == u"new brand.png"_s;
            },
            15000));
        QVERIFY(screens.shown("PictureEditor"));
        // PnlHide is up while the file dialog is open and must be gone once a file is chosen, as
        // checked further down.
        QVERIFY(ImageEditorUtils::Get().PnlHide->shown());
        QVERIFY(screens.drawn());
        screens.tap(entry);
        // The dialog is drawn inside the application's window, so its button is searched for from
        // the window's root item. The tap on the entry only marks the file; Select hands it over.
        QQuickItem* root = screens.window->contentItem();
        QVERIFY(buttonNamed(root, u"Select"_s));
        screens.tap(buttonNamed(root, u"Select"_s));
        QVERIFY(QTest::qWaitFor([&] { return !ImageEditorUtils::Get().fileDialogOpen(); }, 15000));
        QVERIFY(!ImageEditorUtils::Get().PnlHide->shown());
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("editorPicture"); }, 15000));
        QCOMPARE(ImageEditorUtils::Get().imageSize(), QSize(1000, 500));

        // The crop frame of the brand's shape, moved down with a finger.
        screens.tap("BtnCropSquare");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("cropFrame"); }, 15000));
        QVERIFY(screens.drawn());
        // Only the direction of the move is compared later, so the test does not depend on the
        // scale between screen points and picture points.
        const double top = ImageEditorUtils::Get().cropSelection().y();
        QQuickItem* frame = screens.item("cropFrame");
        QPoint at = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint();
        QTest::mousePress(screens.window, Qt::LeftButton, {}, at);
        // Ten moves of 4 points drag the frame 40 points down. One single jump would not resemble
        // a finger, and the drag has to pass Qt's start distance before it counts.
        for (int step = 0; step < 10; ++step) {
            at += QPoint(0, 4);
            QTest::mouseMove(screens.window, at);
        }
        QTest::mouseRelease(screens.window, Qt::LeftButton, {}, at);
        QVERIFY(ImageEditorUtils::Get().cropSelection().y() > top);
        screens.tap("BtnCropOK");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("cropFrame"); }, 15000));
        // The width is kept and the height cut from 500 to 372, which leaves 128 rows of the
        // picture for the frame to move in.
        QCOMPARE(ImageEditorUtils::Get().imageSize(), QSize(1000, 372));

        screens.tap("BtnSaveImage");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("PictureEditor"); }, 20000));
        // Every list load selects the first picture: the salesman goes on when they are done.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return BandDSMgr::Get().BandRec.size() == before + 1 &&
                       !BandDSMgr::Get().TxtLoading->shown();
            },
            20000));
        // The new picture is last: its position equals the old size of the list.
        QCOMPARE(brandIndex(BandDSMgr::Get().BandRec, u"10001-B009.JPG"_s), before);
        // Once registered, the new picture is the chosen one.
        QVERIFY(
            QTest::qWaitFor([&] { return Consts::CurrentBandName == u"10001-B009.JPG"_s; }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return !BandDSMgr::Get().TxtLoading->shown(); }, 15000));
    }

    void tiesABrandName() {
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("brandEditorCell8"); }, 15000));
        // The timed messages of the upload and the save run their time out.
        screens.app->scheduler->advance(3);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        QVERIFY(screens.drawn());
        // The new picture's cell, on the third line, is brought up with a finger.
        QQuickItem* grid = screens.item("brandEditorGrid");
        // Starts 10 points above the grid's lower edge, because the finger then goes up by 20
        // times 20, or 400 points, and needs the room.
        QPoint at = grid->mapToScene(QPointF(grid->width() / 2, grid->height() - 10)).toPoint();
        QTest::mousePress(screens.window, Qt::LeftButton, {}, at);
        for (int step = 0; step < 20; ++step) {
            at -= QPoint(0, 20);
            // The 16 ms between moves give the grid a believable speed to follow; events without
            // any time between them could make it fling.
            QTest::mouseMove(screens.window, at, 16);
        }
        QTest::mouseRelease(screens.window, Qt::LeftButton, {}, at, 16);
        QQuickItem* cell = nullptr;
        // The assignment inside the condition is meant: it keeps the cell that ended the wait, for
        // the tap below.
        QVERIFY(QTest::qWaitFor(
            [&] { return (cell = screens.shownIn("brandEditorGrid", "brandEditorCell8")); },
            15000));
        // A press on a list that is still moving stops it instead of reaching the cell.
        QVERIFY(QTest::qWaitFor([&] { return !grid->property("moving").toBool(); }, 15000));
        screens.tap(cell);
        QVERIFY(
            QTest::qWaitFor([&] { return Consts::CurrentBandName == u"10001-B009.JPG"_s; }, 15000));
        // An empty group counts only when no load is running, as it could otherwise be empty just
        // because the answer is still on its way.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !BandDSMgr::Get().groupLoading() && BandDSMgr::Get().group()->count() == 0;
            },
            15000));
        screens.type("BandName", u"Cosmo"_s);
        screens.tap("BtnAdd");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("brandGroupRow0"); }, 15000));
        QCOMPARE(BandDSMgr::Get().TPartNoRec, QStringList{u"Cosmo"_s});
        screens.tap("BrandEditorClose");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("BrandEditor"); }, 15000));
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    void filtersTheCatalogueByTheNewBrand() {
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("btnBandSearch"); }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        screens.tap("btnBandSearch");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BrandPanel"); }, 15000));
        int index = -1;
        // The position is worked out again on every poll, because the panel's list may still be
        // filling; the cell's name is built from it, so position 8 gives brandCell8.
        QVERIFY(QTest::qWaitFor(
            [&] {
                index = brandIndex(BandBtnDSMgr::Get().BandRec, u"10001-B009.JPG"_s);
                return index >= 0 && screens.shown(qPrintable(u"brandCell%1"_s.arg(index)));
            },
            15000));
        QVERIFY(screens.drawn());
        // qPrintable points into a temporary string that lives until the end of the statement, so
        // the name is built in the call and not kept.
        screens.tap(qPrintable(u"brandCell%1"_s.arg(index)));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("BrandPanel"); }, 15000));
        INDSMgr& catalogue = INDSMgr::Get();
        // Waiting for a first item of this brand also ensures that the loop below checks at least
        // one item; it ends at the first null.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const ProductInfo* first = catalogue.GetItemDataByIndex(1);
                return first && first->band == u"Cosmo"_s;
            },
            15000));
        // The catalogue counts its items from 1.
        for (int i = 1; const ProductInfo* item = catalogue.GetItemDataByIndex(i); ++i)
            QCOMPARE(item->band, u"Cosmo"_s);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndBrands)
#include "tst_e2e_brands.moc"
