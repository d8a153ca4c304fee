/*
 * Drives the stock editor from opening to saving against a scripted server, including the picture
 * slots, the picks from lists, the camera and the way back to the catalogue. The Editor fixture
 * scripts good answers for the common commands, and a test then overrides the one it wants to fail
 * or change. Requests are answered later, so a test waits for a request count or a visible change
 * before it compares. The fields belong to EditStockMain, the panels to SolkMain, and the work
 * mode and pick results pass between them through Consts.
 */
#include "CartFixture.h"
#include "catalogue/BarcodeImage.h"
#include "catalogue/EditStockMain.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PnlSearchStock.h"
#include "content/PictureCache.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Uploads and deletes are scripted and counted by their path, where the other requests go by a
// bare command name.
const QString Upload = u"/public/uploadImage.php"_s;
const QString Delete = u"/public/deleteoneimage.php/"_s;

QImage photo(Qt::GlobalColor colour, int width = 1200, int height = 600) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The file name of an upload's picture part.
QString uploadedName(const ScriptedServer::Request& upload) {
    // Takes the bytes between the marker and the next quote. The marker is 10 bytes long, so with
    // the marker found at 50 the name starts at 60. A body without a file part gives an empty
    // string.
    const QByteArray marker = "filename=\"";
    const qsizetype start = upload.body.indexOf(marker);
    if (start < 0)
        return {};
    const qsizetype from = start + marker.size();
    return QString::fromUtf8(upload.body.mid(from, upload.body.indexOf('"', from) - from));
}

// Salesman S01 of TOLV with the stock permissions, against a scripted server.
struct Editor {
    // The server has to be declared first: the app holds its address and is destroyed before it.
    ScriptedServer server;
    TestApp app{&server};

    Editor() {
        // Pictures left on disk by an earlier test would still be there, while the tests count
        // picture requests and look into this folder.
        QDir(PictureCache::root() + u"/stock"_s).removeRecursively();
        server.answer(u"getmaxstockno"_s, u"A0099"_s);
        server.answer(u"getlaststockno"_s, u"A0099"_s);
        server.answer(u"savestock"_s, StatusOk);
        server.answer(u"getallstock"_s,
                      QByteArray(R"({"stock":[{"partno":"A1","partname":"Pot"}]})"));
        server.answer(Upload, u"ok"_s);
        server.answer(Delete, u"ok"_s);
        app.start();
        // No sign-in is played; the vendor, salesman, token and permissions it would give are
        // written straight to Consts.
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::CurrentSaleNo = u"S01"_s;
        Consts::user_token = u"tok"_s;
        Consts::FuncAllow.addStock = true;
        Consts::FuncAllow.modStock = true;
    }
    EditStockMain& editor() { return EditStockMain::Get(); }
    // Opens the editor on a new item and waits for the proposed number.
    bool openAdding() {
        // The count is taken before the click, so the wait is for a new request and not for an
        // earlier one. The request alone is not enough: the field fills only when the answer has
        // come, with A0099 scripted as A0100.
        const int asked = server.count(u"getmaxstockno"_s);
        SolkMain::Get().onbtnAddStockClick();
        return server.waitFor(u"getmaxstockno"_s, asked + 1) &&
               TestApp::waitUntil([this] { return !editor().TxNumber->text().isEmpty(); });
    }
    // Editing keeps the item's own number, so there is no proposal to wait for; the editor is
    // ready when it is no longer busy with the item's pictures.
    bool openEditing(const ProductInfo& item) {
        SolkMain::Get().onbtnEditStockClick(&item);
        return TestApp::waitUntil([this] { return !editor().busy(); });
    }
    // When no save arrives in time the empty request makes the caller's comparisons fail.
    // Otherwise the last save is returned, after what is still pending has had time to run.
    ScriptedServer::Request saved() {
        if (!server.waitFor(u"savestock"_s))
            return {};
        TestApp::settle();
        return server.requestsFor(u"savestock"_s).last();
    }
};

} // namespace

