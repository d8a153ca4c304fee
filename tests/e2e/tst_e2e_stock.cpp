/*
 * Takes one stock item through its whole life: added in the editor, read back in the detail panel,
 * repriced and deleted. The tests depend on their order. The first stores the new stock number in
 * a shared field, the later ones search for it, and the edit and delete tests start from the
 * detail panel that the test before left open. Results are checked on three sides: the fields of
 * the screens, the data the screens hold, and the picture files in the server's folder.
 */
#include "ScreenDriver.h"
#include "catalogue/EditStockMain.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PnlStockDetailScript.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// A salesman adds an item with two pictures on the demo server, finds it in the catalogue,
// changes its price and deletes it.
class EndToEndStock : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    // Holds the made-up photos; QTemporaryDir removes the folder when the test object is
    // destroyed.
    QTemporaryDir files;
    // Set when the item is added; openDetail() and the last check in deleteIt() depend on it.
    QString number;

    QString stockPicture(const QString& name) const {
        return screens.server.pictureRoot() + u"/tolv/Images/stock/"_s + name;
    }
    // A photo file as the picture editor would hand it over.
    QImage photoFile(const QString& name, const QColor& colour) {
        // Larger than the stored picture, so that saving has to scale it: 900 x 600 comes out as
        // 800 x 533 in addAnItemWithTwoPictures().
        QImage picture(900, 600, QImage::Format_RGB32);
        picture.fill(colour);
        QPainter(&picture).fillRect(100, 100, 300, 200, Qt::white);
        const QString path = files.filePath(name);
        if (!picture.save(path, "JPG"))
            return {};
        // Read back from the file, so the editor gets an image that has been through JPG
        // compression; a failed save gives a null image instead.
        return QImage(path);
    }
    // The editor's own control: other screens use some of the same names.
    QQuickItem* inEditor(const char* name) const {
        QQuickItem* editor = screens.item("StockEditor");
        return editor ? ScreenDriver::find(editor, QString::fromLatin1(name)) : nullptr;
    }
    // Scrolls the list or form that holds `target` until it is on screen, as a salesman would.
    QQuickItem* reveal(QQuickItem* target) {
        // A null target gives a null page, skips the loop and is returned as it came.
        QQuickItem* page = target ? target->parentItem() : nullptr;
        // The nearest list or form that scrolls up and down.
        while (page && !(page->inherits("QQuickFlickable") &&
                         page->property("contentHeight").toReal() > page->height()))
            page = page->parentItem();
        // Nothing around the target scrolls, so it is taken to be in place already.
        if (!page)
            return target;
        auto* content = qvariant_cast<QQuickItem*>(page->property("contentItem"));
        // The position is measured in the scrolled content, not in the window, so it does not
        // depend on how far the page is scrolled now.
        const qreal top = target->mapToItem(content, QPointF()).y();
        const qreal most = std::max(0.0, page->property("contentHeight").toReal() - page->height());
        // Puts the target a third of the way down the page, within the scroll range. With a page
        // 600 high and content of 1400, the most is 800: a target at 500 scrolls to 300, one at
        // 100 to 0, and one at 1300 to 800 instead of 1100.
        page->setProperty("contentY", std::clamp(top - page->height() / 3, 0.0, most));
        // The new position has to be drawn before a tap can rely on where the target is.
        screens.drawn();
        return target;
    }
    QQuickItem* reveal(const char* name) { return reveal(inEditor(name)); }
    void tapInForm(const char* name) { screens.tap(reveal(name)); }
    void typeInForm(const char* name, const QString& text) {
        reveal(name);
        screens.type(name, text);
    }
    // Timed messages hide when their time has passed (the test's clock is moved by hand).
    void waitForNoMessage() {
        screens.app->scheduler->advance(2);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
    }
    // Searches the stock number and opens the item's detail.
    void openDetail() {
        // A message left from the step before could still lie over the search button.
        waitForNoMessage();
        screens.tap("m_SearchStock");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("StockSearchPanel"); }, 15000));
        screens.type("m_InputSearchno", number);
        screens.tap("m_BtnSearchno");
        QQuickItem* row = nullptr;
        const QByteArray name = "item-" + number.toLatin1();
        QVERIFY(QTest::qWaitFor(
            [&] { return (row = screens.shownIn("m_INLineWithPic", name.constData())); }, 20000));
        screens.tap(row);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_PnlStockDetail"); }, 15000));
        // The panel is on screen before its data has arrived, so callers may read StockData only
        // after this second wait.
        QVERIFY(QTest::qWaitFor([] { return !PnlStockDetailScript::Get().loading(); }, 15000));
    }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
        // A row of the first stock item shows that the sign-in worked and the catalogue has
        // loaded.
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("m_INLineWithPic", "item-A0001"); },
                                20000));
    }

    void addAnItemWithTwoPictures() {
        screens.openMenu();
        screens.tap("m_MenuAddStock");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("StockEditor"); }, 15000));
        EditStockMain& editor = EditStockMain::Get();
        // The demo stock runs to A0300.
        QVERIFY(QTest::qWaitFor([&] { return editor.TxNumber->text() == u"A0301"_s; }, 15000));
        number = editor.TxNumber->text();
        typeInForm("TxName", u"Teapot E2E"_s);
        typeInForm("TxPrice", u"12.5"_s);
        typeInForm("TxBarCode", u"4006381333931"_s);
        // The key goes to the barcode field, which was typed into last; the bars are waited for
        // after it.
        QTest::keyClick(screens.window, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("barcodeBars"); }, 15000));

        // A colour from the values in use.
        tapInForm("btngetColour");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("pickRow0"); }, 15000));
        screens.tap("pickRow0");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("PickList"); }, 15000));
        QVERIFY(!editor.TxColour->text().isEmpty());

        // The pictures are handed straight to the editor, so no file dialog is needed. This one
        // goes to place 0, the next to place 1 once its dot is tapped.
        editor.onChangeImage(photoFile(u"front.jpg"_s, Qt::darkRed));
        tapInForm("ImgDot1");
        QCOMPARE(editor.currentImageNo, 1);
        editor.onChangeImage(photoFile(u"side.jpg"_s, Qt::darkBlue));
        QCOMPARE(editor.TextureObjDict.size(), 2);

        screens.tap(inEditor("btnSave"));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("StockEditor"); }, 30000));
        // The first picture is stored under the plain number; the second adds its place, -1.
        QVERIFY(QFile::exists(stockPicture(u"10001-A0301.JPG"_s)));
        QVERIFY(QFile::exists(stockPicture(u"10001-A0301-1.JPG"_s)));
        // The width is brought down to 800 and the height follows: 600 * 800 / 900 = 533.3, stored
        // as 533.
        QCOMPARE(QImage(stockPicture(u"10001-A0301.JPG"_s)).size(), QSize(800, 533));
    }

    void theCatalogueShowsItWithItsPictures() {
        openDetail();
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        QCOMPARE(detail.StockData.partname, u"Teapot E2E"_s);
        QCOMPARE(detail.StockData.price, 12.5);
        QCOMPARE(detail.StockData.barcode, u"4006381333931"_s);
        // The keys are the picture places, so both pictures were found under the places they were
        // saved in.
        QCOMPARE(detail.FnameDict.keys(), (QList<int>{0, 1}));
        QVERIFY(screens.shown("ImgDot1"));
    }

    void editItsPrice() {
        screens.tap(reveal(screens.item("mBtnEditStock")));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("StockEditor"); }, 15000));
        EditStockMain& editor = EditStockMain::Get();
        // The editor shows before its record is in; its fields and pictures are read only once it
        // is no longer busy.
        QVERIFY(QTest::qWaitFor([&] { return !editor.busy(); }, 15000));
        // The number names the record being changed, so it cannot be edited here.
        QVERIFY(editor.TxNumber->readOnly());
        QCOMPARE(editor.TextureObjDict.size(), 2);
        // The field already holds 12.5, and the 15.0 expected below needs the typed text to
        // replace it rather than follow it.
        typeInForm("TxPrice", u"15"_s);
        screens.tap(inEditor("btnSave"));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("StockEditor"); }, 30000));

        // Searching again opens the detail afresh; name and pictures are checked too, because a
        // price change must leave them alone.
        openDetail();
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        QCOMPARE(detail.StockData.price, 15.0);
        QCOMPARE(detail.StockData.partname, u"Teapot E2E"_s);
        QCOMPARE(detail.FnameDict.size(), 2);
    }

    void deleteIt() {
        screens.tap(reveal(screens.item("mBtnDeleteStock")));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BtnYes"); }, 15000));
        screens.tap("BtnYes");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("m_PnlStockDetail"); }, 15000));
        // The files may go later than the panel closes, so both are waited for together.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !QFile::exists(stockPicture(u"10001-A0301.JPG"_s)) &&
                       !QFile::exists(stockPicture(u"10001-A0301-1.JPG"_s));
            },
            15000));
        waitForNoMessage();
        INDSMgr& catalogue = INDSMgr::Get();
        QVERIFY(QTest::qWaitFor([&] { return catalogue.INRec.size() == 300; }, 20000));
        // The count alone would also be right if another item had gone, so the deleted number is
        // looked for as well.
        for (const ProductInfo& item : catalogue.INRec)
            QVERIFY(item.partno != number);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndStock)
#include "tst_e2e_stock.moc"
