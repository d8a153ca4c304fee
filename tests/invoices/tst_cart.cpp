/*
 * Drives the invoice cart from opening to settling against a scripted server, and checks both what
 * the screens show and which requests go out. A test builds a Cart, scripts the answers it needs,
 * opens the cart and clicks through InvEntryManager and its line and footer editors. An answer
 * must be in place before the step that asks for it: inputdataapp carries the header and lines,
 * inputdatacount a count and an amount as "3:1000". The header's line2 packs discount amount,
 * discount percent, charge amount, charge percent, total and remark, joined by "||".
 */
#include "CartFixture.h"
#include "app/AppStart.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PnlStockDetailScript.h"
#include "content/PictureCache.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvEntryManager.h"
#include "invoices/InvModifyDetailPanel.h"
#include "invoices/InvModifyHeaderPanel.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(WorkStatus)
Q_DECLARE_METATYPE(InvoiceViewState)

namespace {

// The item of the window named `name` that is on screen (other screens hold copies).
QQuickItem* shown(QQuickItem* node, const QString& name) {
    // An item under a hidden parent reports itself as not visible, so a hidden screen's whole
    // subtree can be skipped here. That keeps the search away from copies of the same editor
    // placed on other screens.
    if (!node->isVisible())
        return nullptr;
    if (node->objectName() == name)
        return node;
    // Depth first in child order, so the first visible match wins when several items share the
    // name.
    for (QQuickItem* child : node->childItems())
        if (QQuickItem* found = shown(child, name))
            return found;
    // Null is a normal result while the scene is still being built; callers poll with QTRY_VERIFY
    // until an item turns up.
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot without that ending, which then runs once per row.
class CartTest : public QObject {
    Q_OBJECT
private slots:
    // The header string feeds the request side, and the other columns hold the texts expected in
    // the footer. Each row reaches its total from the same line sum, so only the header fields
    // move it.
    void footerShowsAmountOrPercentAndTheTotal_data() {
        QTest::addColumn<QString>("headerLine2");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("code");
        // The lines sum to 200.
        QTest::newRow("nothing") << u"0||0||0||0||0||"_s << QString() << u"0%"_s << u"0%"_s
                                 << u"$200.00"_s << u"HKD"_s;
        // Plain amounts are taken off and added as they stand: 200 - 25 + 12.5 = 187.5.
        QTest::newRow("amounts") << u"25||0||12.5||0||0||"_s << u"USD"_s << u"$25.00"_s
                                 << u"$12.50"_s << u"$187.50"_s << u"USD"_s;
        // The percentage works on the line sum, before the charge: 10% of 200 is 20, and 200 - 20
        // + 15 = 195.
        QTest::newRow("percent discount, charge amount")
            << u"0||10||15||0||0||"_s << u"EUR"_s << u"10%"_s << u"$15.00"_s << u"$195.00"_s
            << u"EUR"_s;
        // With both kinds filled in, the total uses the percentages: 200 - 5% (10) + 10% (20) =
        // 210, where the amounts would give 190. The footer still shows the amounts $30.00 and
        // $20.00.
        QTest::newRow("percent wins") << u"30||5||20||10||0||"_s << u"JPY"_s << u"$30.00"_s
                                      << u"$20.00"_s << u"$210.00"_s << u"JPY"_s;
    }
    void footerShowsAmountOrPercentAndTheTotal() {
        QFETCH(QString, headerLine2);
        QFETCH(QString, currency);
        Cart cart;
        // Swaps the quoted currency code in the answer for the row's. The first row leaves it
        // empty, and the cart is then expected to fall back to HKD.
        cart.server.answer(
            u"inputdataapp"_s,
            threeLines(headerLine2).replace("\"USD\"", (u"\""_s + currency + u"\""_s).toUtf8()));
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        QVERIFY(SolkMain::Get().panelViewInvoice->shown());
        QTEST(entry.txtTotalDisc->text(), "discount");
        QTEST(entry.txtTotalAddCharge->text(), "charge");
        QTEST(entry.txtTotalAmount->text(), "total");
        QTEST(entry.LaCurreny->text(), "code");
        // Opening the cart also makes its currency the application's current one, which the footer
        // editor later changes and restores.
        QTEST(Consts::CurrentCurrency, "code");
        QCOMPARE(entry.txtInvNum->text(), u"00000124"_s);
        QCOMPARE(entry.txtCustName->text(), u"Wong/Lee"_s);
        QCOMPARE(entry.txtAddress->text(), u"12 Main St"_s);
    }

    // An HKD vendor in traditional Chinese: every amount of the cart and the item detail in one
    // format, rounded to cents; the editors get the numbers in full.
    void amountsShowInTheVendorsCurrencyOnEveryCartScreen() {
        Cart cart;
        // Both settings must stand before the cart opens, because the row texts are checked as
        // they were built on opening.
        Consts::userCurrency = u"HKD"_s;
        Consts::AppCurrentLanguage = u"zh-tw"_s;
        // Each line's last field is its amount after the 5% discount, for example 119.76 * 0.95 =
        // 113.772. The three amounts sum to 1613.537, the same figure the count answer gives.
        cart.server.answer(
            u"inputdataapp"_s,
            cartAnswer(u"12.345||0||0||5||0||"_s, u"HKD"_s,
                       {{u"00000124||1||A1||Pot||"_s, u"1||119.76||5||0||PCS||113.772"_s},
                        {u"00000124||2||A2||Pan||"_s, u"1||326.7||5||0||PCS||310.365"_s},
                        {u"00000124||3||A3||Lid||"_s, u"1||1252||5||0||PCS||1189.4"_s}}));
        cart.server.answer(u"inputdatacount"_s, u"3:1613.537"_s);
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        ScrollList* list = entry.mLoopListView();
        QStringList prices, amounts;
        for (int row = 0; row < list->count(); ++row) {
            const QVariantMap shown = list->data(list->index(row), ScrollList::RowRole).toMap();
            prices.append(shown.value(u"m_Unitprice"_s).toString());
            amounts.append(shown.value(u"m_Amount"_s).toString());
        }
        QCOMPARE(prices, (QStringList{u"HK$119.76"_s, u"HK$326.70"_s, u"HK$1,252.00"_s}));
        // Rounding is applied to the text of each row alone: 113.772 shows as 113.77 and 310.365
        // as 310.37, while the footer total is worked out from the unrounded amounts.
        QCOMPARE(amounts, (QStringList{u"HK$113.77"_s, u"HK$310.37"_s, u"HK$1,189.40"_s}));
        QCOMPARE(entry.txtTotalDisc->text(), u"HK$12.35"_s);
        QCOMPARE(entry.txtTotalAddCharge->text(), u"5%"_s);
        // 1613.537 - 12.345 + 80.67685
        QCOMPARE(entry.txtTotalAmount->text(), u"HK$1,681.87"_s);

        entry.onbtnSelectClick(1);
        QCOMPARE(InvModifyDetailPanel::Get().m_InputPrice->text(), u"326.7"_s);
        InvModifyDetailPanel::Get().m_btnQuit->click();
        entry.mbtnEditFooter->click();
        QCOMPARE(InvModifyHeaderPanel::Get().mDiscAmt->text(), u"12.345"_s);
        InvModifyHeaderPanel::Get().m_btnSave->click();
        // The saved total keeps all its decimals, 1681.86885, although the footer shows 1,681.87.
        // Sending the shown text back would lose part of a cent on the way.
        QCOMPARE(cart.last(u"addinputdata"_s).value(u"line2"_s),
                 u"12.345||0||0||5||1681.86885||"_s);

        PnlStockDetailScript& detail = PnlStockDetailScript::Get();
        QVERIFY(showItem(wok()));
        QCOMPARE(detail.mTxUnitPrice->text(), u"HK$10.00"_s);
        // The item detail shows the sum of the whole cart, 1613.537 rounded to cents, not the
        // amount of the item on view.
        QCOMPARE(detail.mSaleAmount->text(), u"HK$1,613.54"_s);
    }

    void rowsShowTheLinesAndKeepTheirMarks() {
        Cart cart;
        cart.openCart();
        ScrollList* list = cart.entry().mLoopListView();
        // The tester listens to the model's signals from here on and fails the test when a later
        // change, such as the marking below, breaks the item model rules.
        QAbstractItemModelTester tester(list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list->count(), 3);
        const QVariantMap first = list->data(list->index(0), ScrollList::RowRole).toMap();
        QCOMPARE(first.value(u"m_Partno"_s).toString(), u"A/100"_s);
        QCOMPARE(first.value(u"m_Partname"_s).toString(), u"Wok \"Pro\": 2"_s);
        QCOMPARE(first.value(u"m_Unit"_s).toString(), u"BOX/12"_s);
        QCOMPARE(first.value(u"m_Amount"_s).toString(), u"$30.00"_s);
        QCOMPARE(first.value(u"m_Image"_s).toString(), u"image://cache/stock/TOLV-A_100.JPG"_s);
        // The second line has no picture to show and gets the bundled placeholder instead of a
        // cache address.
        QCOMPARE(list->data(list->index(1), ScrollList::RowRole).toMap().value(u"m_Image"_s),
                 u"qrc:/Images/NoImage.png"_s);

        // Marks go by row index, counted from zero. An index past the end must be ignored without
        // touching the marks of real rows.
        cart.entry().OnCheckBoxClicked(2);
        cart.entry().OnCheckBoxClicked(7); // no such row
        QVERIFY(
            list->data(list->index(2), ScrollList::RowRole).toMap().value(u"checked"_s).toBool());
        QVERIFY(
            !list->data(list->index(0), ScrollList::RowRole).toMap().value(u"checked"_s).toBool());
    }

    // The date in the chosen language's short form, in Western digits, whatever the device's.
    void clockRunsWhileTheCartIsShown_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::newRow("English") << u"en"_s << u"3/5/26"_s;
        QTest::newRow("German") << u"de"_s << u"05.03.26"_s;
        QTest::newRow("Japanese") << u"ja"_s << u"2026/03/05"_s;
        // The Arabic short form puts a right-to-left mark after the day and the month. They are
        // invisible but part of the text, so the expected string has to contain them.
        QTest::newRow("Arabic") << u"ar"_s << u"5\u200f/3\u200f/2026"_s;
    }
    void clockRunsWhileTheCartIsShown() {
        QFETCH(QString, language);
        QFETCH(QString, date);
        Cart cart;
        Consts::AppCurrentLanguage = language;
        // The scripted scheduler stands in for the device clock, so the start time has to be set
        // before the cart opens and first writes its time.
        cart.app.scheduler->setStart(QDateTime(QDate(2026, 3, 5), QTime(9, 5, 0)));
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        // Hours, minutes and seconds are written without leading zeros, so 09:05:00 reads 9:5:0.
        QCOMPARE(entry.txtInvTime->text(), u"9:5:0"_s);
        QCOMPARE(entry.txtInvDate->text(), date);
        // The extra 0.2 of a second must not show: seven whole seconds have passed, so 9:5:0
        // becomes 9:5:7.
        cart.app.scheduler->advance(7.2);
        QCOMPARE(entry.txtInvTime->text(), u"9:5:7"_s);
        // Leaving the cart must stop its clock. A minute passes on the scheduler afterwards and
        // the text stays where it was.
        entry.mbtnQuit->click();
        cart.app.scheduler->advance(60);
        QCOMPARE(entry.txtInvTime->text(), u"9:5:7"_s);
    }

    // The back key closes one layer at a time: the line editor goes, the cart below it stays open,
    // and the work mode returns to idle.
    void backKeyClosesTheLineEditorAndItsWorkMode() {
        Cart cart;
        cart.openCart();
        cart.entry().onbtnSelectClick(1);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryManager);
        SolkMain::Get().onEscapeKey();
        QVERIFY(!cart.entry().mPnlInvEditDetail->shown());
        QVERIFY(SolkMain::Get().panelViewInvoice->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    // Answering No must send nothing, and answering Yes sends one request per checked line, in row
    // order, followed by a fresh read of the cart.
    void deleteSendsOnlyTheCheckedLines() {
        Cart cart;
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        entry.OnCheckBoxClicked(0);
        entry.OnCheckBoxClicked(2);
        entry.mbtnDelItem->click();
        QVERIFY(messageShows("00063"));
        MessageDlgs::instance().BtnOKNo->click(); // No
        QCOMPARE(cart.server.count(u"deleteinputdata"_s), 0);

        // Opening the cart has already read it, so the later check compares with this number
        // instead of expecting a fixed count.
        const int reads = cart.server.count(u"inputdataapp"_s);
        entry.mbtnDelItem->click();
        MessageDlgs::instance().BtnYes->click();
        QStringList keys;
        for (const auto& request : cart.server.requestsFor(u"deleteinputdata"_s))
            keys.append(request.value(u"linekey"_s));
        // The unchecked middle line, DT00002, must be missing here. Lines are named by their key,
        // not by their row.
        QCOMPARE(keys, (QStringList{u"DT00001"_s, u"DT00003"_s}));
        QVERIFY(cart.server.count(u"inputdataapp"_s) > reads); // read again
    }

    // Follows one line through the editor: opening fills the fields and takes the focus, a bad
    // number keeps the editor open, and a good save writes the line and closes it.
    void lineEditWritesTheLineBackAndRestoresTheWorkMode() {
        Cart cart;
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        InvModifyDetailPanel& editor = InvModifyDetailPanel::Get();
        entry.onbtnSelectClick(0);
        QVERIFY(entry.mPnlInvEditDetail->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryManager);
        // The editor changes wkMode while TempWorkMode stays idle; after the save at the end
        // wkMode is idle as well.
        QCOMPARE(Consts::TempWorkMode, WorkStatus::Wk_idle);
        QCOMPARE(editor.m_InputQty->text(), u"3"_s);
        QVERIFY(editor.m_InputQty->focused());
        QCOMPARE(editor.m_InputQty->tint(), u"#ffff3d"_s);

        // Steps have no lower bound.
        editor.m_InputQty->edit(u"0"_s);
        editor.m_btnSubQty->click();
        QCOMPARE(editor.m_InputQty->text(), u"-1"_s);

        // A field that is not a number saves nothing.
        editor.m_InputDisc->edit(u"five"_s);
        // The refusal is judged on the whole form. Nothing is sent and the editor stays open, so
        // the user can correct the field and save again.
        editor.m_btnSave->click();
        QVERIFY(messageShows("00530"));
        QVERIFY(entry.mPnlInvEditDetail->shown());
        QCOMPARE(cart.server.count(u"addinputdata"_s), 0);

        editor.m_InputQty->edit(u"3"_s);
        editor.m_InputDisc->edit(u"5"_s);
        editor.m_InputDealerDisc->edit(u"10"_s);
        editor.m_btnSave->click();
        const auto saved = cart.last(u"addinputdata"_s);
        QCOMPARE(saved.value(u"linekey"_s), u"DT00001"_s);
        // The discounts apply one after the other, not added up: 3 * 10 = 30, less 5% is 28.5,
        // less 10% is 25.65. Adding them to 15% would give 25.5. The slash of BOX/12 travels as
        // $2F.
        QCOMPARE(saved.value(u"line2"_s), u"3||10||5||10||BOX$2F12||25.65"_s);
        QCOMPARE(saved.value(u"amount"_s), u"25.65"_s);
        QVERIFY(!entry.mPnlInvEditDetail->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    // The total rule applied on saving is the footer's: a percentage, if there is one, is taken of
    // the sum, otherwise the plain amount counts.
    void footerEditSavesTheHeaderByTheTotalRule() {
        Cart cart;
        cart.server.answer(u"inputdataapp"_s, threeLines(u"0||5||0||0||0||10$ off"_s));
        // This amount differs on purpose from the 200 the lines sum to, so the saved total shows
        // that the sum comes from the count answer.
        cart.server.answer(u"inputdatacount"_s, u"3:1000"_s);
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        InvModifyHeaderPanel& editor = InvModifyHeaderPanel::Get();
        QCOMPARE(entry.txtTotalDisc->text(), u"5%"_s);
        QCOMPARE(entry.txtRemark->text(), u"10% off"_s);

        entry.mbtnEditFooter->click();
        QVERIFY(entry.mPnlInvEditFooter->shown());
        QCOMPARE(editor.mDiscPct->text(), u"5"_s);
        QCOMPARE(editor.mDiscAmt->text(), u"0"_s);
        QVERIFY(editor.mDiscPct->focused());
        QCOMPARE(editor.CurrencyDp->currentText(), u"(USD)US Dollar"_s);

        // Entering an amount clears the percentage, and the other way round.
        editor.mDiscAmt->edit(u"30"_s);
        QCOMPARE(editor.mDiscPct->text(), u"0"_s);
        editor.mAddCharge->edit(u"15"_s);
        // The percentage stands at 0 after the amount was entered, so one step up gives 1 and
        // clears the 15.
        editor.m_btnAddCharPct->click(); // a step counts as an entry
        QCOMPARE(editor.mCharPct->text(), u"1"_s);
        QCOMPARE(editor.mAddCharge->text(), u"0"_s);
        editor.mCharPct->edit(u"10"_s);
        editor.mRemark->edit(u"100% cotton"_s);
        // The option is looked up by its code, as its position in the list is no part of the test.
        // If it is missing, the index stays -1 and the currency check below fails.
        int euro = -1;
        for (int i = 0; i < editor.CurrencyDp->options().size(); ++i)
            if (editor.CurrencyDp->options()[i].text.startsWith(u"(EUR)"_s))
                euro = i;
        editor.CurrencyDp->choose(euro);
        // The choice takes effect at once, before the save; Quit therefore has something to undo.
        QCOMPARE(Consts::CurrentCurrency, u"EUR"_s);

        editor.m_btnSave->click();
        const auto saved = cart.last(u"addinputdata"_s);
        QCOMPARE(saved.value(u"linekey"_s), u"HD"_s);
        // 1000 - 30 + 10% of 1000; "%" travels as "$".
        QCOMPARE(saved.value(u"line2"_s), u"30||0||0||10||1070||100$ cotton"_s);
        QCOMPARE(saved.value(u"currency"_s), u"EUR"_s);
        // Saving the footer sends the number, customer and address along unchanged, with the slash
        // of Wong/Lee encoded again.
        QCOMPARE(saved.value(u"line1"_s), u"00000124||C001||Wong$2FLee||12 Main St"_s);
        QVERIFY(!entry.mPnlInvEditFooter->shown());
    }

    void footerEditRefusesWhatIsNotANumberAndQuitForgetsTheCurrency() {
        Cart cart;
        cart.openCart();
        InvEntryManager& entry = cart.entry();
        InvModifyHeaderPanel& editor = InvModifyHeaderPanel::Get();
        entry.onbtnFooterClick();
        // A decimal comma is refused as not a number. Reading it as 12.5 or as 125 would store a
        // charge nobody entered.
        editor.mAddCharge->edit(u"12,5"_s);
        editor.m_btnSave->click();
        QVERIFY(messageShows("00530"));
        QVERIFY(entry.mPnlInvEditFooter->shown());
        QCOMPARE(cart.server.count(u"addinputdata"_s), 0);

        // The first option only has to be something other than USD, which the next check confirms;
        // without that, the restore below would prove nothing.
        editor.CurrencyDp->choose(0);
        QVERIFY(Consts::CurrentCurrency != u"USD"_s);
        editor.m_btnQuit->click();
        QVERIFY(!entry.mPnlInvEditFooter->shown());
        QCOMPARE(Consts::CurrentCurrency, u"USD"_s);
        QCOMPARE(entry.LaCurreny->text(), u"USD"_s);
        QCOMPARE(entry.CurryImg->source(), u"qrc:/Countryimages/us.svg"_s);
    }

    // The columns invoiceStatus and clearStatus are HTTP codes. The flags tell whether the invoice
    // is requested, whether it ends as made with the cart emptied, and whether the cart screen
    // closes.
    void settle_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("invoiceStatus");
        QTest::addColumn<QByteArray>("cleared");
        QTest::addColumn<int>("clearStatus");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("quits");
        QTest::newRow("made") << u"Wong$2FLee"_s << u"2:50.5"_s << 200 << StatusOk << 200 << true
                              << true << true;
        // A count of 0 ends the settling without an invoice request, yet the cart closes just as
        // after a sale.
        QTest::newRow("empty cart")
            << u"Wong"_s << u"0:0"_s << 200 << StatusOk << 200 << false << false << true;
        QTest::newRow("invoice refused")
            << u"Wong"_s << u"2:50.5"_s << 500 << StatusOk << 200 << true << false << false;
        QTest::newRow("count failed")
            << u"Wong"_s << u"2:50.5"_s << 200 << StatusOk << 200 << false << false << false;
        QTest::newRow("cart not emptied") << u"Wong"_s << u"2:50.5"_s << 200 << QByteArray("down")
                                          << 500 << true << false << false;
        // The server may answer 200 and still refuse with status "0", so the body has to be judged
        // as well as the HTTP code.
        QTest::newRow("emptying refused")
            << u"Wong"_s << u"2:50.5"_s << 200 << QByteArray(R"({"status":"0"})") << 200 << true
            << false << false;
    }
    // Walks through one settlement: count, addnewinvoice, clearinputdata, then the next number and
    // a cleared customer. Rows that stop on the way must leave number, customer and lines as they
    // were.
    void settle() {
        QFETCH(QString, customer);
        QFETCH(QString, count);
        QFETCH(int, invoiceStatus);
        QFETCH(QByteArray, cleared);
        QFETCH(int, clearStatus);
        QFETCH(bool, asked);
        QFETCH(bool, made);
        QFETCH(bool, quits);
        // Held by pointer because the made row has to destroy this application midway, before it
        // builds a second one.
        auto cart = std::make_unique<Cart>();
        cart->server.answer(u"inputdataapp"_s,
                            threeLines().replace("Wong$2FLee", customer.toUtf8()));
        cart->server.answer(u"inputdatacount"_s, count);
        cart->server.answer(u"addnewinvoice"_s, u"00000130"_s, invoiceStatus);
        cart->server.answer(u"clearinputdata"_s, cleared, clearStatus);
        AppConfig::setValue(u"CurrentCustomer"_s, u"Wong/Lee"_s);
        AppConfig::setValue(u"CurrentTelNo"_s, u"2345 6789"_s);
        SolkMain& main = SolkMain::Get();
        INDSMgr::Get().LaTelNo->setText(u"2345 6789"_s);
        main.showCartState();
        cart->openCart();
        // The count turns bad only after the cart is open, so it is the one asked for while
        // settling that fails.
        if (QByteArray(QTest::currentDataTag()) == "count failed")
            cart->server.answer(u"inputdatacount"_s, u"busy"_s, 503);

        cart->entry().mbtnSettle->click();
        QCOMPARE(cart->server.count(u"addnewinvoice"_s), asked ? 1 : 0);
        // Emptying may follow only an accepted invoice; after a refusal the lines are still
        // needed.
        QCOMPARE(cart->server.count(u"clearinputdata"_s), asked && invoiceStatus == 200 ? 1 : 0);
        if (made) {
            const auto invoice = cart->last(u"addnewinvoice"_s);
            QCOMPARE(invoice.names().mid(0, 3),
                     (QStringList{u"isCustomer"_s, u"invamt"_s, u"sale"_s}));
            // The invoice amount is the one from the count answer "2:50.5", not the sum of the
            // three lines on screen.
            QCOMPARE(invoice.value(u"invamt"_s), u"50.5"_s);
            QCOMPARE(invoice.value(u"invdate"_s), Consts::SystemDate.date().toString(Qt::ISODate));
            // The next number is the one the server gave plus one, 00000130 to 00000131, with the
            // leading zeros kept. The 00000124 shown before plays no part.
            QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"00000131"_s);
            QCOMPARE(main.m_TxtBillNo->text(), u"00000131"_s);
            // The next cart has no customer: neither name nor telephone stays.
            QCOMPARE(AppConfig::text(u"CurrentCustomer"_s), QString());
            QCOMPARE(AppConfig::text(u"CurrentTelNo"_s), QString());
            QCOMPARE(main.m_TxtCustomerName->text(), QString());
            QCOMPARE(INDSMgr::Get().LaTelNo->text(), QString());
            // The badge counts the emptied cart again.
            QStringList commands;
            for (const auto& request : cart->server.requests)
                commands.append(request.command);
            // The search starts from the emptying request, because counts sent before it say
            // nothing about the badge afterwards.
            const qsizetype emptied = commands.lastIndexOf(u"clearinputdata"_s);
            QCOMPARE(commands.at(emptied - 1), u"addnewinvoice"_s);
            QVERIFY(commands.indexOf(u"inputdatacount"_s, emptied) > emptied);
            // The next cart shows the next number.
            cart->server.answer(u"inputdataapp"_s, QByteArray(R"({"inputdata":[]})"));
            cart->openCart();
            QCOMPARE(cart->entry().txtInvNum->text(), u"00000131"_s);
            QCOMPARE(cart->entry().mLoopListView()->count(), 0);

            // Started again on these settings, the catalogue header shows no customer.
            QFile file(AppConfig::settingsFile());
            // The settings are taken into memory while the first application still exists, then
            // written back for the second one.
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray settings = file.readAll();
            file.close();
            cart.reset();
            ScriptedServer server;
            server.answer(u"inputdatacount"_s, u"0:0"_s);
            server.answer(u"getallstock"_s,
                          QByteArray(R"({"stock":[{"partno":"A1","partname":"Pot"}]})"));
            TestApp restarted(&server);
            // The old settings go in after the second application is built and before start(), so
            // that it starts on them.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(settings);
            file.close();
            restarted.start();
            Consts::CurrentVendor = u"TOLV"_s;
            SolkMain::Get().onbtnStockClick();
            // The catalogue arrives after the click returns, so the header is checked only once
            // its single item is in.
            QVERIFY(TestApp::waitUntil([] { return INDSMgr::Get().INRec.size() == 1; }));
            QCOMPARE(SolkMain::Get().m_TxtCustomerName->text(), QString());
            QCOMPARE(INDSMgr::Get().LaTelNo->text(), QString());
            return;
        }
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"00000124"_s);
        QCOMPARE(main.m_TxtBillNo->text(), u"00000124"_s);
        QCOMPARE(AppConfig::text(u"CurrentCustomer"_s), u"Wong/Lee"_s);
        QCOMPARE(AppConfig::text(u"CurrentTelNo"_s), u"2345 6789"_s);
        QCOMPARE(INDSMgr::Get().LaTelNo->text(), u"2345 6789"_s);
        QCOMPARE(main.panelViewInvoice->shown(), !quits);
        if (quits) {
            QVERIFY(main.panelStock->shown());
            return;
        }
        QCOMPARE(cart->entry().mLoopListView()->count(), 3);
        QCOMPARE(cart->server.count(u"deleteinputdata"_s), 0);
        // Rows where emptying was never tried end here. The two left are those whose invoice was
        // accepted and whose cart was not emptied.
        if (cart->server.count(u"clearinputdata"_s) == 0)
            return;
        // The invoice was made but the cart still holds it: said so, and settling again finishes.
        QVERIFY(MessageDlgs::instance().MessageDlg->shown());
        QCOMPARE(MessageDlgs::instance().TextMsg->text(),
                 text("00660").replace(u"{0}"_s, u"00000130"_s));
        QCOMPARE(cart->entry().txtInvNum->text(), u"00000124"_s);
        cart->server.answer(u"clearinputdata"_s, StatusOk);
        MessageDlgs::instance().BtnOKNo->click();
        cart->entry().mbtnSettle->click();
        // Settling again sends the whole sequence, including a second addnewinvoice. The scripted
        // server answers with 00000130 once more, so the next number is again 00000131.
        QCOMPARE(cart->server.count(u"addnewinvoice"_s), 2);
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, u"00000131"_s);
        QCOMPARE(AppConfig::text(u"CurrentTelNo"_s), QString());
        QVERIFY(main.panelStock->shown());
    }

