/*
 * Searches the invoice history, copies a settled invoice and checks that the copy turns up as an
 * open one, all through the screens on a real server. The slots run in declaration order: the
 * history stays open from one to the next, the search brings up INV-00000101, the copy is made
 * from its row, and copiedNumber carries the new number into the last slot. Rows on the screen are
 * used for tapping, while InvDSMgr's mItemDataList is read where the whole result matters. The
 * history and the open invoices both fill that list, so its content depends on the screen opened
 * last.
 */
#include "ScreenDriver.h"
#include "core/Common.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "invoices/InvDSMgr.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The history on the demo server: a settled invoice found by its customer's name, copied into
// a new invoice whose number is shown, and found again among the open invoices.
class EndToEndHistory : public QObject {
    Q_OBJECT

    ScreenDriver screens;
    // Set by copyIt and read by theCopyIsAnOpenInvoice; it stays empty if the copy fails before
    // its message appears.
    QString copiedNumber;

    // Reads a missing item as empty text, so it can be called while rows are still being made.
    static QString textOf(QQuickItem* item) {
        return item ? item->property("text").toString() : QString();
    }

    // Limits the search to the history panel, since the invoice screens may use the same names.
    QQuickItem* inHistory(const char* name) const {
        return screens.shownIn("panelHistoryInvoice", name);
    }

    // The shown history row of an invoice.
    QQuickItem* historyRow(const QString& invno) const {
        QQuickItem* list = screens.item("historyList");
        if (!list)
            return nullptr;
        // Goes through the headers by number and skips those that do not exist or are hidden,
        // rather than stopping at the first gap. An invoice beyond header 39 is not found.
        for (int i = 0; i < 40; ++i) {
            QQuickItem* row = ScreenDriver::find(list, u"historyHeader%1"_s.arg(i));
            if (row && row->isVisible() && textOf(ScreenDriver::find(row, u"m_TxtNo"_s)) == invno)
                return row;
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        screens.signIn(u"S01"_s);
    }

    void openTheHistory() {
        screens.openMenu();
        screens.tap("m_MenuHistoryInvoice");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelHistoryInvoice"); }, 15000));
        // The last three days: the invoice settled yesterday.
        QVERIFY(QTest::qWaitFor([&] { return historyRow(u"INV-00000114"_s); }, 15000));
    }

    void findByCustomer() {
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        // All days comes first: the history opens with the last three days only, and the search is
        // to reach further back.
        screens.tap(inHistory("TogAlldays"));
        screens.tap(inHistory("TgCustomer"));
        QQuickItem* field = inHistory("SearchText");
        QVERIFY(field);
        // Typed keys are added to what the field holds, so it has to be empty before the first
        // one.
        QVERIFY(QTest::qWaitFor([&] { return textOf(field).isEmpty(); }, 15000));
        screens.tap(field);
        // One key event per letter, as from a keyboard. The text is plain ASCII, so toLatin1 loses
        // nothing.
        for (QChar c : u"garden centre"_s)
            QTest::keyClick(screens.window, c.toLatin1());
        screens.tap(inHistory("BtnSearch"));
        QVERIFY(QTest::qWaitFor([&] { return historyRow(u"INV-00000101"_s); }, 15000));
        const QString customer =
            textOf(ScreenDriver::find(historyRow(u"INV-00000101"_s), u"m_TxtARName"_s));
        QCOMPARE(customer, u"New Territories Garden Centre(C0003)"_s);
        // Only that customer's invoices are found: the one settled yesterday too.
        QVERIFY(historyRow(u"INV-00000114"_s));
        // The check runs over the data and not the rows, as rows out of view may not exist. With
        // duplicates removed, one customer must remain; an empty result fails as well.
        QStringList customers;
        for (const TreeViewItemData& node : InvDSMgr::Get().mItemDataList)
            customers.append(node.InvHeaderRec.arno);
        customers.removeDuplicates();
        QCOMPARE(customers, QStringList{u"C0003"_s});
    }

    void copyIt() {
        QQuickItem* row = historyRow(u"INV-00000101"_s);
        QVERIFY(row);
        screens.tap(ScreenDriver::find(row, u"ImgCheckBox"_s));
        // The row is looked up again on every poll, because ticking the box may rebuild the list.
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem* box =
                    ScreenDriver::find(historyRow(u"INV-00000101"_s), u"ImgCheckBox"_s);
                return box && box->property("checked").toBool();
            },
            15000));
        // The number meant for the next cart. The copy is expected to use it up, which is why it
        // is read before the tap.
        const QString before = Consts::bill_no.SaleInvoiceNo;
        screens.tap(inHistory("BtnCopy"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BtnYes"); }, 15000));
        screens.tap("BtnYes");
        // Built from the same translated text as the message, so the test holds in any language.
        // What follows the prefix is the new invoice's number.
        const QString prefix = TextImporter::GetLangTextbyId(u"00043"_s) + u" : "_s;
        QVERIFY(QTest::qWaitFor(
            [&] { return MessageDlgs::instance().TextMsg->text().startsWith(prefix); }, 15000));
        copiedNumber = MessageDlgs::instance().TextMsg->text().mid(prefix.size());
        QVERIFY(!copiedNumber.isEmpty());
        QCOMPARE(copiedNumber, before);
        // The next cart takes the number after the copy, and the header shows it.
        const QString next = Common::IncStrbyone(copiedNumber, 20, true);
        QCOMPARE(Consts::bill_no.SaleInvoiceNo, next);
        QVERIFY(
            QTest::qWaitFor([&] { return textOf(screens.item("m_TxtBillNo")) == next; }, 15000));
        // The tick must be gone after the copy, or a second tap on the button would copy the same
        // invoice again.
        QVERIFY(!ScreenDriver::find(historyRow(u"INV-00000101"_s), u"ImgCheckBox"_s)
                     ->property("checked")
                     .toBool());
    }

    void theCopyIsAnOpenInvoice() {
        // The message goes after its three seconds.
        screens.app->scheduler->advance(3.5);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        screens.tap(inHistory("historyBack"));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("panelHistoryInvoice"); }, 15000));
        screens.tap("m_ShowInvoice");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("InvoiceLists"); }, 15000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The invoice with the copied number decides: while its three lines or its
                // customer are not there yet, the answer is false and the wait goes on.
                for (const TreeViewItemData& node : InvDSMgr::Get().mItemDataList) {
                    if (node.InvHeaderRec.invno == copiedNumber)
                        return node.ChildCount() == 3 && node.InvHeaderRec.arno == u"C0003"_s;
                }
                return false;
            },
            15000));
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndHistory)
#include "tst_e2e_history.moc"