// The stock editor: the proposed number, the picture slots, the save and its failures.
class EditStockTest : public QObject {
    Q_OBJECT
private slots:
    void proposesTheNextNumber_data() {
        QTest::addColumn<bool>("last");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("number");
        QTest::newRow("no stock yet") << false << QByteArray() << u"0000001"_s;
        QTest::newRow("quoted empty") << false << QByteArray(R"("")") << u"0000001"_s;
        // Raising a number keeps its width and its prefix: A00099 becomes A00100. Quotes around
        // the answer are dropped first.
        QTest::newRow("quoted") << false << QByteArray(R"("A00099")") << u"A00100"_s;
        // With no leading zero to use up, the number grows longer.
        QTest::newRow("grows a digit") << false << QByteArray("999") << u"1000"_s;
        // The digits need not stand at the end: 0009 is raised to 0010 and the text on both sides
        // stays.
        QTest::newRow("last number") << true << QByteArray("B-0009-X") << u"B-0010-X"_s;
    }
    void proposesTheNextNumber() {
        QFETCH(bool, last);
        QFETCH(QByteArray, answer);
        Editor e;
        const QString command = last ? u"getlaststockno"_s : u"getmaxstockno"_s;
        QVERIFY(e.openAdding());
        // The answer is changed only after opening, because openAdding waits for a number of its
        // own. The typed text then serves as a marker: once it is gone, the new proposal has
        // arrived, whatever it is.
        e.server.answer(command, answer);
        e.editor().TxNumber->edit(u"typed"_s);
        if (last)
            e.editor().btngetlaststockno->click();
        else
            e.editor().ongetmaxstocknoClick();
        QVERIFY(TestApp::waitUntil([&e] { return e.editor().TxNumber->text() != u"typed"_s; }));
        QTEST(e.editor().TxNumber->text(), "number");
        QCOMPARE(e.server.requestsFor(command).last().names(),
                 (QStringList{u"vendor"_s, u"api_token"_s}));
    }

    void aFailedProposalKeepsTheNumber() {
        Editor e;
        QVERIFY(e.openAdding());
        QCOMPARE(e.editor().TxNumber->text(), u"A0100"_s);
        // The failed request leaves the proposal from opening in place instead of emptying the
        // field.
        e.server.answer(u"getlaststockno"_s, u"busy"_s, 503);
        e.editor().btngetlaststockno->click();
        QVERIFY(TestApp::waitUntil([] { return messageShows("00069"); }));
        QCOMPARE(e.editor().TxNumber->text(), u"A0100"_s);
    }

