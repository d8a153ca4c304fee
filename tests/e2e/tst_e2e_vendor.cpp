/*
 * Creates a second vendor straight in the server's database and picture folder, then uses the
 * screens as its ADMIN until the account is closed. The tests form one chain: the sign-in leads to
 * the logo, the company record, the data download and the closing, and the last test shows that
 * the same sign-in is refused. The download test leaves the closing panel open for the test after
 * it. Closing must remove this vendor's pictures and leave the demonstration vendor's folder in
 * place.
 */
#include "ScreenDriver.h"
#include "common/Credentials.h"
#include "content/PictureCache.h"
#include "core/MessageDlgs.h"
#include "i18n/TextImporter.h"
#include "pictures/PictureStore.h"
#include "seed/DemoSeed.h"
#include "setup/EditVendorMain.h"
#include "setup/UnRegisterVendor.h"
#include "storage/Storage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A second vendor beside the demonstration one: NORTHWIND (20002), its ADMIN with the demo
// password, a customer, stock, an invoice and a logo picture.
void seedNorthWind(const QString& database, const QString& pictureRoot) {
    QVERIFY(solk::Credentials::init());
    auto storage = solk::Storage::openSqlite(database.toStdString());
    storage->migrate();
    solk::SeedData data;
    data.vendor.number = "20002";
    data.vendor.account = "NORTHWIND";
    data.vendor.name = "North Wind Trading";
    // Written in mixed case on purpose for closesTheAccount(), which types the same address in
    // other letter cases.
    data.vendor.email = "Owner@NorthWind.example";
    data.vendor.currency = "USD";
    data.vendor.copath = "northwind";
    // The same name must stand here, in the logo list and in the picture written at the end, or
    // the header has no logo to fetch.
    data.vendor.logoname = "20002-00001.JPG";
    data.logos = {"20002-00001.JPG"};
    data.salesmen = {{"ADMIN", "North Admin", std::nullopt, std::nullopt}};
    solk::StockItem item;
    item.partno = "N001";
    item.partname = "Harbour Lantern";
    item.price = 12.5;
    data.stock = {item};
    solk::Customer customer;
    customer.number = "K001";
    customer.name = "Kowloon Lamps";
    data.customers = {customer};
    solk::SeedInvoice invoice;
    // The invoice is tied together by its keys: the line repeats this number, the header names
    // customer K001 and the line names stock item N001.
    invoice.header.invno = "NW-0001";
    invoice.header.saleman = "ADMIN";
    invoice.header.invdate = "2026-01-02";
    invoice.header.arno = "K001";
    invoice.header.arname = "Kowloon Lamps";
    solk::InvoiceLine line;
    line.invno = "NW-0001";
    line.itemno = 1;
    line.inno = "N001";
    line.inname = "Harbour Lantern";
    line.qty = 2;
    line.price = 12.5;
    invoice.lines = {line};
    data.invoices = {invoice};
    solk::applySeed(*storage, data, "solk2026", 7);
    // The size is checked again in showsItsOwnLogo(), to tell this picture from another.
    QImage logo(120, 120, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(logo.save(&buffer, "JPG"));
    solk::PictureStore pictures(pictureRoot.toStdString());
    // The first argument is the vendor's copath, so the file lands in the folder that
    // closesTheAccount() expects to be gone.
    QCOMPARE(pictures.write("northwind", "logo", "20002-00001.JPG", bytes.toStdString()),
             solk::PictureStore::Result::Ok);
}

} // namespace

// The ADMIN of a second vendor saves his company record, downloads his data, closes the
// account, and is back on the login screen with the vendor gone.
class EndToEndVendor : public QObject {
    Q_OBJECT

    ScreenDriver screens;

    QQuickItem* inCompany(const char* name) const { return screens.shownIn("CompanyEditor", name); }
    QQuickItem* inClosing(const char* name) const {
        return screens.shownIn("CloseAccountPanel", name);
    }
    // Types into a field of one screen: the customer editor has fields of the same names.
    void typeIn(const char* scope, const char* field, const QString& text) {
        QQuickItem* labeled = ScreenDriver::find(screens.item(scope), QString::fromLatin1(field));
        QVERIFY(labeled);
        // The named item is a labelled control; the keys must go to the text field inside it.
        auto* input = qvariant_cast<QQuickItem*>(labeled->property("input"));
        QVERIFY(input);
        input->forceActiveFocus();
        // With the old text selected, the first key replaces it, so a filled field ends up with
        // just the new text.
        QMetaObject::invokeMethod(input, "selectAll");
        // Works for Latin-1 text only: toLatin1() gives 0 for a character outside it.
        for (QChar c : text)
            QTest::keyClick(screens.window, c.toLatin1());
    }
    // Does not wait for an outcome, because the first caller expects the main screen and the last
    // one a refusal.
    void signInNorthWind() {
        screens.type("LoginVendortext", u"northwind"_s);
        screens.type("LoginSaletext", u"admin"_s);
        screens.type("LoginPwdtext", u"solk2026"_s);
        screens.tap("btnLogin");
    }
    void openCompany() {
        screens.openMenu();
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("m_MenuVendor"); }, 15000));
        screens.tap("m_MenuVendor");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("CompanyEditor"); }, 15000));
        // The panel shows before its record is loaded; the registration number tells that this
        // vendor's data is in.
        QVERIFY(QTest::qWaitFor([&] { return EditVendorMain::Get().TxRegNo->text() == u"20002"_s; },
                                15000));
        QVERIFY(screens.drawn());
    }
    void dismissMessage() {
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BtnOKNo"); }, 15000));
        screens.tap("BtnOKNo");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 15000));
    }

