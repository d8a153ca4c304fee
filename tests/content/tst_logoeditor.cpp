/*
 * Tests the logo editor, opened from the customer editor, against a scripted server: selecting,
 * choosing, deleting and adding logos. Each test builds a Fixture that puts LOGO0108.JPG in use,
 * both in Consts and in the catalogue header, so a test can tell whether an action changed the
 * logo in use or just the selection. A tap selects a logo only if its picture is in the local
 * cache, so tests that tap one to select it call cache() first. Choosing a logo, or deleting the
 * one in use, must also reach the header and emit logoChosen.
 */
#include "TestApp.h"
#include "catalogue/INDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/LogoDSMgr.h"
#include "content/ResManager.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "customers/EditMemberMain.h"
#include "i18n/TextImporter.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Six records at five to a line make two grid lines, with V-00004.JPG alone on the second. On the
// first line, cell 1 is V-00001.JPG, cell 2 has no name and cell 3 is V-00002.JPG.
const QString Logos = uR"({"logo":[
    {"ImageName":"LOGO0108.JPG","VendorID":"V"},
    {"ImageName":"V-00001.JPG","VendorID":"V"},
    {"ImageName":"","VendorID":"V"},
    {"ImageName":"V-00002.JPG","VendorID":"V"},
    {"ImageName":"V-00003.JPG","VendorID":"V"},
    {"ImageName":"V-00004.JPG","VendorID":"V"}]})"_s;
// The fields in the order several logo commands end with. Tests put a command's own fields in
// front with +, since the comparison depends on order.
const Fields Common = {
    {u"vendor"_s, u"V"_s}, {u"custid"_s, u"0000000"_s}, {u"api_token"_s, u"tok"_s}};

// The press has to come before the tap, as in a real touch. For example, tap(list, 0, 1, 2)
// reports a double tap on the second logo of the first line.
void tap(ScrollList* list, int line, int cell, int count = 1) {
    list->activate(line, u"press"_s);
    list->activate(line, u"tap:%1:%2"_s.arg(cell).arg(count));
}

// Writes a small picture into the logo cache under the given name. Its content does not matter to
// the tests, only that the file exists.
void cache(const QString& name) {
    QImage logo(30, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ResManager::Get().saveCacheImage(u"logo/"_s, logo, name);
}

// The logo editor opened from the customer editor by a salesman with the logo permission; the
// logo in use is LOGO0108.JPG.
struct Fixture {
    // Declared before the application, which is given its address and is destroyed first.
    ScriptedServer server;
    TestApp app{&server};
    LogoDSMgr* logos = nullptr;
    SolkMain* main = nullptr;

    Fixture() {
        app.start();
        logos = &LogoDSMgr::Get();
        main = &SolkMain::Get();
        Consts::CurrentVendor = u"V"_s;
        Consts::user_token = u"tok"_s;
        Consts::CurrentCustomerid = u"0000000"_s;
        // The editor opens on this name, so it has to be set before open(). The header picture is
        // set to match below, giving later checks a known starting point.
        Consts::CurrentLogoName = u"LOGO0108.JPG"_s;
        Consts::FuncAllow.chgLogo = true;
        INDSMgr::Get().LogoImage->showCached(u"logo/"_s, Consts::CurrentLogoName);
        server.answer(u"getalllogo"_s, Logos);
        server.answer(u"setuserlogo"_s, uR"({"status":"1"})"_s);
        server.answer(u"updatelogo"_s, uR"({"status":"1"})"_s);
        // The deletion is answered with a bare 1 rather than a JSON status, and the editor
        // compares against that text.
        server.answer(u"deletelogo"_s, u"1"_s);
    }
    // Goes through the button of the customer editor, so the permission check is part of the path.
    // The count of 2 shows that the six records have been handled, not just requested.
    bool open() {
        EditMemberMain::Get().btnLogo->click();
        return server.waitFor(u"getalllogo"_s) &&
               TestApp::waitUntil([&] { return logos->grid()->count() == 2; });
    }
    Fields last(const QString& command) const {
        // An empty list stands for "never sent", which makes the comparison fail cleanly.
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? Fields() : requests.last().fields;
    }
};

} // namespace