    // A missing customer is noticed before any count or invoice request goes out, and the user is
    // sent to the customer list instead.
    void settleWithoutCustomerChoosesOneFirst() {
        Cart cart;
        cart.server.answer(u"inputdataapp"_s, threeLines().replace("Wong$2FLee", ""));
        cart.openCart();
        cart.entry().mbtnSettle->click();
        SolkMain& main = SolkMain::Get();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryCustomer);
        QVERIFY(main.panelCustomer->shown());
        QVERIFY(!main.panelViewInvoice->shown());
        QCOMPARE(cart.server.count(u"inputdatacount"_s), 0);
        QCOMPARE(cart.server.count(u"addnewinvoice"_s), 0);

        // The customer list hands the pick back through the cart header, then leaves.
        cart.server.answer(u"inputdataapp"_s, threeLines());
        // The cart is read again on the way back, which is how the new name reaches the header.
        main.onbtnCustomerQuitClick();
        QVERIFY(main.panelViewInvoice->shown());
        QCOMPARE(cart.entry().txtCustName->text(), u"Wong/Lee"_s);
    }

    void addItemsGoesToTheCatalogueForTheCart() {
        Cart cart;
        cart.openCart();
        cart.entry().mbtnAddItem->click();
        SolkMain& main = SolkMain::Get();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_InvEntryAddItem);
        QVERIFY(main.panelStock->shown());
        QVERIFY(!main.panelViewInvoice->shown());
    }

    void editorsTakeTheFocusOnTheScreenThatOpenedThem() {
        Cart cart;
        // Declared after the cart so that it is destroyed first: the QML scene goes before the
        // application objects it shows.
        QQmlApplicationEngine engine;
        AppStart::prepareEngine(engine);
        engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        QVERIFY(!engine.rootObjects().isEmpty());
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        SolkMain& main = SolkMain::Get();
        main.panelLogin->hide();
        main.panelStock->show();
        QQuickItem* root = window->contentItem();

        // The line editor is placed by the cart, the item detail and the invoice list alike.
        main.onbtnCartClick();
        cart.entry().onbtnSelectClick(0);
        // Items and focus arrive through the event loop, so both are polled. The item is looked up
        // anew because other screens hold an editor with the same name.
        QTRY_VERIFY(shown(root, u"m_InputQtyInput"_s));
        QTRY_VERIFY(shown(root, u"m_InputQtyInput"_s)->hasActiveFocus());
        InvModifyDetailPanel::Get().m_btnQuit->click();

        cart.entry().onbtnFooterClick();
        QQuickItem* remark = nullptr;
        QTRY_VERIFY((remark = shown(root, u"mRemark"_s)));
        remark->forceActiveFocus();
        // The footer editor gives its first focus to the discount percentage. The pause gives a
        // late focus request time to arrive, which would pull the cursor out of the remark.
        TestApp::settle(50);
        QVERIFY(remark->hasActiveFocus());
        QVERIFY(InvModifyHeaderPanel::Get().mRemark->focused());
        InvModifyHeaderPanel::Get().m_btnQuit->click();

        cart.entry().onbtnQuitClick();
        // The modify button is used with this permission granted, and the same line editor must
        // then appear on the item detail with its quantity focused.
        Consts::FuncAllow.modStock = true;
        main.OpenStockDetailPnl();
        QVERIFY(showItem(wok(QString())));
        PnlStockDetailScript::Get().mBtnModify->click();
        QTRY_VERIFY(shown(root, u"m_InputQtyInput"_s));
        QTRY_VERIFY(shown(root, u"m_InputQtyInput"_s)->hasActiveFocus());
    }
};

// Supplies main() with a Qt application object. The moc file included below is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(CartTest)
#include "tst_cart.moc"
