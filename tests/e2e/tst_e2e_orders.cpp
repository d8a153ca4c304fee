/*
 * Takes one sale through the screens from the item list to the printed page, checking the visible
 * texts against the data in InvDSMgr. The slots run in the order declared and build on one
 * another: the cart filled first is the one later given a customer, changed, settled and printed.
 * Two fields carry results forward, the expected total from the discount step and the invoice
 * number from the settling step. Waits with time limits stand between the taps, since panels and
 * server answers arrive later than the tap that asks for them.
 */
#include "ScreenDriver.h"
#include "core/CartLines.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/SolkMain.h"
#include "i18n/MoneyText.h"
#include "invoices/InvDSMgr.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// The ordering road on the demo server: two items into the cart, a quantity and a 10% discount
// changed, settled, found in the open invoices with the right total, and printed.
class EndToEndOrders : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    // Set while settling and used again by printTheInvoice to pick out the right invoice.
    QString settledNumber;
    // Worked out in tenPercentDiscount and compared with the server's invoice after settling.
    double expectedTotal = 0;

    // A missing item gives an empty text, so this can be used in a wait before the item exists.
    static QString textOf(QQuickItem* item) {
        return item ? item->property("text").toString() : QString();
    }

    // Types into a text field found by name inside an edit panel.
    void typeInto(const char* panel, const char* field, const QString& text) {
        QQuickItem* input = screens.shownIn(panel, field);
        QVERIFY2(input, field);
        // Key clicks go to the window, which hands them to the item with the focus; without this
        // the text could land elsewhere.
        input->forceActiveFocus();
        // Selecting the old text lets the first key replace it. Otherwise a 3 typed beside a 1
        // would read 13 or 31.
        QMetaObject::invokeMethod(input, "selectAll");
        for (QChar c : text)
            QTest::keyClick(screens.window, c.toLatin1());
    }

    // Opens the item's detail panel from the list and adds it from there. It returns after the
    // panel has closed, so the next call finds the list uncovered.
    void addToCart(const char* item) {
        QQuickItem* row = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (row = screens.shownIn("m_INLineWithPic", item)); },
                                15000));
        screens.tap(row);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_PnlStockDetail"); }, 15000));
        screens.tap("mBtnAddtoCar");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("m_PnlStockDetail"); }, 15000));
    }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"ADMIN"_s);
    }

    void twoItemsIntoTheCart() {
        addToCart("item-A0001");
        addToCart("item-A0002");
        QVERIFY(QTest::qWaitFor([&] { return SolkMain::Get().m_ShowCart->enabled(); }, 15000));
        screens.tap("m_ShowCart");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelViewInvoice"); }, 15000));
        // The lines must be in the data and also drawn, because changeAQuantity taps one of them
        // next.
        QVERIFY(QTest::qWaitFor([&] { return InvDSMgr::Get().TotalEntryItemCount() == 2; }, 15000));
        QVERIFY(QTest::qWaitFor([&] { return screens.shownIn("InvoiceEntryViewList", "cartLine"); },
                                15000));
    }

    void pickTheCustomer() {
        screens.tap("mbtnEditCustomer");
        QQuickItem* row = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (row = screens.shownIn("CustomerList", "customerRow0")); }, 15000));
        // Taps the name inside the row, not the middle of the row.
        screens.tap(ScreenDriver::find(row, u"mTxtName"_s));
        // Both conditions are needed: the list has to be gone as well as the cart shown, or the
        // next tap could meet the list.
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shown("panelViewInvoice") && !screens.shown("CustomerList"); },
            15000));
        QVERIFY(
            QTest::qWaitFor([&] { return !textOf(screens.item("txtCustName")).isEmpty(); }, 15000));
    }

    void changeAQuantity() {
        // Takes whichever cart line is found first, so the check below accepts the new quantity on
        // any line.
        screens.tap(screens.shownIn("InvoiceEntryViewList", "cartLine"));
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shownIn("panelViewInvoice", "EditLinePanel") != nullptr; },
            15000));
        typeInto("panelViewInvoice", "m_InputQtyInput", u"3"_s);
        screens.tap(screens.shownIn("panelViewInvoice", "m_btnSave"));
        QVERIFY(QTest::qWaitFor(
            [&] { return !screens.shownIn("panelViewInvoice", "EditLinePanel"); }, 15000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The count runs from 1 and the index from 0, hence i - 1. A null line is skipped.
                for (int i = 1; i <= InvDSMgr::Get().TotalEntryItemCount(); ++i) {
                    const InvDetailInfo* line = InvDSMgr::Get().GetEntryDataByIndex(i - 1);
                    if (line && line->qty == 3)
                        return true;
                }
                return false;
            },
            15000));
    }

    void tenPercentDiscount() {
        screens.tap("mbtnEditFooter");
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shownIn("panelViewInvoice", "EditHeaderPanel") != nullptr; },
            3000));
        typeInto("panelViewInvoice", "mDiscPctInput", u"10"_s);
        screens.tap(screens.shownIn("panelViewInvoice", "mHeader_btnSave"));
        QVERIFY(QTest::qWaitFor(
            [&] { return !screens.shownIn("panelViewInvoice", "EditHeaderPanel"); }, 15000));
        QVERIFY(QTest::qWaitFor(
            [&] { return textOf(screens.item("txtTotalDisc")).contains(u"10"_s); }, 15000));
        // Summed after the quantity was changed, so the amounts already hold the new value. The 10
        // passed below is the discount; the other charges are zero.
        double items = 0;
        for (int i = 0; i < InvDSMgr::Get().TotalEntryItemCount(); ++i)
            items += InvDSMgr::Get().GetEntryDataByIndex(i)->amount;
        expectedTotal = CartLines::invoiceTotal(items, 0, 10, 0, 0);
        // The demo vendor's HKD, in cents, as the screen shows it.
        QCOMPARE(textOf(screens.item("txtTotalAmount")), MoneyText::of(expectedTotal));
        // The comparison above formats both sides alike, so the currency sign is checked on its
        // own.
        QVERIFY(textOf(screens.item("txtTotalAmount")).startsWith(u"HK$"_s));
    }

    void settleAndFindTheInvoice() {
        // Until the sale is settled this holds the number shown on the cart, to see it change.
        // Afterwards it is replaced by the number one step before the cart's next one.
        settledNumber = textOf(screens.item("txtInvNum"));
        QVERIFY(!settledNumber.isEmpty());
        screens.tap("mbtnSettle");
        // The question may not appear, so a wait that runs out is no failure here.
        if (QTest::qWaitFor([&] { return screens.shown("BtnYes"); }, 4000))
            screens.tap("BtnYes");
        // Settled: the cart closes and the next number is the cart's.
        const bool settled = QTest::qWaitFor(
            [&] {
                // A closed cart alone does not prove a sale; the bill number must have moved on
                // too.
                return !screens.shown("panelViewInvoice") &&
                       textOf(screens.item("m_TxtBillNo")) != settledNumber;
            },
            5000);
        // On failure the text of the message on screen is printed, which usually tells the reason.
        QVERIFY2(settled, qPrintable(textOf(screens.item("TxMsg"))));
        // The cart's next number follows the number the server gave the invoice.
        settledNumber = Common::IncStrbyone(Consts::bill_no.SaleInvoiceNo, 20, false);
        // An open message would lie over the invoice list, so it is answered and must be gone
        // first.
        if (screens.shown("BtnOKNo"))
            screens.tap("BtnOKNo");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 15000));

        // Calls the button's handler directly instead of tapping it.
        SolkMain::Get().onbtnInvoiceClick();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("InvoiceLists"); }, 15000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Looked through again on each try, since the list fills while the wait runs.
                for (int i = 0; i < InvDSMgr::Get().TreeViewItemCount(); ++i) {
                    const TreeViewItemData* node = InvDSMgr::Get().GetItemDataByIndex(i);
                    if (node && node->InvHeaderRec.invno == settledNumber)
                        return true;
                }
                return false;
            },
            15000));
        // The headers show first; the lines follow.
        QVERIFY(QTest::qWaitFor([] { return !InvDSMgr::Get().linesPending(); }, 15000));
        // Searched afresh once the lines are in, because ChildCount below counts them.
        const TreeViewItemData* found = nullptr;
        for (int i = 0; i < InvDSMgr::Get().TreeViewItemCount(); ++i) {
            const TreeViewItemData* node = InvDSMgr::Get().GetItemDataByIndex(i);
            if (node && node->InvHeaderRec.invno == settledNumber)
                found = node;
        }
        QVERIFY(found);
        // Amounts are doubles, so they are compared to within half a cent and not for equality.
        QVERIFY(qAbs(found->InvHeaderRec.invamt - expectedTotal) < 0.005);
        QCOMPARE(found->ChildCount(), 2);
    }

    void printTheInvoice() {
        // Tick the invoice, print, and render what the browser was given.
        QQuickItem* header = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (header = screens.shownIn("InvoiceLists", "invoiceHeader")); }, 15000));
        // Ticks the settled invoice and clears the tick on all others, so the print request covers
        // this one alone.
        for (int i = 0; i < InvDSMgr::Get().TreeViewItemCount(); ++i) {
            const TreeViewItemData* node = InvDSMgr::Get().GetItemDataByIndex(i);
            InvDSMgr::Get().SetHeaderCheckBoxByIndex(i, node && node->InvHeaderRec.invno ==
                                                                    settledNumber);
        }
        screens.tap("BtnPrint");
        // The test application's browser keeps the addresses it is asked to open. The wait also
        // makes sure that last() has something to return.
        QVERIFY(QTest::qWaitFor([&] { return !screens.app->browser->opened.isEmpty(); }, 15000));
        const QUrl page = screens.app->browser->opened.last();
        QVERIFY(page.query().contains(u"ticket="_s));

        const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
        // The checks up to here have run by now; only the reading of the page needs the browser.
        if (chromium.isEmpty())
            QSKIP("chromium is not installed");
        // A new, empty profile keeps the run apart from the user's own settings and cache.
        QTemporaryDir profile;
        // --dump-dom writes out the page as it stands after loading. The address must stay last,
        // because the second run cuts it off the end.
        QStringList arguments{u"--headless"_s,
                              u"--disable-gpu"_s,
                              u"--disable-quic"_s,
                              u"--no-first-run"_s,
                              u"--disable-background-networking"_s,
                              u"--disable-component-update"_s,
                              u"--disable-sync"_s,
                              u"--user-data-dir="_s + profile.path(),
                              u"--dump-dom"_s,
                              page.toString()};
        // Chromium refuses to start as root with its sandbox on. Put at the front, the option
        // leaves the address last.
        if (geteuid() == 0)
            arguments.prepend(u"--no-sandbox"_s);
        QProcess browser;
        browser.start(chromium, arguments);
        QVERIFY(browser.waitForFinished(60000));
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        // The last four characters of the number are enough here. On failure the start of the page
        // is printed.
        QVERIFY2(dom.contains(settledNumber.right(4)), qPrintable(dom.left(400)));
        QVERIFY2(dom.contains(u"A0001"_s), qPrintable(dom.mid(dom.indexOf(u"<table"_s), 1500)));
        QVERIFY(dom.contains(u"A0002"_s));

        // Without the ticket the page shows nothing.
        QUrl bare = page;
        // The same address with its query, and so the ticket, removed.
        bare.setQuery(QString());
        browser.start(chromium, QStringList(arguments.mid(0, arguments.size() - 1))
                                    << bare.toString());
        QVERIFY(browser.waitForFinished(60000));
        QVERIFY(!QString::fromUtf8(browser.readAllStandardOutput()).contains(u"A0001"_s));
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndOrders)
#include "tst_e2e_orders.moc"
