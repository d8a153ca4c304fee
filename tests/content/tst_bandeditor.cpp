/*
 * Runs the brand picture editor through its buttons, its lists and a few direct calls against a
 * scripted server, then checks the requests sent, the widgets and the shared Consts values. Each
 * test builds its own Fixture, which starts the application and scripts default answers; a test
 * needing other data replaces an answer before the action that asks for it. Request counts run
 * from the start of the fixture, so waiting for a second list read means the one after opening. A
 * request that has reached the server is not yet an answer handled by the editor, so several
 * checks wait again on the screen state.
 */
#include "TestApp.h"
#include "content/BandDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/PictureCache.h"
#include "content/ResManager.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

const QString Brands = uR"({"band":[
    {"ImageName":"V-B1.JPG","band":"Acme","VendorID":"V"},
    {"ImageName":"V-B2.JPG","band":"Bolt","VendorID":"V"},
    {"ImageName":"","band":"","VendorID":"V"},
    {"ImageName":"V-B4.JPG","band":"Dyna","VendorID":"V"}]})"_s;
// Apex comes first and is not among the brands above, so finding it in the name field proves that
// the text came from this answer and not from the picture's own record.
const QString Group = uR"({"band":[{"band":"Apex"},{"band":"Acme"}]})"_s;

// Digs one cell out of the map a grid line returns for RowRole. A cell number past the end of the
// list gives an empty map instead of a failure, so a false "shown" alone does not tell a hidden
// cell from an absent one.
QVariantMap cellOf(ScrollList* list, int line, int cell) {
    return list->index(line)
        .data(ScrollList::RowRole)
        .toMap()
        .value(u"cells"_s)
        .toList()
        .value(cell)
        .toMap();
}

void tap(ScrollList* list, int line, int cell = 0, int count = 1) {
    list->activate(line, u"press"_s);
    list->activate(line, u"tap:%1:%2"_s.arg(cell).arg(count));
}

// The brand editor opened from the menu by a salesman with the brand permission, its first
// brand picture selected and its group shown.
struct Fixture {
    // The server must stay declared before the application, which takes its address. Members are
    // built in this order and destroyed in reverse, so the server outlives the application that
    // talks to it.
    ScriptedServer server;
    TestApp app{&server};
    BandDSMgr* brands = nullptr;
    SolkMain* main = nullptr;