class LogoEditorTest : public QObject {
    Q_OBJECT
private slots:
    // The editor opens on the logo in use with no row selected; without the permission it
    // does not open.
    void opensOnTheLogoInUse_data() {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("refused") << false;
    }
    void opensOnTheLogoInUse() {
        QFETCH(bool, allowed);
        Fixture f;
        QAbstractItemModelTester grid(f.logos->grid(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Comes after the fixture is built, because its constructor grants the permission.
        Consts::FuncAllow.chgLogo = allowed;
        if (!allowed) {
            EditMemberMain::Get().btnLogo->click();
            QVERIFY(TestApp::messageShows("00163"));
            QVERIFY(!f.main->panelSetLogo->shown());
            // Leaves time for a list request that should not be sent, so the count of 0 means
            // something.
            TestApp::settle();
            QCOMPARE(f.server.count(u"getalllogo"_s), 0);
            return;
        }
        QVERIFY(f.open());
        QVERIFY(f.main->panelSetLogo->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_SelectLogo);
        QCOMPARE(f.last(u"getalllogo"_s), Common);
        QCOMPARE(f.logos->LogoRec.size(), 6);
        // The mId of a record is its position in the list, counted from 0.
        QCOMPARE(f.logos->LogoRec[3].mId, 3);
        QCOMPARE(f.logos->LogoImageName->text(), u"LOGO0108.JPG"_s);
        QCOMPARE(f.logos->LogoImage->source(), u"image://cache/logo/LOGO0108.JPG"_s);
        // Five to a line; the row without a name shows the placeholder.
        const QVariantList first =
            f.logos->grid()->index(0).data(ScrollList::RowRole).toMap().value(u"cells"_s).toList();
        QCOMPARE(first.size(), 5);
        QCOMPARE(first[2].toMap().value(u"source"_s).toString(),
                 ResManager::Get().NoImage->source());
        QCOMPARE(first[4].toMap().value(u"imageName"_s).toString(), u"V-00003.JPG"_s);
    }

    // A single tap selects a logo whose picture is cached; a double tap, or a logo not in the
    // cache, selects nothing.
    void aTapSelectsACachedLogo_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("taps");
        QTest::addColumn<QString>("selected");
        // The columns are the cell, the number of taps and the name expected afterwards. In the
        // last three rows nothing is selected, so the name stays that of the logo in use.
        QTest::newRow("cached") << 1 << 1 << u"V-00001.JPG"_s;
        QTest::newRow("double tap") << 1 << 2 << u"LOGO0108.JPG"_s;
        QTest::newRow("not cached") << 3 << 1 << u"LOGO0108.JPG"_s;
        QTest::newRow("no name") << 2 << 1 << u"LOGO0108.JPG"_s;
    }
    void aTapSelectsACachedLogo() {
        QFETCH(int, cell);
        QFETCH(int, taps);
        QFETCH(QString, selected);
        Fixture f;
        QVERIFY(f.open());
        cache(u"V-00001.JPG"_s);
        // Makes certain that the picture of cell 3 is missing, whatever the cache held before;
        // otherwise the "not cached" row could select it.
        ResManager::Get().deleteCacheFile(u"logo/"_s, u"V-00002.JPG"_s);
        tap(f.logos->grid(), 0, cell, taps);
        QCOMPARE(f.logos->LogoImageName->text(), selected);
        QCOMPARE(f.logos->LogoImage->source(), u"image://cache/logo/"_s + selected);
    }

    // Choosing sends the name with custid twice, then shows it in the catalogue header and
    // closes; a refused choice changes nothing and the editor stays.
    void choosesTheLogoInUse_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("refused") << 500;
    }
    void choosesTheLogoInUse() {
        QFETCH(int, status);
        Fixture f;
        QVERIFY(f.open());
        // The body is the same in both rows, so the HTTP status alone decides whether the choice
        // is refused.
        f.server.answer(u"setuserlogo"_s, uR"({"status":"1"})"_s, status);
        QSignalSpy chosen(f.logos, &LogoDSMgr::logoChosen);
        // Without the cached picture the tap below would select nothing, and the save would send
        // LOGO0108.JPG.
        cache(u"V-00001.JPG"_s);
        tap(f.logos->grid(), 0, 1);
        f.logos->BtnSave->click();
        // Two own fields followed by the three common ones make five, with custid in second and
        // fourth place. Nothing is waited for, so the exchange must be over when the click
        // returns.
        QCOMPARE(f.last(u"setuserlogo"_s),
                 (Fields{{u"filename"_s, u"V-00001.JPG"_s}, {u"custid"_s, u"0000000"_s}} + Common));
        const bool accepted = status == 200;
        const QString inUse = accepted ? u"V-00001.JPG"_s : u"LOGO0108.JPG"_s;
        QCOMPARE(Consts::CurrentLogoName, inUse);
        QCOMPARE(INDSMgr::Get().LogoImage->source(), u"image://cache/logo/"_s + inUse);
        QCOMPARE(f.main->panelSetLogo->shown(), !accepted);
        QCOMPARE(Consts::wkMode, accepted ? WorkStatus::Wk_idle : WorkStatus::Wk_SelectLogo);
        // The signal is emitted once for an accepted choice and not at all for a refused one.
        QCOMPARE(chosen.size(), accepted ? 1 : 0);
    }

