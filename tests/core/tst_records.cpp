/*
 * Checks the starting values of the record types and the shared application state, and that their
 * clear and reset routines bring those values back. The usual pattern is to build a record, move
 * its fields off their defaults, clear it and compare. Tests that touch Consts work on
 * process-wide state, so they create a TestApp first and set the working date, locale or settings
 * before the call that reads them. The tree node tests also cover index bounds and the removal of
 * ticked lines, using numbered lines built by a small helper.
 */
#include "TestApp.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/Records.h"

#include <QLocale>
#include <QUrl>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Builds a line whose number can be recognised after others are removed: itemno 3 also gets inno
// "A3". The tick state is what DeleteALLChecked acts on.
InvDetailInfo line(int itemno, bool checked) {
    InvDetailInfo detail;
    detail.itemno = itemno;
    detail.inno = u"A%1"_s.arg(itemno);
    detail.mChecked = checked;
    return detail;
}

// Counts the flags that are on by walking the table from AllowFuncInfo::flags() and reading each
// one through its member pointer. A flag missing from that table would not be counted, so the
// totals below depend on the table being complete.
int flagsOn(const AllowFuncInfo& allow) {
    int on = 0;
    for (const auto& flag : AllowFuncInfo::flags())
        on += allow.*flag.field ? 1 : 0;
    return on;
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test. A slot ending
// in _data supplies the rows for the slot of the same name without the suffix, so the two must be
// renamed together.
class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, even after a failure. The
    // default locale is process-wide, so without this a German row would change the date text seen
    // by later tests.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void clearedInvoiceHeaderIsDatedTodayAndExpanded_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        // Both rows describe 5 March 2026. The US short format puts the month first without
        // padding, the German one puts the day first with two digits, so a fixed format in the
        // record could not satisfy both.
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << u"3/5/26"_s;
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << u"05.03.26"_s;
    }
    void clearedInvoiceHeaderIsDatedTodayAndExpanded() {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        TestApp app;
        // The locale and working date have to be in place before the header is constructed,
        // because its constructor already fills in invdate as text.
        QLocale::setDefault(locale);
        Consts::SystemDate = QDateTime(QDate(2026, 3, 5), QTime(9, 30));

        InvHeaderInfo header;
        QCOMPARE(header.invdate, date);
        QVERIFY(header.misExpand);

        // Every field compared after Clear() is first moved off its cleared value. That is why
        // misExpand becomes false here: its cleared value is true, and leaving it alone would
        // prove nothing.
        header.mId = 4;
        header.saleman = u"S01"_s;
        header.invno = u"INV-1"_s;
        header.invdate = u"1/1/20"_s;
        header.arno = u"C1"_s;
        header.arname = u"Shop"_s;
        header.address = u"Road 1"_s;
        header.discount = header.discpct = header.addcharge = header.charpct = header.invamt = 3;
        header.currency = u"HKD"_s;
        header.remark = u"r"_s;
        header.customerid = u"0000001"_s;
        header.isCustomer = header.deleted = header.settled = 1;
        header.mChecked = true;
        header.misExpand = false;
        header.Clear();

        QCOMPARE(header.mId, 0);
        // The list holds pointers, so the header's own strings are inspected without being copied.
        for (const QString* text :
             {&header.saleman, &header.invno, &header.arno, &header.arname, &header.address,
              &header.remark, &header.currency, &header.customerid})
            QVERIFY(text->isEmpty());
        QCOMPARE(header.invdate, date);
        for (double amount :
             {header.discount, header.discpct, header.addcharge, header.charpct, header.invamt})
            QCOMPARE(amount, 0.0);
        // Each of the three was set to 1, so one that Clear() missed would leave the sum at 1
        // instead of 0.
        QCOMPARE(header.isCustomer + header.deleted + header.settled, 0);
        QVERIFY(!header.mChecked);
        QVERIFY(header.misExpand);
    }

    // The date follows the working date, not the clock.
    void invoiceHeaderDateFollowsTheWorkingDate() {
        TestApp app;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Consts::SystemDate = QDateTime(QDate(2024, 12, 31), QTime(23, 0));
        InvHeaderInfo header;
        QCOMPARE(header.invdate, u"12/31/24"_s);
        // The same header is reused across a year change. Moving the working date does not touch
        // it by itself; Clear() is what reads the date again, turning 12/31/24 into 1/1/25.
        Consts::SystemDate = QDateTime(QDate(2025, 1, 1), QTime(0, 5));
        header.Clear();
        QCOMPARE(header.invdate, u"1/1/25"_s);
    }

    void clearedVendorAllowsStockAndQuantities() {
        VendorInfo vendor;
        vendor.mId = 9;
        vendor.number = u"10001"_s;
        vendor.Email = u"a@b.c"_s;
        vendor.discount = vendor.balance = 5;
        vendor.mIsRegistered = vendor.mIsChecked = vendor.mIsExpand = vendor.isSelected = true;
        // These two clear to 1 rather than 0, so they start from 0 to make the change visible.
        vendor.viewstock = vendor.viewqty = 0;
        vendor.Clear();
        QCOMPARE(vendor.viewstock, 1);
        QCOMPARE(vendor.viewqty, 1);
        QCOMPARE(vendor.mId, 0);
        QVERIFY(vendor.number.isEmpty());
        QVERIFY(vendor.Email.isEmpty());
        // Both amounts were 5, so a missed one would leave 5 in the sum.
        QCOMPARE(vendor.discount + vendor.balance, 0.0);
        QVERIFY(!vendor.mIsRegistered && !vendor.mIsChecked && !vendor.mIsExpand &&
                !vendor.isSelected);
    }

    void clearedMemberIsActive() {
        MemberInfo member;
        member.mId = 3;
        member.number = u"C0001"_s;
        member.custid = u"0000009"_s;
        member.discount = member.creditterm = member.creditltd = member.balance = 2;
        // Active is the cleared state for a member, unlike the other three flags, so it starts out
        // false.
        member.mIsActive = false;
        member.mIsChecked = member.mIsExpand = member.isSelected = true;
        member.Clear();
        QVERIFY(member.mIsActive);
        QVERIFY(!member.mIsChecked && !member.mIsExpand && !member.isSelected);
        QCOMPARE(member.mId, 0);
        QVERIFY(member.number.isEmpty());
        QVERIFY(member.custid.isEmpty());
        QCOMPARE(member.discount + member.creditterm + member.creditltd + member.balance, 0.0);
    }

    // Unlike the other records here, a product keeps mId, mChecked and mIsExpand when cleared.
    // Code that reuses a product for a different row has to set those three itself.
    void productClearKeepsPositionAndFlags() {
        ProductInfo product;
        product.mId = 17;
        product.mChecked = true;
        product.mIsExpand = true;
        product.partno = u"A0001"_s;
        product.typegroup = 4;
        product.partname = u"Cup"_s;
        product.image = u"A0001.JPG"_s;
        product.price = product.onhandqty = product.discount = product.discpercent = 8;
        product.dealerdisc = 8;
        product.clear();
        QCOMPARE(product.mId, 17);
        QVERIFY(product.mChecked);
        QVERIFY(product.mIsExpand);
        QVERIFY(product.partno.isEmpty());
        QVERIFY(product.partname.isEmpty());
        QVERIFY(product.image.isEmpty());
        QCOMPARE(product.typegroup, 0);
        QCOMPARE(product.price + product.onhandqty + product.discount + product.discpercent +
                     product.dealerdisc,
                 0.0);
    }

    void permissionFlagsInTheirOrder() {
        // The order matters as well as the names: positions 4 and 14, counted from zero, are used
        // below and must stay delInv and chgSysSetting.
        const QStringList expected = {
            u"chgpwd"_s,  u"modCust"_s,  u"delCust"_s,      u"addCust"_s,     u"delInv"_s,
            u"seeCost"_s, u"modStock"_s, u"addStock"_s,     u"delStock"_s,    u"chgLogo"_s,
            u"chgAdv"_s,  u"chgBand"_s,  u"chgTypeGroup"_s, u"chgCompInfo"_s, u"chgSysSetting"_s};
        QStringList names;
        for (const auto& flag : AllowFuncInfo::flags())
            names.append(QString::fromLatin1(flag.name));
        QCOMPARE(names, expected);

        // Each name reaches its own flag.
        AllowFuncInfo allow;
        int count = 0;
        for (const auto& flag : AllowFuncInfo::flags()) {
            // Flags are switched on one after another and the total must rise by exactly one each
            // time. If two entries pointed at the same field, setting the first would already
            // raise the total by two and the comparison would fail.
            allow.*flag.field = true;
            QCOMPARE(flagsOn(allow), ++count);
        }
        AllowFuncInfo one;
        // The count above cannot tell whether a name is paired with the right field, so two
        // entries are checked against the named members. The record is replaced between them so
        // that the second starts with all flags off.
        one.*AllowFuncInfo::flags().at(4).field = true;
        QVERIFY(one.delInv);
        one = AllowFuncInfo();
        one.*AllowFuncInfo::flags().at(14).field = true;
        QVERIFY(one.chgSysSetting);
    }

    void permissionsClearAndSetAll() {
        AllowFuncInfo allow;
        QCOMPARE(flagsOn(allow), 0);
        allow.saleman = u"S01"_s;
        allow.setAll(true);
        // 15 is the length of the name list in the order test; a new permission changes both
        // places.
        QCOMPARE(flagsOn(allow), 15);
        allow.Clear();
        QCOMPARE(flagsOn(allow), 0);
        // The salesman code is not one of the flags, so flagsOn cannot see it and it needs its own
        // check.
        QVERIFY(allow.saleman.isEmpty());
    }

    void treeNodeStartsExpandedWithoutLines() {
        TreeViewItemData node;
        QVERIFY(node.mIsExpand);
        QVERIFY(!node.IsChild);
        QVERIFY(!node.mIsChecked);
        QCOMPARE(node.ChildCount(), 0);
        // With no lines even index 0 is out of range, and GetChild answers with null.
        QVERIFY(!node.GetChild(0));
    }

    void treeNodeGetChildBounds() {
        TreeViewItemData node;
        node.AddChild(line(1, false));
        node.AddChild(line(2, false));
        node.AddChild(line(3, false));
        QCOMPARE(node.ChildCount(), 3);
        QVERIFY(!node.GetChild(-1));
        // The count itself is the first index past the end: with three lines, 0 to 2 are valid and
        // 3 gives null.
        QVERIFY(!node.GetChild(node.ChildCount()));
        QVERIFY(node.GetChild(0));
        QCOMPARE(node.GetChild(0)->itemno, 1);
        QCOMPARE(node.GetChild(2)->itemno, 3);
        // The line is the node's own: a change through it stays.
        node.GetChild(1)->qty = 6;
        QCOMPARE(node.GetChild(1)->qty, 6.0);
    }

    // In each row, ticked[i] belongs to the line numbered i + 1, and kept lists the numbers that
    // should remain. Ticks at positions 0 and 3 of four lines therefore leave 2 and 3.
    void treeNodeDeleteAllChecked_data() {
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("none ticked")
            << QList<bool>{false, false, false, false} << QList<int>{1, 2, 3, 4};
        QTest::newRow("all ticked") << QList<bool>{true, true, true} << QList<int>{};
        QTest::newRow("first and last")
            << QList<bool>{true, false, false, true} << QList<int>{2, 3};
        QTest::newRow("alternate")
            << QList<bool>{false, true, false, true, false} << QList<int>{1, 3, 5};
        QTest::newRow("neighbours") << QList<bool>{false, true, true, false} << QList<int>{1, 4};
        QTest::newRow("no lines") << QList<bool>{} << QList<int>{};
    }
    void treeNodeDeleteAllChecked() {
        QFETCH(QList<bool>, ticked);
        QFETCH(QList<int>, kept);
        TreeViewItemData node;
        for (int i = 0; i < ticked.size(); ++i)
            node.AddChild(line(i + 1, ticked[i]));
        node.DeleteALLChecked();
        QList<int> left;
        for (int i = 0; i < node.ChildCount(); ++i)
            left.append(node.GetChild(i)->itemno);
        // Comparing whole lists checks that the surviving lines keep their order, not just that
        // the right ones survive.
        QCOMPARE(left, kept);
    }

    void productTypeTakesItsFieldsInOrder() {
        // The two names are neighbouring strings, so swapping them would still compile; different
        // texts make a swap show up.
        ProductTypeInfo type(3, u"Cups"_s, u"Tassen"_s, true);
        QCOMPARE(type.typeno, 3);
        QCOMPARE(type.typeName, u"Cups"_s);
        QCOMPARE(type.etypename, u"Tassen"_s);
        QVERIFY(type.isSelected);
        type.Clear();
        QCOMPARE(type.typeno, 0);
        QVERIFY(type.typeName.isEmpty());
        QVERIFY(type.etypename.isEmpty());
        QVERIFY(!type.isSelected);
    }

    void freshInstallationDefaults() {
        TestApp app;
        // The test application points the addresses at a closed port; a fresh installation has
        // only its built-in defaults.
        qunsetenv("SOLK_API_URL");
        qunsetenv("SOLK_PICTURE_URL");
        qunsetenv("SOLK_COMPANY_PATH");
        Consts::resetToDefaults();
        // Disturb the state, then start again.
        Consts::isLogined = true;
        Consts::CurrentCustomerid = u"0000042"_s;
        Consts::userCurrency = u"HKD"_s;
        Consts::userCurrenysymbol = u"HK$"_s;
        Consts::CurrentLogoName = u"MINE.JPG"_s;
        Consts::wkMode = WorkStatus::Wk_EditStockInfo;
        Consts::TempWorkMode = WorkStatus::Wk_SearchStock;
        Consts::skMode = StockStatus::Sk_Stock3;
        Consts::InvoiceState = InvoiceViewState::Deleted;
        Consts::wkProductType = ProductTypeCheck::CustomerSearch;
        Consts::FuncAllow.setAll(true);
        Consts::FuncAllow.saleman = u"S01"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"token"_s;
        Consts::bill_no.SaleInvoiceNo = u"00000005"_s;
        Consts::AdvRec.append(AdvInfo{1, u"a.jpg"_s, u"A1"_s, u"10001"_s});
        Consts::VendorData.viewqty = 0;
        Consts::CustomerViewStock = Consts::CustomerViewQty = false;
        Consts::HistoryApiName = u"invhistorydateapp"_s;
        Consts::mrResult = mrresult::mrYes;
        Consts::click_check = MouseClickCheck::ClickReset;
        Consts::bDoKeyEscape = false;
        Consts::last_itemno = 12;
        Consts::SumofItemAmount = 99;
        // The second reset is the one under test. It has to undo the values set above, including
        // those whose default is true or non-zero, such as CustomerViewStock, bDoKeyEscape and
        // VendorData.viewqty.
        Consts::resetToDefaults();

        QVERIFY(!Consts::isLogined);
        QCOMPARE(Consts::CurrentCustomerid, u"0000000"_s);
        QCOMPARE(Consts::userCurrency, u"USD"_s);
        QCOMPARE(Consts::userCurrenysymbol, u"$"_s);
        QCOMPARE(Consts::CurrentLogoName, u"LOGO17.JPG"_s);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QCOMPARE(Consts::TempWorkMode, WorkStatus::Wk_idle);
        QCOMPARE(Consts::skMode, StockStatus::Sk_idle);
        QCOMPARE(Consts::InvoiceState, InvoiceViewState::Normal);
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::Stock);
        QCOMPARE(flagsOn(Consts::FuncAllow), 0);
        QVERIFY(Consts::FuncAllow.saleman.isEmpty());
        // isNull() is stricter than isEmpty(): a string assigned "" is empty but not null, so
        // these members must return to a default-constructed QString.
        QVERIFY(Consts::CurrentSaleNo.isNull());
        QVERIFY(Consts::user_token.isNull());
        QVERIFY(Consts::CurrentVendor.isNull());
        QVERIFY(Consts::bill_no.SaleInvoiceNo.isEmpty());
        QVERIFY(Consts::AdvRec.isEmpty());
        QCOMPARE(Consts::VendorData.viewqty, 1);
        QVERIFY(Consts::CustomerViewStock);
        QVERIFY(Consts::CustomerViewQty);
        QCOMPARE(Consts::HistoryApiName, u"invhistorycustomerapp"_s);
        QCOMPARE(Consts::CoPath, u"tolv/"_s);
        QCOMPARE(Consts::mrResult, mrresult::mrNono);
        QCOMPARE(Consts::click_check, MouseClickCheck::OneClick);
        QVERIFY(Consts::bDoKeyEscape);
        QCOMPARE(Consts::last_itemno, 0);
        QCOMPARE(Consts::SumofItemAmount, 0.0);
        QCOMPARE(Consts::AppNo, 0);

        // Only the scheme and path are compared, so the default host can change without touching
        // this test.
        const QUrl api(Consts::httpurl);
        QCOMPARE(api.scheme(), u"https"_s);
        QCOMPARE(api.path(), u"/api/"_s);
        const QUrl pictures(Consts::httpImgurl);
        QCOMPARE(pictures.scheme(), u"https"_s);
        QCOMPARE(pictures.path(), u"/public/"_s);
    }

    void serverAddressesComeFromTheSettings() {
        TestApp app;
        // The environment variables are removed first so that the addresses compared below come
        // from the stored settings.
        qunsetenv("SOLK_API_URL");
        qunsetenv("SOLK_PICTURE_URL");
        AppConfig::setValue(u"ApiBaseAddress"_s, u"https://vendor.example/api/"_s);
        AppConfig::setValue(u"PictureBaseAddress"_s, u"https://pictures.example/public/"_s);
        // The settings must be written before this call, since the reset is what carries them into
        // httpurl and httpImgurl.
        Consts::resetToDefaults();
        QCOMPARE(Consts::httpurl, u"https://vendor.example/api/"_s);
        QCOMPARE(Consts::httpImgurl, u"https://pictures.example/public/"_s);
    }
};

// Supplies main(), which creates the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(RecordsTest)
#include "tst_records.moc"