    Fixture() {
        app.start();
        brands = &BandDSMgr::Get();
        main = &SolkMain::Get();
        // These are static values that outlive one fixture, so they are set again for each test.
        // The vendor and the token reappear as "V" and "tok" in the expected request fields.
        Consts::CurrentVendor = u"V"_s;
        Consts::user_token = u"tok"_s;
        Consts::FuncAllow.chgBand = true;
        // Default answers for the commands of a normal session. They have to be in place before
        // the menu click in open(), because that click starts the requests.
        server.answer(u"getallband"_s, Brands);
        server.answer(u"showbandgroup"_s, Group);
        server.answer(u"updateband"_s, uR"({"status":"1"})"_s);
        server.answer(u"deleteband"_s, uR"({"status":"1"})"_s);
        server.answer(u"savebanddb"_s, uR"({"status":"1"})"_s);
        server.answer(u"sendnotice"_s, u"ok"_s);
    }
    // Waits twice: the request for the group shows that the list was read and a picture selected,
    // and the count of 2 shows that the group's answer has reached the list. Without the second
    // wait a test could go on with an empty group.
    bool open() {
        main->m_MenuStockBand->click();
        return server.waitFor(u"showbandgroup"_s) &&
               TestApp::waitUntil([&] { return brands->group()->count() == 2; });
    }
    // The fields of the last request of the command.
    Fields last(const QString& command) const {
        // With no request sent, the result is an empty list, so a comparison fails with a readable
        // difference instead of calling last() on an empty list.
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? Fields() : requests.last().fields;
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// test of the same name. Such a test runs once for each row, with a new Fixture each time.
class BandEditorTest : public QObject {
    Q_OBJECT
private slots:
    // The list loads, the first picture is selected and its group fills the list and the field.
    void opensOnTheFirstBrandPicture() {
        Fixture f;
        // Both model testers are attached before the editor opens, so they watch the lists while
        // they are being filled and turn a broken model signal or index into a test failure.
        QAbstractItemModelTester grid(f.brands->grid(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester group(f.brands->group(),
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.main->m_MenuStockBand->click();
        QVERIFY(f.main->panelSetBand->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_SelectBand);
        // Has to be checked before the first wait, since waiting lets the answer arrive, and the
        // loading text is gone by then.
        QVERIFY(f.brands->TxtLoading->shown());
        QVERIFY(f.open());
        QVERIFY(!f.brands->TxtLoading->shown());
        // Fields is an ordered list of pairs, so this comparison fixes the names, the values and
        // the order of the fields, as well as the absence of extra ones.
        QCOMPARE(f.last(u"getallband"_s),
                 (Fields{{u"vendor"_s, u"V"_s}, {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(f.last(u"showbandgroup"_s), (Fields{{u"bandimg"_s, u"V-B1.JPG"_s},
                                                     {u"vendor"_s, u"V"_s},
                                                     {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(Consts::CurrentBandName, u"V-B1.JPG"_s);
        QCOMPARE(f.brands->BandName->text(), u"Apex"_s);
        QCOMPARE(f.brands->BandImage->source(), u"image://cache/band/V-B1.JPG"_s);
        QCOMPARE(f.brands->TPartNoRec, (QStringList{u"Apex"_s, u"Acme"_s}));

        QCOMPARE(f.brands->grid()->count(), 2);
        QCOMPARE(cellOf(f.brands->grid(), 0, 1).value(u"band"_s).toString(), u"Bolt"_s);
        // A row without a picture name shows the placeholder; cells past the end are hidden.
        const QVariantMap empty = cellOf(f.brands->grid(), 0, 2);
        QVERIFY(empty.value(u"shown"_s).toBool());
        QCOMPARE(empty.value(u"source"_s).toString(), ResManager::Get().NoImage->source());
        QVERIFY(cellOf(f.brands->grid(), 1, 0).value(u"shown"_s).toBool());
        QVERIFY(!cellOf(f.brands->grid(), 1, 1).value(u"shown"_s).toBool());
    }

    // Tie sends the selected picture, untie the empty name; either way the group is reloaded.
    void tiesAndUnties_data() {
        QTest::addColumn<bool>("tie");
        QTest::addColumn<QString>("bandimg");
        QTest::newRow("tie") << true << u"V-B2.JPG"_s;
        QTest::newRow("untie") << false << QString();
    }
    void tiesAndUnties() {
        QFETCH(bool, tie);
        QFETCH(QString, bandimg);
        Fixture f;
        QVERIFY(f.open());
        tap(f.brands->grid(), 0, 1);
        QVERIFY(f.server.waitFor(u"showbandgroup"_s, 2));
        QCOMPARE(f.brands->BandImage->source(), u"image://cache/band/V-B2.JPG"_s);
        f.brands->BandName->edit(u"Cosmo"_s);

        (tie ? f.brands->BtnAdd : f.brands->BtnSub)->click();
        // The flag is already up when the click returns, and it is waited for below to drop again
        // once the group has been reloaded.
        QVERIFY(f.brands->isChangeBand);
        // The third group request: one came from opening, one from the tap and this one from the
        // change itself.
        QVERIFY(f.server.waitFor(u"showbandgroup"_s, 3));
        QCOMPARE(f.last(u"updateband"_s), (Fields{{u"bandimg"_s, bandimg},
                                                  {u"band"_s, u"Cosmo"_s},
                                                  {u"vendor"_s, u"V"_s},
                                                  {u"api_token"_s, u"tok"_s}}));
        // The reload asks for the selected picture even after an untie, where the update before it
        // carried an empty name.
        QCOMPARE(f.last(u"showbandgroup"_s).first(), (QPair{u"bandimg"_s, u"V-B2.JPG"_s}));
        QVERIFY(TestApp::waitUntil([&] { return !f.brands->isChangeBand; }));
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    // A failed tie is reported and reloads nothing.
    void aFailedTieChangesNothing() {
        Fixture f;
        QVERIFY(f.open());
        // Replaces the fixture's good answer for this command only; the status 500 makes the
        // request fail.
        f.server.answer(u"updateband"_s, u"broken"_s, 500);
        f.brands->BtnAdd->click();
        QVERIFY(f.server.waitFor(u"updateband"_s));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00069"); }));
        // A request that must not happen cannot be waited for, so pending work is given time to
        // run before the count is checked. The 1 is the request made by opening.
        TestApp::settle();
        QCOMPARE(f.server.count(u"showbandgroup"_s), 1);
        QCOMPARE(f.brands->TPartNoRec, (QStringList{u"Apex"_s, u"Acme"_s}));
    }

    // Tapping the row without a picture loads the group of the empty name; an empty group clears
    // the field and the list.
    void aRowWithoutAPictureLoadsTheEmptyGroup() {
        Fixture f;
        QVERIFY(f.open());
        // Set before the tap, because the tap itself asks for the group.
        f.server.answer(u"showbandgroup"_s, uR"({"band":[]})"_s);
        tap(f.brands->grid(), 0, 2);
        QVERIFY(f.server.waitFor(u"showbandgroup"_s, 2));
        // The field is still sent, with an empty value, rather than left out.
        QCOMPARE(f.last(u"showbandgroup"_s).first(), (QPair{u"bandimg"_s, QString()}));
        QCOMPARE(f.brands->BandImage->source(), ResManager::Get().NoImage->source());
        QVERIFY(TestApp::waitUntil([&] { return f.brands->group()->count() == 0; }));
        QCOMPARE(f.brands->BandName->text(), QString());
        QCOMPARE(Consts::CurrentBandName, QString());
    }

    // One tap on a group row copies its name into the field; a double tap does not.
    void aGroupRowTapCopiesItsName() {
        Fixture f;
        QVERIFY(f.open());
        tap(f.brands->group(), 1, 0, 2);
        QCOMPARE(f.brands->BandName->text(), u"Apex"_s);
        tap(f.brands->group(), 1);
        QCOMPARE(f.brands->BandName->text(), u"Acme"_s);
        QCOMPARE(Consts::click_check, MouseClickCheck::ClickReset);
    }

    // Yes deletes the record, the server's picture and the cached one, then reloads the list.
    void deletesAfterTheQuestion() {
        Fixture f;
        QVERIFY(f.open());
        QImage cached(8, 8, QImage::Format_RGB32);
        cached.fill(Qt::darkCyan);
        ResManager::Get().saveCacheImage(u"band/"_s, cached, u"V-B1.JPG"_s);
        // Makes sure the file is really there first; otherwise the check at the end, that it is
        // gone, would pass without any deletion.
        QVERIFY(ResManager::Get().cacheFileExists(u"band/"_s, u"V-B1.JPG"_s));
        MessageDlgs& dialogs = MessageDlgs::instance();

        f.brands->BtnDelete->click();
        QVERIFY(TestApp::messageShows("00063"));
        dialogs.BtnOKNo->click();
        // Gives a wrongly sent deletion time to reach the server before the count of 0 is trusted.
        TestApp::settle();
        QCOMPARE(f.server.count(u"deleteband"_s), 0);

        f.brands->BtnDelete->click();
        dialogs.BtnYes->click();
        QVERIFY(f.server.waitFor(u"getallband"_s, 2));
        QCOMPARE(f.last(u"deleteband"_s), (Fields{{u"vendor"_s, u"V"_s},
                                                  {u"filename"_s, u"V-B1.JPG"_s},
                                                  {u"api_token"_s, u"tok"_s}}));
        // The record and the picture file are removed by two separate requests. Waiting here also
        // guarantees that first() below has an element to return.
        QVERIFY(f.server.waitFor(u"/public/deleteoneimage.php/"_s));
        const auto removal = f.server.requestsFor(u"/public/deleteoneimage.php/"_s).first();
        QCOMPARE(removal.value(u"path"_s), u"tolv//Images/band"_s);
        QCOMPARE(removal.value(u"file"_s), u"V-B1.JPG"_s);
        QVERIFY(!ResManager::Get().cacheFileExists(u"band/"_s, u"V-B1.JPG"_s));
    }

    // Deleting the only picture: the empty list is reported and the old row stays.
    void deletingTheLastPictureKeepsTheOldRow() {
        Fixture f;
        // Replaces the four-record list before the menu is clicked, so the editor opens with a
        // single picture.
        f.server.answer(u"getallband"_s,
                        uR"({"band":[{"ImageName":"V-B1.JPG","band":"Acme","VendorID":"V"}]})"_s);
        f.main->m_MenuStockBand->click();
        QVERIFY(f.server.waitFor(u"showbandgroup"_s));
        f.server.answer(u"getallband"_s, uR"({"band":[]})"_s);
        // Calls the "yes" branch directly, without going through the question.
        f.brands->toYesDeleteFunction();
        QVERIFY(f.server.waitFor(u"getallband"_s, 2));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00070"); }));
        // The record and its grid line remain although the picture was deleted; only the large
        // picture changes, to the placeholder.
        QCOMPARE(f.brands->BandRec.size(), 1);
        QCOMPARE(f.brands->grid()->count(), 1);
        QCOMPARE(f.brands->BandImage->source(), ResManager::Get().NoImage->source());
    }

    // A new picture from the editor: named after the last one, uploaded to "band",
    // registered, and the editor returns to a reloaded list.
    void aNewPictureIsNamedUploadedAndRegistered() {
        Fixture f;
        QVERIFY(f.open());
        // The answer is a name in quotation marks. The editor has to drop them and raise the
        // number while keeping its width: 000041 becomes 000042.
        f.server.answer(u"getlastbandno"_s, u"\"V-000041.JPG\""_s);
        f.server.answer(u"/public/uploadImage.php"_s, u"ok"_s);
        QTemporaryDir folder;
        const QString file = folder.filePath(u"brand.png"_s);
        QImage brand(1000, 500, QImage::Format_RGB32);
        brand.fill(Qt::darkCyan);
        QVERIFY(brand.save(file));

        f.brands->BtnReadFile->click();
        QVERIFY(f.main->PanelImageEditor->shown());
        ImageEditorUtils& editor = ImageEditorUtils::Get();
        QVERIFY(editor.loadFile(file));
        editor.BtnCropSquare->click();
        editor.BtnCropOK->click();
        // The full width is kept and the height is cut from 500 to 372. That is the shape of the
        // 430 by 160 picture used in the next test: 1000 * 160 / 430 = 372.09.
        QCOMPARE(editor.picture().size(), QSize(1000, 372));
        editor.BtnSaveImage->click();

        // The name request and the upload are checked without waiting, so both must be finished
        // when the click on save returns. The registration and the list reload are waited for.
        QCOMPARE(f.last(u"getlastbandno"_s),
                 (Fields{{u"vendor"_s, u"V"_s}, {u"api_token"_s, u"tok"_s}}));
        const auto uploads = f.server.requestsFor(u"/public/uploadImage.php"_s);
        QCOMPARE(uploads.size(), 1);
        QVERIFY(uploads.first().body.contains("Images/band/V-000042.JPG"));
        QVERIFY(f.server.waitFor(u"savebanddb"_s));
        QCOMPARE(f.last(u"savebanddb"_s).first(), (QPair{u"filename"_s, u"V-000042.JPG"_s}));
        QVERIFY(!f.main->PanelImageEditor->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_SelectBand);
        QVERIFY(f.server.waitFor(u"getallband"_s, 2));
        QVERIFY(ResManager::Get().cacheFileExists(u"band/"_s, u"V-000042.JPG"_s));
    }

    // The list read when the editor closes may be answered before the new picture is
    // registered; the registration's answer reads it again.
    void theListShowsANewPictureRegisteredAfterTheEditorClosed() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getlastbandno"_s, u"V-B4.JPG"_s);
        f.server.answer(u"/public/uploadImage.php"_s, u"ok"_s);
        // Holds back the answer, not the request: the server still counts the registration as
        // received, while the editor goes on without its result until release().
        f.server.hold(u"savebanddb"_s);
        ImageEditorUtils& editor = ImageEditorUtils::Get();
        editor.open();
        QImage brand(430, 160, QImage::Format_RGB32);
        brand.fill(Qt::darkCyan);
        editor.showPicture(brand);
        editor.BtnSaveImage->click();
        QVERIFY(f.server.waitFor(u"getallband"_s, 2));
        QVERIFY(f.server.waitFor(u"savebanddb"_s));
        // Lets the second list answer be handled. It still has four records, which is the state
        // before the registration is answered.
        TestApp::settle();
        QCOMPARE(f.brands->BandRec.size(), 4);

        // The longer list must be scripted before the release, because the released answer
        // triggers the next read. The text "]}" occurs once in Brands, at its end, so the fifth
        // record is added there; the copy keeps the constant unchanged.
        f.server.answer(u"getallband"_s, QString(Brands).replace(u"]}"_s, uR"(,
            {"ImageName":"V-B5.JPG","band":"","VendorID":"V"}]})"_s));
        f.server.release(u"savebanddb"_s);
        QVERIFY(TestApp::waitUntil([&] { return f.brands->BandRec.size() == 5; }));
        QCOMPARE(f.brands->grid()->count(), 2);
        QCOMPARE(cellOf(f.brands->grid(), 1, 1).value(u"imageName"_s).toString(), u"V-B5.JPG"_s);
        // The new picture is the chosen one, ready to be tied to names.
        QCOMPARE(Consts::CurrentBandName, u"V-B5.JPG"_s);
        QVERIFY(TestApp::waitUntil([&] {
            return f.server.requestsFor(u"showbandgroup"_s).last().value(u"bandimg"_s) ==
                   u"V-B5.JPG"_s;
        }));
    }

    // The brand-name picker's choice goes into the field.
    void thePickerFillsTheBrandName() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getstockband"_s, uR"({"stock":[{"band":"Bolt"}]})"_s);
        f.brands->BtnSearchBand->click();
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::StockBand);
        QVERIFY(f.main->PanelSelectType->shown());
        QVERIFY(f.server.waitFor(u"getstockband"_s));
        // Stands in for choosing a row in the picker; closing the picker then carries this value
        // into the field.
        Consts::ResultTypeStr = u"Bolt"_s;
        f.main->onSelectTypeQuitClick();
        QCOMPARE(f.brands->BandName->text(), u"Bolt"_s);
    }

    // Leaving sends the "band" notice once and ends the work mode.
    void leavingSendsTheNotice_data() {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("exit button") << false;
        QTest::newRow("back key") << true;
    }
    void leavingSendsTheNotice() {
        QFETCH(bool, backKey);
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"sendnotice"_s, u"{\"status\":\"1\"}"_s);
        if (backKey) {
            // The editor opens from the menu over the catalogue.
            f.main->panelStock->show();
            f.main->onEscapeKey();
        } else {
            f.brands->BtnQuit->click();
        }
        QVERIFY(f.server.waitFor(u"sendnotice"_s));
        // The wait above is met by one notice or more, so the exact count is checked separately.
        QCOMPARE(f.server.count(u"sendnotice"_s), 1);
        QCOMPARE(f.server.requestsFor(u"sendnotice"_s).last().value(u"invno"_s), u"band"_s);
        QVERIFY(!f.main->panelSetBand->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }
};

// Supplies main() and runs the tests of the class. The moc output has to be included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(BandEditorTest)
#include "tst_bandeditor.moc"