    // The question names the logo; yes deletes it when the server answers "1" and reloads with
    // the last logo selected; any other answer keeps everything. The logo in use, deleted,
    // leaves the catalogue header without a logo, as the server leaves the vendor.
    void deletesAfterTheQuestion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::newRow("deleted") << u"V-00001.JPG"_s << u"1"_s;
        QTest::newRow("refused") << u"V-00001.JPG"_s << u"0"_s;
        QTest::newRow("in use") << u"LOGO0108.JPG"_s << u"1"_s;
    }
    void deletesAfterTheQuestion() {
        QFETCH(QString, name);
        QFETCH(QString, answer);
        Fixture f;
        QVERIFY(f.open());
        QSignalSpy chosen(f.logos, &LogoDSMgr::logoChosen);
        // Needed twice: it lets the tap select V-00001.JPG, and it provides the file whose removal
        // or survival is checked later. LOGO0108.JPG needs no tap, as the editor opens on it.
        cache(name);
        if (name == u"V-00001.JPG"_s)
            tap(f.logos->grid(), 0, 1);
        QCOMPARE(f.logos->LogoImageName->text(), name);
        f.server.answer(u"deletelogo"_s, answer);
        MessageDlgs& dialogs = MessageDlgs::instance();

        f.logos->BtnDelete->click();
        QCOMPARE(dialogs.TextMsg->text(),
                 name + u"\r\n"_s + TextImporter::GetLangTextbyId(u"00063"_s));
        dialogs.BtnOKNo->click();
        // After the answer "no", a deletion sent by mistake would show up during this pause.
        TestApp::settle();
        QCOMPARE(f.server.count(u"deletelogo"_s), 0);

        f.logos->BtnDelete->click();
        dialogs.BtnYes->click();
        QVERIFY(f.server.waitFor(u"deletelogo"_s));
        // The file name sits between custid and the token here, so the common fields cannot be
        // reused.
        QCOMPARE(f.last(u"deletelogo"_s), (Fields{{u"vendor"_s, u"V"_s},
                                                  {u"custid"_s, u"0000000"_s},
                                                  {u"filename"_s, name},
                                                  {u"api_token"_s, u"tok"_s}}));
        // After a refusal the list is not read again: the single request is the one from opening,
        // and both the cached file and the selection remain.
        if (answer != u"1"_s) {
            QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00206"); }));
            TestApp::settle();
            QCOMPARE(f.server.count(u"getalllogo"_s), 1);
            QVERIFY(ResManager::Get().cacheFileExists(u"logo/"_s, name));
            QCOMPARE(f.logos->LogoImageName->text(), name);
            return;
        }
        // The next list no longer has the deleted name; V-00009.JPG takes its place. There are
        // still six records and the last is still V-00004.JPG, the one expected to be selected.
        f.server.answer(u"getalllogo"_s, QString(Logos).replace(name, u"V-00009.JPG"_s));
        QVERIFY(f.server.waitFor(u"getalllogo"_s, 2));
        QVERIFY(f.server.waitFor(u"/public/deleteoneimage.php/"_s));
        const auto removal = f.server.requestsFor(u"/public/deleteoneimage.php/"_s).first();
        QCOMPARE(removal.value(u"path"_s), u"tolv//Images/logo"_s);
        QCOMPARE(removal.value(u"file"_s), name);
        QVERIFY(!ResManager::Get().cacheFileExists(u"logo/"_s, name));
        // The request count above only shows that the list was asked for again, so the selection
        // is waited for until the answer has been handled.
        QVERIFY(
            TestApp::waitUntil([&] { return f.logos->LogoImageName->text() == u"V-00004.JPG"_s; }));
        QCOMPARE(f.logos->LogoImage->source(), u"image://cache/logo/V-00004.JPG"_s);
        // Deleting the logo in use empties the current name, puts the placeholder in the header
        // and emits the signal once. Deleting another logo leaves all three alone.
        const bool inUse = name == u"LOGO0108.JPG"_s;
        QCOMPARE(Consts::CurrentLogoName, inUse ? QString() : u"LOGO0108.JPG"_s);
        QCOMPARE(INDSMgr::Get().LogoImage->source(), inUse ? ResManager::Get().NoImage->source()
                                                           : u"image://cache/logo/LOGO0108.JPG"_s);
        QCOMPARE(chosen.size(), inUse ? 1 : 0);
    }

    // A new logo from the picture editor: named after the last one, uploaded to "logo",
    // registered, and the editor reopens its list on the logo in use.
    void aNewLogoIsNamedUploadedAndRegistered() {
        Fixture f;
        QVERIFY(f.open());
        // The quoted name has to lose its quotation marks and go up by one with its five digits
        // kept: V-00004.JPG gives V-00005.JPG.
        f.server.answer(u"getlastlogono"_s, u"\"V-00004.JPG\""_s);
        f.server.answer(u"/public/uploadImage.php"_s, u"ok"_s);
        f.logos->BtnReadFile->click();
        QVERIFY(f.main->PanelImageEditor->shown());
        ImageEditorUtils& editor = ImageEditorUtils::Get();
        QImage logo(600, 400, QImage::Format_RGB32);
        logo.fill(Qt::darkCyan);
        editor.showPicture(logo);
        editor.BtnCropSquare->click();
        editor.BtnCropOK->click();
        // Logos are cropped to a true square limited by the shorter side, so 600 by 400 becomes
        // 400 by 400. The same button gives a wide picture in the brand editor.
        QCOMPARE(editor.picture().size(), QSize(400, 400));
        editor.BtnSaveImage->click();

        QCOMPARE(f.last(u"getlastlogono"_s),
                 (Fields{{u"vendor"_s, u"V"_s}, {u"api_token"_s, u"tok"_s}}));
        // The upload and the registration are both complete when the save click returns; only the
        // new list read is waited for.
        const auto uploads = f.server.requestsFor(u"/public/uploadImage.php"_s);
        QCOMPARE(uploads.size(), 1);
        QVERIFY(uploads.first().body.contains("Images/logo/V-00005.JPG"));
        QCOMPARE(f.last(u"updatelogo"_s), (Fields{{u"filename"_s, u"V-00005.JPG"_s}} + Common));
        QVERIFY(TestApp::messageShows("00072"));
        QVERIFY(!f.main->PanelImageEditor->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_SelectLogo);
        QVERIFY(f.server.waitFor(u"getalllogo"_s, 2));
        // The new logo is stored but not put to use: the editor comes back on the old one, and the
        // new one still has to be chosen.
        QCOMPARE(f.logos->LogoImageName->text(), u"LOGO0108.JPG"_s);
        QVERIFY(ResManager::Get().cacheFileExists(u"logo/"_s, u"V-00005.JPG"_s));
    }

    // An empty list is reported and the rows shown before stay.
    void anEmptyListKeepsTheRows() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getalllogo"_s, uR"({"logo":[]})"_s);
        // Asks for the list again in the open editor, so there are earlier rows that the empty
        // answer could wrongly clear.
        f.logos->Init();
        QVERIFY(f.server.waitFor(u"getalllogo"_s, 2));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00070"); }));
        QCOMPARE(f.logos->LogoRec.size(), 6);
        QCOMPARE(f.logos->grid()->count(), 2);
    }
};

// Supplies main() for this test program; the moc include after it is needed because the class with
// Q_OBJECT is defined here and not in a header.
QTEST_MAIN(LogoEditorTest)
#include "tst_logoeditor.moc"