    void addingStartsEmptyWithZeros() {
        Editor e;
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_AddStockInfo);
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::Stock);
        QVERIFY(!editor.TxNumber->readOnly());
        QCOMPARE(editor.TxName->text(), QString());
        QCOMPARE(editor.TxPrice->text(), u"0.00"_s);
        QCOMPARE(editor.TxDiscPercent->text(), u"0.00"_s);
        QCOMPARE(editor.TxDealerDiscPercent->text(), u"0.00"_s);
        QCOMPARE(editor.TxOnHandQty->text(), u"0"_s);
        QVERIFY(editor.TextureObjDict.isEmpty());
        for (Picture* dot : editor.ImgDot)
            QCOMPARE(dot->source(), QString());
        // The focus is looked at only after one frame of the scheduler has run.
        e.app.scheduler->frame();
        QVERIFY(editor.TxType->focused());
    }

    // Slots 0 and 2 upload TOLV-A100.JPG and TOLV-A100-2.JPG, each before the next, then the
    // item is saved under picture name A100.JPG.
    void savingUploadsTheSlotsThenTheItem() {
        Editor e;
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        editor.TxNumber->edit(u"A100"_s);
        editor.TxName->edit(u"Wok"_s);
        editor.TxBarCode->edit(u"4006381333931"_s);
        editor.TxPrice->edit(u"12.5"_s);
        // A new picture goes into the current slot, which is 0 on opening. Slot 1 is passed over
        // on purpose: the picture in slot 2 must keep its own number in the file name and not move
        // up.
        editor.onChangeImage(photo(Qt::red));
        editor.onToggleClick(2);
        editor.onChangeImage(photo(Qt::blue, 600, 1600));
        QCOMPARE(editor.TextureObjDict.keys(), (QList<int>{0, 2}));
        QVERIFY(editor.ImgDot[2]->source().startsWith(u"image://stockedit/"_s));
        QCOMPARE(editor.ImgDot[1]->source(), QString());

        editor.btnSave->click();
        const ScriptedServer::Request save = e.saved();
        // The server also records other requests, such as the number proposal, so only uploads and
        // saves are kept for comparing their order.
        QStringList order;
        for (const auto& request : e.server.requests)
            if (request.command == Upload || request.command == u"savestock"_s)
                order.append(request.command == Upload ? uploadedName(request) : request.command);
        QCOMPARE(order, (QStringList{u"TOLV-A100.JPG"_s, u"TOLV-A100-2.JPG"_s, u"savestock"_s}));
        // The order of the fields counts too. The last one, adding, marks a new item and is
        // missing when an existing one is saved.
        QCOMPARE(save.names(),
                 (QStringList{u"number"_s,       u"name"_s,         u"type"_s,
                              u"description1"_s, u"description2"_s, u"onhandqty"_s,
                              u"unit"_s,         u"barcode"_s,      u"price"_s,
                              u"band"_s,         u"groupid"_s,      u"packing"_s,
                              u"colour"_s,       u"discpercent"_s,  u"dealerdiscpercent"_s,
                              u"level"_s,        u"vendor"_s,       u"picturename"_s,
                              u"api_token"_s,    u"adding"_s}));
        // The save sends the name without the vendor, while the uploaded file has TOLV- in front.
        // Reading the stock puts the vendor back on, so sending it here would double it.
        QCOMPARE(save.value(u"picturename"_s), u"A100.JPG"_s);
        QCOMPARE(save.value(u"number"_s), u"A100"_s);
        QCOMPARE(save.value(u"price"_s), u"12.5"_s);
        QCOMPARE(save.value(u"barcode"_s), u"4006381333931"_s);
        QCOMPARE(save.value(u"groupid"_s), u"0"_s);
        QCOMPARE(save.value(u"adding"_s), u"1"_s);

        // The request has been seen by now, but the panel closes only after its answer, so this
        // has to wait.
        QVERIFY(TestApp::waitUntil([] { return !SolkMain::Get().panelEditStock->shown(); }));
        QVERIFY(messageShows("00709"));
        QCOMPARE(text("00709"), u"Upload Success !"_s);
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
        QVERIFY(e.server.count(u"getallstock"_s) > 0);
        // The cache keeps the full-size picture.
        QCOMPARE(QImage(PictureCache::root() + u"/stock/TOLV-A100-2.JPG"_s).size(),
                 QSize(600, 1600));
    }

    void editingKeepsTheNumberGroupAndPictures() {
        Editor e;
        // Only the pictures of slots 0 and 1 are on the server, so those are the two slots that
        // fill.
        for (const QString& name : {u"TOLV-A100.JPG"_s, u"TOLV-A100-1.JPG"_s})
            e.server.answer(Pictures + name, jpeg());
        ProductInfo item = wok();
        item.typegroup = 4;
        item.type = u"Pans"_s;
        item.barcode = u"X-1"_s;
        QVERIFY(e.openEditing(item));
        EditStockMain& editor = e.editor();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_EditStockInfo);
        QVERIFY(editor.TxNumber->readOnly());
        QCOMPARE(editor.TxNumber->text(), u"A100"_s);
        QCOMPARE(editor.TxPrice->text(), u"10"_s);
        QCOMPARE(editor.TxDealerDiscPercent->text(), u"10"_s);
        QCOMPARE(editor.LaBarCodeImage->text(), u"X-1"_s);
        QCOMPARE(editor.LaUnit->text(), u"PCS"_s);
        QCOMPARE(editor.TextureObjDict.keys(), (QList<int>{0, 1}));
        // A picture that is not there is asked for once and not again.
        QCOMPARE(e.server.count(Pictures + u"TOLV-A100-2.JPG"_s), 1);
        QCOMPARE(e.server.count(u"getmaxstockno"_s), 0);
        QVERIFY(!editor.btngetlaststockno->shown());

        editor.TxPrice->edit(u"11"_s);
        editor.btnSave->click();
        const ScriptedServer::Request save = e.saved();
        // The group of the record goes back unchanged although only the price was typed; losing it
        // would move the item to group 0.
        QCOMPARE(save.value(u"groupid"_s), u"4"_s);
        QCOMPARE(save.value(u"price"_s), u"11"_s);
        QVERIFY(!save.names().contains(u"adding"_s));
        // Both pictures are uploaded again even though neither was changed.
        QCOMPARE(e.server.count(Upload), 2);
    }

    void refusedInputSendsNothing_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << QString() << u"Wok"_s << u"1"_s << u"00098"_s;
        QTest::newRow("no name") << u"A100"_s << QString() << u"1"_s << u"00057"_s;
        QTest::newRow("price not a number") << u"A100"_s << u"Wok"_s << u"1,5x"_s << u"00644"_s;
    }
    void refusedInputSendsNothing() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        Editor e;
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        // With a picture in the slot, an upload sent before the input is checked would show up in
        // the count below.
        editor.onChangeImage(photo(Qt::red));
        editor.TxNumber->edit(number);
        editor.TxName->edit(name);
        editor.TxPrice->edit(price);
        editor.btnSave->click();
        // Gives a request that should not exist the time to appear before the counts are compared
        // with zero.
        TestApp::settle();
        // A message can have a value filled in at a brace, so just the part before the first brace
        // is compared; a text without a brace is compared whole.
        QVERIFY(MessageDlgs::instance().TextMsg->text().startsWith(
            text(message.toLatin1().constData()).section(u'{', 0, 0)));
        QCOMPARE(e.server.count(u"savestock"_s), 0);
        QCOMPARE(e.server.count(Upload), 0);
        QVERIFY(SolkMain::Get().panelEditStock->shown());
    }

    // A failed or refused save keeps the panel with everything typed; the pictures stay
    // uploaded.
    void aFailedSaveKeepsThePanel_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no connection") << true << QByteArray("down") << 503 << u"00069"_s;
        QTest::newRow("bad fields") << true << QByteArray("price") << 400 << u"00714"_s;
        // The server refuses with status 0 inside a normal 200 answer, so the HTTP status alone
        // does not show the failure.
        QTest::newRow("number taken")
            << true << QByteArray(R"({"status":"0","error":"in use"})") << 200 << u"00710"_s;
        // The same status 0 means something else when an existing item is saved: the message
        // depends on whether the editor was adding, not on the answer's error text.
        QTest::newRow("item gone")
            << false << QByteArray(R"({"status":"0","error":"none"})") << 200 << u"00711"_s;
    }
    void aFailedSaveKeepsThePanel() {
        QFETCH(bool, adding);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, message);
        Editor e;
        e.server.answer(u"savestock"_s, answer, status);
        if (adding)
            QVERIFY(e.openAdding());
        else
            QVERIFY(e.openEditing(wok(QString())));
        EditStockMain& editor = e.editor();
        editor.TxName->edit(u"Blue wok"_s);
        editor.onChangeImage(photo(Qt::green));
        // Opening has already asked for a number, so the later wait is for one request more than
        // this.
        const int proposals = e.server.count(u"getmaxstockno"_s);
        editor.btnSave->click();
        QVERIFY(e.server.waitFor(u"savestock"_s));
        const QString shown = text(message.toLatin1().constData()).section(u'{', 0, 0);
        QVERIFY(TestApp::waitUntil([&shown] {
            return MessageDlgs::instance().MessageDlg->shown() &&
                   MessageDlgs::instance().TextMsg->text().startsWith(shown);
        }));
        QVERIFY(SolkMain::Get().panelEditStock->shown());
        QCOMPARE(editor.TxName->text(), u"Blue wok"_s);
        // The button has to be usable again, or the user could not repeat the save with what was
        // typed.
        QVERIFY(editor.btnSave->enabled());
        // The picture went up before the save was refused, and the catalogue is not loaded again
        // after a failure.
        QCOMPARE(e.server.count(Upload), 1);
        QCOMPARE(e.server.count(u"getallstock"_s), 0);
        // Someone took the number: the next free one is proposed.
        if (message == u"00710"_s)
            QVERIFY(e.server.waitFor(u"getmaxstockno"_s, proposals + 1));
    }

    void picksComeBackToTheirFields_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::newRow("type") << u"type"_s << u"TxType"_s;
        QTest::newRow("brand") << u"band"_s << u"TxBand"_s;
        QTest::newRow("level") << u"level"_s << u"Txlevel"_s;
        QTest::newRow("colour") << u"colour"_s << u"TxColour"_s;
        QTest::newRow("packing") << u"packing"_s << u"TxPacking"_s;
        QTest::newRow("unit") << u"unit"_s << u"TxUnit"_s;
        QTest::newRow("other kind") << u"area"_s << QString();
    }
    void picksComeBackToTheirFields() {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        Editor e;
        // The list of a kind is asked for by getstock and the kind, as in getstockcolour.
        e.server.answer(u"getstock"_s + kind, QByteArray(R"({"stock":[]})"));
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        const QList<InputField*> fields = {editor.TxType,   editor.TxBand,    editor.Txlevel,
                                           editor.TxColour, editor.TxPacking, editor.TxUnit};
        // These three fields are how the selection panel hands its result over: the kind, the
        // chosen text and its number. The test fills them as a pick would and then closes the
        // panel, which makes the editor fetch them.
        Consts::CurrentSelectType = kind;
        Consts::ResultTypeStr = u"Picked"_s;
        Consts::ResultTypeno = 3;
        SolkMain::Get().PanelSelectType->show();
        SolkMain::Get().onSelectTypeQuitClick();
        QVERIFY(!SolkMain::Get().PanelSelectType->shown());
        // All six fields are looked at, so a pick that lands in a second field fails as well. For
        // a kind the editor does not know, each of them has to stay empty.
        for (InputField* input : fields)
            QCOMPARE(input->text(), input->objectName() == field ? u"Picked"_s : QString());
        // The number of a pick belongs to the type alone; with another kind the group stays 0
        // although ResultTypeno is 3.
        QCOMPARE(editor.CurrentGroupID, kind == u"type"_s ? 3 : 0);
        QCOMPARE(editor.LaUnit->text(), kind == u"unit"_s ? u"Picked"_s : QString());
    }

    void pickButtonsOpenTheirList() {
        Editor e;
        e.server.answer(u"getstockcolour"_s, QByteArray(R"({"stock":[{"colour":"Red"}]})"));
        QVERIFY(e.openAdding());
        e.editor().btngetColour->click();
        QVERIFY(SolkMain::Get().PanelSelectType->shown());
        QCOMPARE(Consts::CurrentSelectType, u"colour"_s);
        QVERIFY(e.server.waitFor(u"getstockcolour"_s));
    }

    void thumbnailsAndPictureDeletes() {
        Editor e;
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        // A slash cannot stand in a file name, so the pictures of A/7 are named TOLV-A_7.
        editor.TxNumber->edit(u"A/7"_s);
        editor.onChangeImage(photo(Qt::red));
        const QString shown = editor.StockImage->source();
        // The slot already chosen: nothing changes.
        editor.onToggleClick(0);
        QCOMPARE(editor.StockImage->source(), shown);
        // An empty slot shows the placeholder; deleting there sends nothing.
        editor.onToggleClick(3);
        QCOMPARE(editor.currentImageNo, 3);
        QCOMPARE(editor.StockImage->source(), u"qrc:/Images/NoImage.png"_s);
        editor.btnDeletePicture->click();
        // The question names the file: slot 3 has the ending -3, while slot 0 has none.
        QVERIFY(MessageDlgs::instance().TextMsg->text().startsWith(u"TOLV-A_7-3.JPG\r\n"_s));
        MessageDlgs::instance().BtnYes->click();
        QVERIFY(messageShows("00072"));
        TestApp::settle();
        // The slot was empty, so even after a yes no delete may reach the server.
        QCOMPARE(e.server.count(Delete), 0);

        editor.onToggleClick(0);
        QVERIFY(editor.StockImage->source().startsWith(u"image://stockedit/"_s));
        editor.btnDeletePicture->click();
        MessageDlgs::instance().BtnYes->click();
        QVERIFY(e.server.waitFor(Delete));
        // After the yes for a filled slot, the file is deleted on the server and the slot, its
        // thumbnail and the large picture are emptied.
        QCOMPARE(e.server.requestsFor(Delete).first().value(u"file"_s), u"TOLV-A_7.JPG"_s);
        QVERIFY(editor.TextureObjDict.isEmpty());
        QCOMPARE(editor.ImgDot[0]->source(), QString());
        QCOMPARE(editor.StockImage->source(), u"qrc:/Images/NoImage.png"_s);
    }

    void cameraAndPictureEditorAreAskedFor() {
        Editor e;
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        // The editor only announces that a picture editor is wanted or a photo was taken, so spies
        // are attached before the buttons are clicked.
        QSignalSpy wanted(&editor, &EditStockMain::pictureEditorWanted);
        QSignalSpy taken(&editor, &EditStockMain::photoTaken);
        editor.btnAddPicture->click();
        QCOMPARE(wanted.size(), 1);

        // The folder is deleted when this object goes, so it has to live until the camera has read
        // the file.
        QTemporaryDir folder;
        const QString file = folder.filePath(u"photo.jpg"_s);
        QVERIFY(photo(Qt::yellow, 2000, 1000).save(file));
        Platform::Get().setCamera(std::make_unique<FileCamera>(file));
        editor.btnCamera->click();
        QVERIFY(TestApp::waitUntil([&taken] { return taken.size() == 1; }));
        // The photo is reduced so that its longer side is 512 and its shape stays: 2000 by 1000
        // becomes 512 by 256.
        QCOMPARE(taken.first().first().value<QImage>().size(), QSize(512, 256));
    }

    void theBarcodeFieldReadsAScan() {
        Editor e;
        QVERIFY(e.openAdding());
        EditStockMain& editor = e.editor();
        QTemporaryDir folder;
        const QString file = folder.filePath(u"scan.png"_s);
        QImage scan(1000, 700, QImage::Format_RGB32);
        scan.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the image is finished
        // before it is saved.
        QPainter(&scan).drawImage(200, 250, BarcodeImage::render(u"4006381333931"_s, 600, 200));
        QVERIFY(scan.save(file));
        Platform::Get().setCamera(std::make_unique<FileCamera>(file));
        editor.btnScanBarCode->click();
        QVERIFY(TestApp::waitUntil([&editor] { return !editor.TxBarCode->text().isEmpty(); }));
        QCOMPARE(editor.TxBarCode->text(), u"4006381333931"_s);
        QCOMPARE(editor.LaBarCodeImage->text(), u"4006381333931"_s);

        QImage blank(400, 300, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // The same file is overwritten, so the camera already set delivers the blank picture on
        // the next click. Finding no barcode raises a message and must not clear the one read
        // before.
        QVERIFY(blank.save(file));
        editor.btnScanBarCode->click();
        QVERIFY(TestApp::waitUntil([] { return messageShows("00712"); }));
        QCOMPARE(editor.TxBarCode->text(), u"4006381333931"_s);
    }

    // The back key closes the editor as its cancel does: the work mode is idle again, so the
    // catalogue's next search is no stock-editor work.
    void theBackKeyClosesTheEditor() {
        Editor e;
        QVERIFY(e.openAdding());
        SolkMain& main = SolkMain::Get();
        // The stock panel is open as well, so the key has to choose the editor from two open
        // panels.
        main.panelStock->show();
        main.onEscapeKey();
        QVERIFY(!main.panelEditStock->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }

    // A barcode photographed in the stock search finds its item.
    void aScannedBarcodeFindsTheItem() {
        Editor e;
        // The scanned text is searched with productmatch on the field barcode, the same command
        // form as the search by name.
        e.server.answer(u"productmatchbarcode"_s,
                        QByteArray(R"({"stock":[{"partno":"A7","partname":"Kettle"}]})"));
        QTemporaryDir folder;
        const QString file = folder.filePath(u"scan.png"_s);
        QImage scan(900, 500, QImage::Format_RGB32);
        scan.fill(Qt::white);
        QPainter(&scan).drawImage(100, 150, BarcodeImage::render(u"KET-0007"_s, 600, 200));
        QVERIFY(scan.save(file));
        Platform::Get().setCamera(std::make_unique<FileCamera>(file));
        SolkMain& main = SolkMain::Get();
        main.onbtnSearchStockClick();
        PnlSearchStock::Get().m_BtnScan->click();
        QVERIFY(e.server.waitFor(u"productmatchbarcode"_s));
        QCOMPARE(e.server.requestsFor(u"productmatchbarcode"_s).first().value(u"barcode"_s),
                 u"KET-0007"_s);
        QVERIFY(!main.PanelStockSearch->shown());
        // The fixture's own stock answer holds A1, so seeing A7 first proves that the list came
        // from the barcode search and not from a normal load.
        QVERIFY(TestApp::waitUntil([] {
            return !INDSMgr::Get().INRec.isEmpty() &&
                   INDSMgr::Get().INRec.first().partno == u"A7"_s;
        }));
    }
};

// The test class is declared in a source file, so the moc output has to be included below it.
QTEST_MAIN(EditStockTest)
#include "tst_editstock.moc"
