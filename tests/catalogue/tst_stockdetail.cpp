/*
 * Drives the stock detail panel through its buttons and handlers, with a scripted server behind
 * it, and checks both the widgets and the requests sent. A case creates a Cart, sets the work mode
 * or permissions in Consts, shows an item and then acts on it. Consts::wkMode decides whether an
 * added line goes to the cart or to an existing invoice, and which panel follows, so it has to be
 * set before the add button is clicked. The panel, the main window and the message dialog are
 * singletons reached through accessors, while the Cart belongs to the single case.
 */
#include "CartFixture.h"
#include "catalogue/PnlStockDetailScript.h"
#include "content/PictureCache.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "invoices/InvModifyDetailPanel.h"

#include <QFile>
#include <QtTest>

// Makes the enum known to Qt's meta-type system, through which QTest carries column values from
// the data function to QFETCH.
Q_DECLARE_METATYPE(WorkStatus)
Q_DECLARE_METATYPE(InvoiceViewState)

// The item detail over the catalogue: its pictures, the line it orders and where the line goes.
class StockDetailTest : public QObject {
    Q_OBJECT
private slots:
    void quantitySteps_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("result");
        QTest::newRow("0 - 1") << u"0"_s << false << u"0"_s;
        // Minus is refused only when the starting quantity is zero or less. 0.5 is above zero, so
        // it steps down to -0.5, whereas 0 and -2 stay as they are.
        QTest::newRow("0.5 - 1") << u"0.5"_s << false << u"-0.5"_s;
        QTest::newRow("2.5 + 1") << u"2.5"_s << true << u"3.5"_s;
        // Binary fractions make steps like this one inexact, so the row also checks that the field
        // shows 3.99 without a tail of digits.
        QTest::newRow("4.99 - 1") << u"4.99"_s << false << u"3.99"_s;
        QTest::newRow("0.1 + 1") << u"0.1"_s << true << u"1.1"_s;
        QTest::newRow("-2 - 1") << u"-2"_s << false << u"-2"_s;
        QTest::newRow("not a number") << u"two"_s << true << u"two"_s;
    }
    void quantitySteps() {
        QFETCH(QString, start);
        QFETCH(bool, plus);
        Cart cart;
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        QVERIFY(showItem(wok(QString())));
        QCOMPARE(detail.mInputQty->text(), u"1"_s);
        detail.mInputQty->edit(start);
        (plus ? detail.mBtnAddQty : detail.mBtnSubQty)->click();
        // QTEST compares with the "result" column of the current row directly, which is why that
        // column is not fetched above.
        QTEST(detail.mInputQty->text(), "result");
        if (start == u"two"_s)
            QVERIFY(messageShows("00530"));
    }

    void openingShowsTheItemAndTheCart() {
        Cart cart;
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        // The answer is a line count and an amount joined by a colon: 4 goes to the badge, 87.5 to
        // the sale amount as $87.50, and the next item number becomes 4 + 1 = 5.
        cart.server.answer(u"inputdatacount"_s, u"4:87.5"_s);
        // Nothing is asked while the tap that opens the panel is being handled.
        const auto asked = cart.server.requests.size();
        // Init() is called directly so that the state before the answers arrive can be seen: the
        // item is already stored, but the add button stays disabled until loading ends.
        detail.Init(wok(QString()));
        QCOMPARE(detail.StockData.partno, u"A100"_s);
        QVERIFY(detail.loading());
        QVERIFY(!detail.mBtnAddtoCar->enabled());
        QCOMPARE(cart.server.requests.size(), asked);
        QVERIFY(TestApp::waitUntil([&detail] { return !detail.loading(); }));
        QVERIFY(detail.mBtnAddtoCar->enabled());
        QCOMPARE(detail.mTxUnitPrice->text(), u"$10.00"_s);
        QCOMPARE(detail.mTxQty->text(), u"7"_s);
        QVERIFY(detail.mImgCar->shown());
        QCOMPARE(detail.mImgCar->text(), u"4"_s);
        QCOMPARE(detail.mSaleAmount->text(), u"$87.50"_s);
        QCOMPARE(Consts::last_itemno, 5);

        // A failed count must clear the earlier figures. The badge showing 4 is hidden and the
        // amount returns to zero, so no old total stands beside the new item.
        cart.server.answer(u"inputdatacount"_s, u"busy"_s, 503);
        QVERIFY(showItem(wok(QString())));
        QVERIFY(!detail.mImgCar->shown());
        QCOMPARE(detail.mSaleAmount->text(), u"$0.00"_s);
    }

    void addingGoesWhereTheWorkModeSays_data() {
        QTest::addColumn<WorkStatus>("mode");
        QTest::addColumn<InvoiceViewState>("list");
        QTest::newRow("catalogue") << WorkStatus::Wk_idle << InvoiceViewState::Normal;
        QTest::newRow("cart") << WorkStatus::Wk_InvEntryAddItem << InvoiceViewState::Normal;
        QTest::newRow("settled invoice")
            << WorkStatus::Wk_InvInvoiceAddItem << InvoiceViewState::Settled;
        QTest::newRow("customer invoice")
            << WorkStatus::Wk_InvInvoiceAddItem << InvoiceViewState::Customer;
    }
    void addingGoesWhereTheWorkModeSays() {
        QFETCH(WorkStatus, mode);
        QFETCH(InvoiceViewState, list);
        Cart cart;
        // The invoice already holds four lines, so the added one gets item number 5, which appears
        // in line1 below.
        cart.server.answer(u"invoicecount"_s,
                           QByteArray(R"({"result":[{"count":4,"amount":99}]})"));
        SolkMain& main = SolkMain::Get();
        main.onbtnStockClick();
        Consts::wkMode = mode;
        Consts::InvoiceState = list;
        Consts::CurModifyBillno = u"00000077"_s;
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        main.OpenStockDetailPnl();
        QVERIFY(showItem(wok(QString())));
        detail.mInputQty->edit(u"3"_s);
        // Opening the item has already asked for the count, so the number of requests is noted
        // here and only a later one can satisfy the check at the end.
        const int counts = cart.server.count(u"inputdatacount"_s);
        detail.mBtnAddtoCar->click();
        QVERIFY(!main.m_PnlStockDetail->shown());

        if (mode == WorkStatus::Wk_InvInvoiceAddItem) {
            QCOMPARE(cart.server.count(u"addinputdata"_s), 0);
            // The requests and the change of panel are complete when click() returns, so they can
            // be read at once without waiting.
            const auto added = cart.last(u"custaddnewinvdetail"_s);
            QCOMPARE(cart.last(u"invoicecount"_s).value(u"invno"_s), u"00000077"_s);
            QCOMPARE(added.value(u"line1"_s), u"00000077||5||A100||Wok||"_s);
            // The invoice line starts with the discount 5 and has the quantity 3 in third place,
            // while the cart line below has these two the other way round. The amount is the same
            // for both: 3 x 10 less 5% is 28.5, and less 10% is 25.65.
            QCOMPARE(added.value(u"line2"_s), u"5||10||3||10||PCS||25.65"_s);
            QVERIFY(main.panelWorkInvoice->shown());
            // Adding a line must leave the list the user came from unchanged, whether settled or
            // customer, so that the work panel returns to the same one.
            QCOMPARE(Consts::InvoiceState, list);
            return;
        }
        const auto added = cart.last(u"addinputdata"_s);
        QCOMPARE(added.value(u"linekey"_s), u"DT00004"_s); // three lines counted
        QCOMPARE(added.value(u"line1"_s), u"00000124||4||A100||Wok||"_s);
        QCOMPARE(added.value(u"line2"_s), u"3||10||5||10||PCS||25.65"_s);
        QCOMPARE(cart.server.count(u"custaddnewinvdetail"_s), 0);
        if (mode == WorkStatus::Wk_InvEntryAddItem) {
            QVERIFY(main.panelViewInvoice->shown());
            // The cart's add mode ends with the added line. If it stayed set, a later add from the
            // catalogue would be treated as another cart addition.
            QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
            QCOMPARE(cart.entry().mLoopListView()->count(), 3);
        } else {
            QVERIFY(main.panelStock->shown());
            QVERIFY(cart.server.count(u"inputdatacount"_s) > counts); // the badge again
        }
    }

    void aFailedInvoiceCountAddsNothingToTheInvoice() {
        Cart cart;
        cart.server.answer(u"invoicecount"_s, u"down"_s, 500);
        Consts::wkMode = WorkStatus::Wk_InvInvoiceAddItem;
        Consts::CurModifyBillno = u"00000077"_s;
        QVERIFY(showItem(wok(QString())));
        // Without the count there is no item number for the new line, so the line is not sent. The
        // panel still returns to the invoice.
        PnlStockDetailScript::Get().onAddtoCarClick();
        QCOMPARE(cart.server.count(u"custaddnewinvdetail"_s), 0);
        QVERIFY(SolkMain::Get().panelWorkInvoice->shown());
    }

    void picturesStopAtTheFirstGap() {
        Cart cart;
        // Slots 0, 1 and 3 on the server; the number has a "/".
        for (const QString& name : {u"TOLV-A_1.JPG"_s, u"TOLV-A_1-1.JPG"_s, u"TOLV-A_1-3.JPG"_s})
            cart.server.answer(Pictures + name, jpeg());
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        // The slash cannot be part of a file name, so it is replaced by an underscore:
        // "TOLV-A/1.JPG" becomes "TOLV-A_1.JPG". Slot 0 uses that name and slot n adds "-n" before
        // the extension.
        QVERIFY(showItem(wok(u"TOLV-A/1.JPG"_s)));
        QCOMPARE(detail.FnameDict.keys(), (QList<int>{0, 1}));
        // Slot 2 is asked for once and found missing, which ends the search. Slot 3 exists on the
        // server but is not requested, so FnameDict keeps an unbroken run of slots from 0.
        QCOMPARE(cart.server.count(Pictures + u"TOLV-A_1-2.JPG"_s), 1);
        QCOMPARE(cart.server.count(Pictures + u"TOLV-A_1-3.JPG"_s), 0);
        QCOMPARE(detail.mStockImage->source(), u"image://cache/stock/TOLV-A_1.JPG"_s);
        QCOMPARE(detail.ImgDot[1]->source(), u"image://cache/stock/TOLV-A_1-1.JPG"_s);
        for (int slot = 2; slot < PnlStockDetailScript::Slots; ++slot)
            QVERIFY(detail.ImgDot[slot]->source().isEmpty());

        detail.onRightClick();
        QCOMPARE(detail.currentImageNo, 1);
        // Slot 1 is the last picture held, so a further step right has nowhere to go and both the
        // number and the image stay.
        detail.onRightClick();
        QCOMPARE(detail.currentImageNo, 1);
        QCOMPARE(detail.mStockImage->source(), u"image://cache/stock/TOLV-A_1-1.JPG"_s);
        // A dot without a picture is ignored, so currentImageNo continues to name a slot present
        // in FnameDict.
        detail.btnDotImgClick(3);
        QCOMPARE(detail.currentImageNo, 1);
        detail.onLeftClick();
        QCOMPARE(detail.currentImageNo, 0);

        // All ten: next from 8 is 9, from 9 nothing.
        for (int slot = 0; slot < 10; ++slot)
            cart.server.answer(
                Pictures + PnlStockDetailScript::slotPictureName(u"TOLV-B.JPG"_s, slot), jpeg());
        QVERIFY(showItem(wok(u"TOLV-B.JPG"_s)));
        QCOMPARE(detail.FnameDict.size(), 10);
        // Jumping to slot 8 leaves one step to the last slot, so the two right clicks test the
        // move onto 9 and then the stop at the end.
        detail.btnDotImgClick(8);
        detail.onRightClick();
        QCOMPARE(detail.currentImageNo, 9);
        detail.onRightClick();
        QCOMPARE(detail.currentImageNo, 9);

        // No picture name: nothing asked for, the placeholder and ten dots.
        auto pictureRequests = [&cart] {
            return std::count_if(
                cart.server.requests.cbegin(), cart.server.requests.cend(),
                [](const auto& request) { return request.command.startsWith(Pictures); });
        };
        // Counted before the item is shown, because the earlier items in this case have already
        // requested pictures.
        const auto asked = pictureRequests();
        QVERIFY(showItem(wok(QString())));
        QCOMPARE(pictureRequests(), asked);
        QVERIFY(detail.FnameDict.isEmpty());
        QCOMPARE(detail.mStockImage->source(), u"qrc:/Images/NoImage.png"_s);
        QCOMPARE(detail.currentImageNo, 0);
        for (Picture* dot : detail.ImgDot)
            QVERIFY(dot->source().isEmpty());
    }

    void permissionsRefuse_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("price and discount") << u"mBtnModify"_s;
        QTest::newRow("edit") << u"mBtnEditStock"_s;
        QTest::newRow("delete") << u"mBtnDeleteStock"_s;
    }
    void permissionsRefuse() {
        QFETCH(QString, button);
        Cart cart;
        // Everything is allowed first and then two rights are withdrawn, so a refusal can only
        // come from these two. Changing the price and editing the item both depend on modStock.
        Consts::FuncAllow.setAll(true);
        Consts::FuncAllow.modStock = false;
        Consts::FuncAllow.delStock = false;
        SolkMain& main = SolkMain::Get();
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        main.OpenStockDetailPnl();
        QVERIFY(showItem(wok(QString())));
        // Taken after the item has loaded, so any further request would have to come from the
        // refused button.
        const int sent = static_cast<int>(cart.server.requests.size());
        // The column holds object names, so renaming a button's object makes findChild return null
        // and this line would then call through a null pointer.
        detail.findChild<Button*>(button)->click();
        QVERIFY(messageShows("00163"));
        QVERIFY(!MessageDlgs::instance().BtnYes->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(main.m_PnlStockDetail->shown());
        QVERIFY(!detail.PnlInvDetail->shown());
        QVERIFY(!main.panelEditStock->shown());
        QCOMPARE(cart.server.requests.size(), sent);
        // The refusal has no Yes button to answer and goes away by itself, within 2.1 seconds on
        // the manual clock.
        cart.app.scheduler->advance(2.1);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    void lineEditorSetsTheLineOfTheDetail() {
        Cart cart;
        Consts::FuncAllow.modStock = true;
        // Set to the cart's add mode so that the case can tell a restored mode from one merely
        // reset to idle. The add at the end relies on it too.
        Consts::wkMode = WorkStatus::Wk_InvEntryAddItem;
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        InvModifyDetailPanel& editor = InvModifyDetailPanel::Get();
        SolkMain::Get().OpenStockDetailPnl();
        QVERIFY(showItem(wok(QString())));
        detail.mInputQty->edit(u"2"_s);
        detail.mBtnModify->click();
        QVERIFY(detail.PnlInvDetail->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_PnlStockDetailScript);
        QCOMPARE(editor.m_InputQty->text(), u"2"_s);
        QCOMPARE(editor.m_InputPrice->text(), u"10"_s);
        QCOMPARE(editor.m_InputDisc->text(), u"5"_s);
        QCOMPARE(editor.m_InputDealerDisc->text(), u"10"_s);

        // Quit keeps the line as it was and gives the work mode back.
        editor.m_InputPrice->edit(u"99"_s);
        editor.m_btnQuit->click();
        QVERIFY(!detail.PnlInvDetail->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryAddItem);
        QCOMPARE(detail.mUnitPriceVal, 10.0);

        detail.mBtnModify->click();
        editor.m_InputQty->edit(u"4"_s);
        // The saved values travel to the cart line: 4 x 4.99 with both discounts at 0 gives 19.96.
        // Only the working value mUnitPriceVal takes the new price.
        editor.m_InputPrice->edit(u"4.99"_s);
        editor.m_InputDisc->edit(u"0"_s);
        editor.m_InputDealerDisc->edit(u"0"_s);
        editor.m_btnSave->click();
        QVERIFY(!detail.PnlInvDetail->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryAddItem);
        QCOMPARE(detail.mInputQty->text(), u"4"_s);
        QCOMPARE(detail.mUnitPriceVal, 4.99);
        QCOMPARE(detail.mTxUnitPrice->text(), u"$10.00"_s); // the shown price stays

        detail.mBtnAddtoCar->click();
        QCOMPARE(cart.last(u"addinputdata"_s).value(u"line2"_s), u"4||4.99||0||0||PCS||19.96"_s);
        QVERIFY(SolkMain::Get().panelViewInvoice->shown());
    }

    void deleteStockRemovesItsPicturesAndTheItem() {
        Cart cart;
        Consts::FuncAllow.delStock = true;
        // Two pictures are served so that deletion has to cover the numbered slots as well as the
        // main one. Showing the item puts them in the cache.
        for (const QString& name : {u"TOLV-A100.JPG"_s, u"TOLV-A100-1.JPG"_s})
            cart.server.answer(Pictures + name, jpeg());
        cart.server.answer(u"/public/deleteoneimage.php/"_s, u"ok"_s);
        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        SolkMain::Get().OpenStockDetailPnl();
        QVERIFY(showItem(wok()));
        QVERIFY(QFile::exists(PictureCache::root() + u"/stock/TOLV-A100-1.JPG"_s));
        detail.mBtnDeleteStock->click();
        QVERIFY(messageShows("00063"));
        QVERIFY(MessageDlgs::instance().TextMsg->text().startsWith(u"A100\r\n"_s));
        MessageDlgs::instance().BtnYes->click();
        QCOMPARE(cart.last(u"deletestock"_s).value(u"number"_s), u"A100"_s);
        // The picture removals may still be on their way after the click, so the case waits for
        // both requests before reading them.
        QVERIFY(cart.server.waitFor(u"/public/deleteoneimage.php/"_s, 2));
        QStringList deleted;
        for (const auto& request : cart.server.requestsFor(u"/public/deleteoneimage.php/"_s))
            deleted.append(request.value(u"file"_s));
        // Sorting makes the check independent of the order of the requests. The hyphen sorts
        // before the full stop, so the "-1" name comes first.
        deleted.sort();
        QCOMPARE(deleted, (QStringList{u"TOLV-A100-1.JPG"_s, u"TOLV-A100.JPG"_s}));
        QVERIFY(!QFile::exists(PictureCache::root() + u"/stock/TOLV-A100-1.JPG"_s));
        QVERIFY(!SolkMain::Get().m_PnlStockDetail->shown());
        QVERIFY(cart.server.count(u"getallstock"_s) > 0);
    }
};

QTEST_MAIN(StockDetailTest)
#include "tst_stockdetail.moc"
