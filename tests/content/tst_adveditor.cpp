/*
 * Tests the advertisement editor from the menu tap to the notice sent on leaving, with a scripted
 * server and a clock moved by hand. Its Fixture signs in a permitted user, fills Consts::AdvRec
 * and scripts the usual answers, and open() brings the editor to the point where the first
 * advertisement and its two stock numbers are loaded. Cases then tap, tie, delete or upload, and
 * compare the request fields with the grid, the widgets and the shared Consts values. An answer
 * has to be scripted before the action that asks for it, since later requests get whatever is set
 * at that moment.
 */
#include "TestApp.h"
#include "content/AdvDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/ResManager.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

const QString Adverts = uR"({"promote":[
    {"ImageName":"V-00001.JPG","number":"A1","VendorID":"V"},
    {"ImageName":"V-00002.JPG","number":"","VendorID":"V"},
    {"ImageName":"V-00003.JPG","number":"B7","VendorID":"V"}]})"_s;
const QString Group = uR"({"stock":[{"PartNo":"A1"},{"PartNo":"A2"}]})"_s;

// Reads one cell of a grid line through the same role the view uses. value() yields an invalid
// QVariant outside the list, so a cell that does not exist gives an empty map and not a crash.
QVariantMap cellOf(ScrollList* list, int line, int cell) {
    return list->index(line)
        .data(ScrollList::RowRole)
        .toMap()
        .value(u"cells"_s)
        .toList()
        .value(cell)
        .toMap();
}

// Sends the press before the tap, as a finger on the list would. The cell number is placed in the
// tap action, so cell 1 gives "tap:1:1". Lists with one cell per line use the default of 0.
void tap(ScrollList* list, int line, int cell = 0) {
    list->activate(line, u"press"_s);
    list->activate(line, u"tap:%1:1"_s.arg(cell));
}

// Puts a small plain picture straight into the device cache. The grid accepts a tap only on a
// cached picture, so a case has to call this before selecting an advertisement.
void cachePicture(const QString& name) {
    QImage picture(27, 10, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ResManager::Get().saveCacheImage(u"promote/"_s, picture, name);
}

// The advertisement editor opened from the menu by a salesman with the advertisement
// permission, the list read at sign-in.
struct Fixture {
    ScriptedServer server;
    TestApp app{&server};
    AdvDSMgr* adverts = nullptr;
    SolkMain* main = nullptr;

    Fixture() {
        app.start();
        adverts = &AdvDSMgr::Get();
        main = &SolkMain::Get();
        Consts::CurrentVendor = u"V"_s;
        Consts::user_token = u"tok"_s;
        Consts::FuncAllow.chgAdv = true;
        // Filled by the same reader as a server answer, so the editor opens with three
        // advertisements without asking for the list first.
        Consts::AdvRec = ResManager::readAdvertisements(Adverts);
        server.answer(u"getalladv"_s, Adverts);
        server.answer(u"showadvgroup"_s, Group);
        server.answer(u"updateadv"_s, uR"({"status":"1"})"_s);
        server.answer(u"deleteadv"_s, uR"({"status":"1"})"_s);
        server.answer(u"saveadvdb"_s, uR"({"status":"1"})"_s);
        server.answer(u"sendnotice"_s, uR"({"status":"1"})"_s);
        // The device cache outlives a run: each case starts without these pictures.
        for (int n = 1; n <= 4; ++n)
            ResManager::Get().deleteCacheFile(u"promote/"_s, u"V-0000%1.JPG"_s.arg(n));
    }
    // Opens the editor and waits until the first advertisement's numbers are in the list. The
    // request reaching the server is not enough, as its answer is handled later. One
    // "showadvgroup" has been sent when this returns, so cases wait for the second and third from
    // there.
    bool open() {
        main->m_MenuAdvImage->click();
        app.scheduler->advance(AdvDSMgr::OpenDelay);
        return server.waitFor(u"showadvgroup"_s) &&
               TestApp::waitUntil([&] { return adverts->group()->count() == 2; });
    }
    // Returns the fields of the latest request for the command, or an empty list if there was
    // none, so that a missing request fails the comparison instead of reading past the end.
    Fields last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? Fields() : requests.last().fields;
    }
};

} // namespace

class AdvEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Two seconds after opening the first advertisement is selected with its stock numbers.
    void opensOnTheFirstAdvertisement() {
        Fixture f;
        // Watches the grid's model while the editor fills it and reports broken row signals or
        // indexes as test failures. It is declared after the fixture, so it is destroyed before
        // it.
        QAbstractItemModelTester grid(f.adverts->grid(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.main->m_MenuAdvImage->click();
        QVERIFY(f.main->panelSetAdv->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_AddAdvImage);
        QVERIFY(f.adverts->TxtLoading->shown());
        // Stops just short of the delay to show that nothing is sent early. The next step of 0.2
        // goes 0.1 past it.
        f.app.scheduler->advance(AdvDSMgr::OpenDelay - 0.1);
        QCOMPARE(f.server.count(u"showadvgroup"_s), 0);
        f.app.scheduler->advance(0.2);
        QVERIFY(f.server.waitFor(u"showadvgroup"_s));
        QVERIFY(!f.adverts->TxtLoading->shown());
        QCOMPARE(f.last(u"showadvgroup"_s), (Fields{{u"advimg"_s, u"V-00001.JPG"_s},
                                                    {u"vendor"_s, u"V"_s},
                                                    {u"api_token"_s, u"tok"_s}}));
        QVERIFY(TestApp::waitUntil([&] { return f.adverts->group()->count() == 2; }));
        QCOMPARE(Consts::CurrentAdvName, u"V-00001.JPG"_s);
        QCOMPARE(f.adverts->StockNo->text(), u"A1"_s);
        QCOMPARE(f.adverts->AdvImage->source(), u"image://cache/promote/V-00001.JPG"_s);
        QCOMPARE(f.adverts->grid()->count(), 2);
        QCOMPARE(cellOf(f.adverts->grid(), 1, 0).value(u"imageName"_s).toString(),
                 u"V-00003.JPG"_s);
        QVERIFY(!cellOf(f.adverts->grid(), 1, 1).value(u"shown"_s).toBool());
    }

    // An empty list is reported on opening.
    void anEmptyListIsReported() {
        Fixture f;
        Consts::AdvRec.clear();
        f.main->m_MenuAdvImage->click();
        f.app.scheduler->advance(AdvDSMgr::OpenDelay);
        QVERIFY(TestApp::messageShows("00070"));
        TestApp::settle();
        QCOMPARE(f.server.count(u"showadvgroup"_s), 0);
    }

    // Tie sends the selected advertisement, untie the empty name, both with the field's stock
    // number; then the selected advertisement's numbers are read again.
    void tiesAndUnties_data() {
        QTest::addColumn<bool>("tie");
        QTest::addColumn<QString>("advimg");
        QTest::newRow("tie") << true << u"V-00003.JPG"_s;
        QTest::newRow("untie") << false << QString();
    }
    void tiesAndUnties() {
        QFETCH(bool, tie);
        QFETCH(QString, advimg);
        Fixture f;
        QVERIFY(f.open());
        cachePicture(u"V-00003.JPG"_s);
        tap(f.adverts->grid(), 1, 0);
        QVERIFY(f.server.waitFor(u"showadvgroup"_s, 2));
        QCOMPARE(f.adverts->AdvImage->source(), u"image://cache/promote/V-00003.JPG"_s);
        QCOMPARE(Consts::CurrentAdvName, u"V-00003.JPG"_s);
        f.adverts->StockNo->edit(u"C9"_s);

        (tie ? f.adverts->BtnAdd : f.adverts->BtnSub)->click();
        // The flag is raised by the click and drops only when the numbers have been read again,
        // which is what the wait further down relies on.
        QVERIFY(f.adverts->isChangeStockNo);
        QVERIFY(f.server.waitFor(u"showadvgroup"_s, 3));
        QCOMPARE(f.last(u"updateadv"_s), (Fields{{u"advimg"_s, advimg},
                                                 {u"partno"_s, u"C9"_s},
                                                 {u"vendor"_s, u"V"_s},
                                                 {u"api_token"_s, u"tok"_s}}));
        // Untying sends an empty name to the server, but the reload must still ask for the
        // selected advertisement, so the name in the reload is the same for both rows.
        QCOMPARE(f.last(u"showadvgroup"_s).first(), (QPair{u"advimg"_s, u"V-00003.JPG"_s}));
        QVERIFY(TestApp::waitUntil([&] { return !f.adverts->isChangeStockNo; }));
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    // A picture the cache does not hold cannot be selected; a failed tie reloads nothing.
    void untakenTapsAndFailedTiesChangeNothing() {
        Fixture f;
        QVERIFY(f.open());
        // V-00002.JPG was removed from the cache by the fixture, so this tap must not be taken: no
        // second request and no change of the selected name.
        tap(f.adverts->grid(), 0, 1);
        TestApp::settle();
        QCOMPARE(f.server.count(u"showadvgroup"_s), 1);
        QCOMPARE(Consts::CurrentAdvName, u"V-00001.JPG"_s);

        // The tie fails on the server, so the numbers already on screen are still right and are
        // kept without a reload.
        f.server.answer(u"updateadv"_s, u"broken"_s, 500);
        f.adverts->BtnAdd->click();
        QVERIFY(f.server.waitFor(u"updateadv"_s));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00069"); }));
        TestApp::settle();
        QCOMPARE(f.server.count(u"showadvgroup"_s), 1);
        QCOMPARE(f.adverts->TPartNoRec, (QStringList{u"A1"_s, u"A2"_s}));
    }

    // A tied number's row fills the field; an advertisement without numbers clears both.
    void theTiedNumbersFillTheField() {
        Fixture f;
        QVERIFY(f.open());
        tap(f.adverts->group(), 1);
        QCOMPARE(f.adverts->StockNo->text(), u"A2"_s);
        // Tapping the same row again keeps the number. The selection is not a switch that a second
        // tap turns off.
        tap(f.adverts->group(), 1);
        QCOMPARE(f.adverts->StockNo->text(), u"A2"_s);

        f.server.answer(u"showadvgroup"_s, uR"({"stock":[]})"_s);
        cachePicture(u"V-00002.JPG"_s);
        // The next advertisement has no tied numbers, so the A2 left in the field by the previous
        // one has to go as well.
        tap(f.adverts->grid(), 0, 1);
        QVERIFY(f.server.waitFor(u"showadvgroup"_s, 2));
        QVERIFY(TestApp::waitUntil([&] { return f.adverts->group()->count() == 0; }));
        QCOMPARE(f.adverts->StockNo->text(), QString());
    }

    // Yes deletes the record, the server's picture and the cached one, then reads the list
    // again; the grid follows and the large picture falls back to the placeholder.
    void deletesAfterTheQuestion() {
        Fixture f;
        QVERIFY(f.open());
        cachePicture(u"V-00001.JPG"_s);
        MessageDlgs& dialogs = MessageDlgs::instance();
        f.adverts->BtnDelete->click();
        QVERIFY(TestApp::messageShows("00063"));
        dialogs.BtnOKNo->click();
        // Lets any request still under way arrive first, so that a count of zero really means
        // nothing was sent.
        TestApp::settle();
        QCOMPARE(f.server.count(u"deleteadv"_s), 0);

        // The shorter list is scripted before Yes is clicked, because the reload follows the
        // deletion and would otherwise bring the deleted advertisement back. Two entries then fit
        // on one grid line.
        f.server.answer(u"getalladv"_s, uR"({"promote":[
            {"ImageName":"V-00002.JPG","number":"","VendorID":"V"},
            {"ImageName":"V-00003.JPG","number":"B7","VendorID":"V"}]})"_s);
        f.adverts->BtnDelete->click();
        dialogs.BtnYes->click();
        QVERIFY(f.server.waitFor(u"getalladv"_s));
        QCOMPARE(f.last(u"deleteadv"_s), (Fields{{u"filename"_s, u"V-00001.JPG"_s},
                                                 {u"vendor"_s, u"V"_s},
                                                 {u"api_token"_s, u"tok"_s}}));
        QVERIFY(f.server.waitFor(u"/public/deleteoneimage.php/"_s));
        const auto removal = f.server.requestsFor(u"/public/deleteoneimage.php/"_s).first();
        QCOMPARE(removal.value(u"path"_s), u"tolv//Images/promote"_s);
        QCOMPARE(removal.value(u"file"_s), u"V-00001.JPG"_s);
        QVERIFY(!ResManager::Get().cacheFileExists(u"promote/"_s, u"V-00001.JPG"_s));
        QCOMPARE(Consts::AdvRec.size(), 2);
        QCOMPARE(f.adverts->grid()->count(), 1);
        QCOMPARE(cellOf(f.adverts->grid(), 0, 0).value(u"imageName"_s).toString(),
                 u"V-00002.JPG"_s);
        // The numbers belonged to the deleted advertisement, so they must not remain tied to
        // nothing on screen.
        QVERIFY(f.adverts->TPartNoRec.isEmpty());
    }

    // Deleting the only advertisement: the reload finds none and says so, and neither the grid
    // nor the banner keeps the deleted one.
    void deletingTheLastAdvertisementEmptiesTheList() {
        Fixture f;
        Consts::AdvRec = Consts::AdvRec.mid(0, 1);
        QVERIFY(f.open());
        QCOMPARE(f.adverts->grid()->count(), 1);
        f.server.answer(u"getalladv"_s, uR"({"promote":[]})"_s);
        // Calls the Yes handler directly, as the question itself is covered by the case above.
        f.adverts->toYesDeleteFunction();
        QVERIFY(f.server.waitFor(u"getalladv"_s));
        // The message is put together from two texts with a space between them, so the whole text
        // is compared instead of looking for one message number.
        QVERIFY(TestApp::waitUntil([] {
            return MessageDlgs::instance().TextMsg->text() ==
                   TextImporter::GetLangTextbyId(u"00014"_s) + u" "_s +
                       TextImporter::GetLangTextbyId(u"00070"_s);
        }));
        QVERIFY(Consts::AdvRec.isEmpty());
        // The banner goes by this flag, so it has to drop together with the emptied list.
        QVERIFY(!Consts::isPromoteloadFinished);
        QCOMPARE(f.adverts->grid()->count(), 0);
        QCOMPARE(f.adverts->AdvImage->source(), ResManager::Get().NoImage->source());
    }

    // A new advertisement from the picture editor: named after the last one, uploaded to
    // "promote" at 1080 by 384, registered, and the list read again into the open editor.
    void aNewAdvertisementIsNamedUploadedAndRegistered() {
        Fixture f;
        QVERIFY(f.open());
        // The last name arrives in quotation marks here and without them in the late registration
        // case, and both must lead to V-00004.JPG.
        f.server.answer(u"getlastadvno"_s, u"\"V-00003.JPG\""_s);
        f.server.answer(u"/public/uploadImage.php"_s, u"ok"_s);
        QTemporaryDir folder;
        const QString file = folder.filePath(u"advert.png"_s);
        // Neither the size nor the shape matches an advertisement, so the exact 1080 by 384 below
        // can only come from the crop.
        QImage advert(900, 600, QImage::Format_RGB32);
        advert.fill(Qt::darkCyan);
        QVERIFY(advert.save(file));

        f.adverts->BtnReadFile->click();
        QVERIFY(f.main->PanelImageEditor->shown());
        ImageEditorUtils& editor = ImageEditorUtils::Get();
        QVERIFY(editor.loadFile(file));
        editor.BtnCropSquare->click();
        editor.BtnCropOK->click();
        QCOMPARE(editor.picture().size(), QSize(1080, 384));
        // Works on a copy, since replace() changes the string in place and Adverts is shared by
        // the cases. The closing "]}" occurs once, so the fourth entry is added at the end and the
        // brackets are closed again.
        f.server.answer(u"getalladv"_s, QString(Adverts).replace(u"]}"_s, uR"(,
            {"ImageName":"V-00004.JPG","number":"","VendorID":"V"}]})"_s));
        editor.BtnSaveImage->click();

        // The name query and the upload are finished when click() returns, so they are read
        // directly. The registration comes later and is waited for.
        QCOMPARE(f.last(u"getlastadvno"_s),
                 (Fields{{u"vendor"_s, u"V"_s}, {u"api_token"_s, u"tok"_s}}));
        const auto uploads = f.server.requestsFor(u"/public/uploadImage.php"_s);
        QCOMPARE(uploads.size(), 1);
        QVERIFY(uploads.first().body.contains("Images/promote/V-00004.JPG"));
        QCOMPARE(Consts::CurrentAdvName, u"V-00004.JPG"_s);
        QVERIFY(!f.main->PanelImageEditor->shown());
        // The picture editor closes over the advertisement editor, so the mode is again that of
        // the editor beneath it, not idle.
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_AddAdvImage);
        QVERIFY(f.server.waitFor(u"saveadvdb"_s));
        QCOMPARE(f.last(u"saveadvdb"_s).first(), (QPair{u"filename"_s, u"V-00004.JPG"_s}));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00072"); }));
        QCOMPARE(Consts::AdvRec.size(), 4);
        QCOMPARE(f.adverts->grid()->count(), 2);
        QCOMPARE(cellOf(f.adverts->grid(), 1, 1).value(u"imageName"_s).toString(),
                 u"V-00004.JPG"_s);
        QCOMPARE(f.adverts->AdvImage->source(), u"image://cache/promote/V-00004.JPG"_s);
        QVERIFY(ResManager::Get().cacheFileExists(u"promote/"_s, u"V-00004.JPG"_s));
    }

    // The stock number picker's choice goes into the field.
    void thePickerFillsTheStockNumber() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getstockpartno"_s, uR"({"stock":[{"partno":"Z5"}]})"_s);
        f.adverts->BtnSearchStock->click();
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::StockNumber);
        QVERIFY(f.main->PanelSelectType->shown());
        QVERIFY(f.server.waitFor(u"getstockpartno"_s));
        // Stands for the user's choice: the picker leaves its result in this shared value and
        // closing it copies the value into the field.
        Consts::ResultTypeStr = u"Z5"_s;
        f.main->onSelectTypeQuitClick();
        QCOMPARE(f.adverts->StockNo->text(), u"Z5"_s);
    }

    // Leaving, by the exit button or the back key, sends the "promote" notice once and ends the
    // work mode.
    void leavingSendsTheNotice_data() {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("exit button") << false;
        QTest::newRow("back key") << true;
    }
    void leavingSendsTheNotice() {
        QFETCH(bool, backKey);
        Fixture f;
        QVERIFY(f.open());
        if (backKey) {
            // The editor opens from the menu over the catalogue.
            f.main->panelStock->show();
            f.main->onEscapeKey();
        } else {
            f.adverts->BtnExit->click();
        }
        QVERIFY(f.server.waitFor(u"sendnotice"_s));
        // Settling before the count gives a second notice time to arrive, so that one request
        // means exactly one was sent.
        TestApp::settle();
        QCOMPARE(f.server.count(u"sendnotice"_s), 1);
        QCOMPARE(f.server.requestsFor(u"sendnotice"_s).last().value(u"invno"_s), u"promote"_s);
        QVERIFY(!f.main->panelSetAdv->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    // The list the picture editor reads after the upload may be answered before the new
    // advertisement is registered; the registration's answer reads it again.
    void theListShowsAnAdvertisementRegisteredAfterTheEditorClosed() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getlastadvno"_s, u"V-00003.JPG"_s);
        f.server.answer(u"/public/uploadImage.php"_s, u"ok"_s);
        // The registration request is received but its answer is held back until release(), which
        // fixes the order that would otherwise depend on timing.
        f.server.hold(u"saveadvdb"_s);
        ImageEditorUtils& editor = ImageEditorUtils::Get();
        editor.open();
        // Already 1080 by 384, so the picture can be saved without the crop steps.
        QImage advert(1080, 384, QImage::Format_RGB32);
        advert.fill(Qt::darkCyan);
        editor.showPicture(advert);
        editor.BtnSaveImage->click();
        // This is the read made as the picture editor closes. It is answered with the three old
        // entries, as the settled list confirms.
        QCOMPARE(f.server.count(u"getalladv"_s), 1);
        QVERIFY(f.server.waitFor(u"saveadvdb"_s));
        TestApp::settle();
        QCOMPARE(Consts::AdvRec.size(), 3);

        f.server.answer(u"getalladv"_s, QString(Adverts).replace(u"]}"_s, uR"(,
            {"ImageName":"V-00004.JPG","number":"","VendorID":"V"}]})"_s));
        // The longer list is scripted only now, after the first read was answered, so a fourth
        // entry can only come from a second read set off by this release.
        f.server.release(u"saveadvdb"_s);
        QVERIFY(TestApp::waitUntil([] { return Consts::AdvRec.size() == 4; }));
        QCOMPARE(f.adverts->grid()->count(), 2);
        QCOMPARE(cellOf(f.adverts->grid(), 1, 1).value(u"imageName"_s).toString(),
                 u"V-00004.JPG"_s);
    }
};

QTEST_MAIN(AdvEditorTest)
#include "tst_adveditor.moc"