private slots:
    void initTestCase() {
        // The vendor has to be in the database before the server and screens start.
        seedNorthWind(screens.server.databasePath(), screens.server.pictureRoot());
        QVERIFY2(screens.start(), "the screens or solk-server did not start");
        // No copy of another run: the logo shown below is downloaded.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/companies"_s)
            .removeRecursively();
        signInNorthWind();
        QVERIFY(QTest::qWaitFor(
            [&] { return screens.shown("mainScreen") && !screens.shown("loginScreen"); }, 20000));
        QCOMPARE(Consts::CurrentVendor, u"20002"_s);
        // The session's path is the vendor's copath with a slash added, ready to be put before a
        // file name.
        QCOMPARE(Consts::CoPath, u"northwind/"_s);
    }

    // The catalogue header shows the vendor's own logo, fetched from its own folder: only a
    // downloaded picture is cached, never the placeholder of a missing one.
    void showsItsOwnLogo() {
        const QString cached = PictureCache::root() + u"/logo/20002-00001.JPG"_s;
        QVERIFY(QTest::qWaitFor(
            [&] {
                QQuickItem* logo = screens.item("LogoImage");
                return logo && logo->property("status").toInt() == 1 &&
                       logo->property("source").toString().contains(u"20002-00001.JPG"_s) &&
                       QFileInfo(cached).isFile();
            },
            20000));
        QCOMPARE(QImage(cached).size(), QSize(120, 120));
    }

    void savesTheCompanyRecord() {
        openCompany();
        QCOMPARE(EditVendorMain::Get().TxCompName->text(), u"North Wind Trading"_s);
        typeIn("CompanyEditor", "TxCompName", u"North Wind Lamps"_s);
        QCOMPARE(EditVendorMain::Get().TxCompName->text(), u"North Wind Lamps"_s);
        screens.tap(inCompany("btnRegister"));
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("CompanyEditor"); }, 15000));
        QVERIFY(TestApp::messageShows("00072"));
        // Moves the test's clock on, so that the timed message does not cover the menu.
        screens.app->scheduler->advance(2.5);

        // Read back from the server when the panel opens again.
        EditVendorMain::Get().TxCompName->setText(QString());
        openCompany();
        // The registration number may still be there from the first opening, so the wait in
        // openCompany() does not prove that the name has been read again.
        QVERIFY(QTest::qWaitFor(
            [&] { return EditVendorMain::Get().TxCompName->text() == u"North Wind Lamps"_s; },
            15000));
    }

    void downloadsTheData() {
        // The closing button ends the form: the form is scrolled to its end.
        QQuickItem* form = screens.item("companyForm");
        QVERIFY(form);
        // The furthest scroll position is the content height less the visible height, and 0 when
        // the whole form fits.
        form->setProperty(
            "contentY", std::max(0.0, form->property("contentHeight").toDouble() - form->height()));
        QVERIFY(screens.drawn());
        QQuickItem* button = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (button = inCompany("btnUnRegister")); }, 15000));
        screens.tap(button);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("CloseAccountPanel"); }, 15000));
        QVERIFY(screens.drawn());
        screens.tap(inClosing("btnDownload"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BtnOKNo"); }, 15000));
        // The path of the saved file is known only from the message, so its text is read before
        // the message is dismissed.
        const QString shown = MessageDlgs::instance().TextMsg->text();
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const auto match =
            QRegularExpression(u"(\\S+NORTHWIND-data-\\d{8}[^/]*\\.zip)"_s).match(shown);
        QVERIFY2(match.hasMatch(), qPrintable(shown));
        QFile zip(match.captured(1));
        QVERIFY2(zip.open(QIODevice::ReadOnly), qPrintable(zip.fileName()));
        QVERIFY(zip.fileName().startsWith(folder));
        const QByteArray bytes = zip.readAll();
        // A zip file starts with the letters PK and holds its entry names uncompressed, so they
        // can be searched for in the raw bytes without unpacking.
        QVERIFY(bytes.startsWith("PK"));
        for (const char* name : {"customers.csv", "stock.csv", "invoices.csv", "invoice_lines.csv"})
            QVERIFY2(bytes.contains(name), name);
        // Removed so that runs do not pile up files in the download folder.
        zip.remove();
        dismissMessage();
    }

    void closesTheAccount() {
        // The account name is already filled in; only the address and password are typed.
        QCOMPARE(UnRegisterVendor::Get().TxRegUserName->text(), u"NORTHWIND"_s);
        // Differs from the stored address in letter case only, and must still be accepted.
        typeIn("CloseAccountPanel", "TxRegEmail", u"owner@NORTHWIND.example"_s);
        typeIn("CloseAccountPanel", "TxPassword", u"solk2026"_s);
        screens.tap(inClosing("btnContinue"));
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("BtnYes"); }, 15000));
        QVERIFY(TestApp::messageShows("00063"));
        QVERIFY(screens.drawn());
        screens.tap("BtnYes");
        // Closing the account also signs the user out, so the login screen returns without a
        // logout.
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("loginScreen"); }, 20000));
        QVERIFY(!Consts::isLogined);
        QVERIFY(!screens.shown("CloseAccountPanel"));
        QVERIFY(!screens.shown("CompanyEditor"));
        QVERIFY(!QDir(screens.server.pictureRoot() + u"/northwind"_s).exists());
        QVERIFY(QDir(screens.server.pictureRoot() + u"/tolv"_s).exists());
    }

    void theVendorIsGone() {
        signInNorthWind();
        // The same vendor, name and password that worked in initTestCase() now bring a message.
        QVERIFY(QTest::qWaitFor([&] { return TestApp::messageShows("00065"); }, 15000));
        QVERIFY(screens.shown("loginScreen"));
        QVERIFY(!Consts::isLogined);
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndVendor)
#include "tst_e2e_vendor.moc"
