/*
 * Drives the type group editor through its widgets against a scripted server and checks the
 * requests sent, the lists shown and the state left behind. A test builds a Fixture, which starts
 * the app, sets the shared user state and scripts the answers, and then calls open() to click the
 * menu entry and wait for the first load. After that it taps rows or clicks buttons, waits for the
 * request by its running count, and waits again for the model, since answers are applied later
 * than requests are sent. Consts, the editor and the dialogs are reached through statics, so their
 * state is shared with the app under test.
 */
#include "TestApp.h"
#include "content/SetTypeGroupDSMgr.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The first group's number is not 1.
const QString Groups = uR"({"stock":[
    {"GroupID":3,"GroupName":"Toys"},
    {"GroupID":5,"GroupName":"Garden"},
    {"GroupID":7,"GroupName":"Lamps"}]})"_s;
// open() waits for exactly two type rows, so a change in the number of entries here must be
// matched there.
const QString Types = uR"({"stock":[{"type":"Balls"},{"type":"Blocks"}]})"_s;
const QString Ok = uR"({"status":"1"})"_s;

// Digs the name out of the first cell of a row. A missing key or cell falls back to an empty value
// at that step, so a wrong line gives an empty string and a failed comparison, not a crash.
QString cellText(ScrollList* list, int line) {
    return list->index(line)
        .data(ScrollList::RowRole)
        .toMap()
        .value(u"cells"_s)
        .toList()
        .value(0)
        .toMap()
        .value(u"TypeItemName"_s)
        .toString();
}

// A press is sent before the tap, as a real touch would do. The count ends the action string, so
// the default gives "tap:0:1" and a double tap gives "tap:0:2".
void tap(ScrollList* list, int line, int count = 1) {
    list->activate(line, u"press"_s);
    list->activate(line, u"tap:0:%1"_s.arg(count));
}

// The editor opened from the menu by a salesman with the type group permission.
struct Fixture {
    // Declared before app, which takes its address: members are built in this order and destroyed
    // in reverse, so the server outlives the app.
    ScriptedServer server;
    TestApp app{&server};
    SetTypeGroupDSMgr* editor = nullptr;
    SolkMain* main = nullptr;

    // The editor and the main object are fetched only after start(). The Consts values are static
    // and would carry over from an earlier test, so they are set again here. The answers must be
    // in place before open() triggers the first requests; a test replaces one by calling answer()
    // again for the same command.
    Fixture() {
        app.start();
        editor = &SetTypeGroupDSMgr::Get();
        main = &SolkMain::Get();
        Consts::CurrentVendor = u"V"_s;
        Consts::user_token = u"tok"_s;
        Consts::FuncAllow.chgTypeGroup = true;
        server.answer(u"getallgroup"_s, Groups);
        server.answer(u"getalltypeingroup"_s, Types);
        for (const QString& command :
             {u"addgroup"_s, u"addtypeingroup"_s, u"deletegroup"_s, u"deletetypeingroup"_s})
            server.answer(command, Ok);
    }
    // Seeing the request is not enough, because the list is filled only when the answer has been
    // handled; hence the second wait on the row count. The result is returned so that the calling
    // test fails at its own QVERIFY.
    bool open() {
        main->m_MenuTypeGroup->click();
        return server.waitFor(u"getalltypeingroup"_s) &&
               TestApp::waitUntil([&] { return editor->types()->count() == 2; });
    }
    // Gives an empty list when nothing was sent, so a whole comparison simply fails. Callers that
    // take first() of the result must wait for the request beforehand, since first() needs a
    // non-empty list.
    Fields last(const QString& command) const {
        const auto requests = server.requestsFor(command);
        return requests.isEmpty() ? Fields() : requests.last().fields;
    }
    // The comparison is sensitive to order: a command's own fields come first, then vendor, then
    // api_token. The values repeat those set in the constructor and must change with them.
    static Fields withCommon(Fields fields) {
        fields.append({u"vendor"_s, u"V"_s});
        fields.append({u"api_token"_s, u"tok"_s});
        return fields;
    }
};

} // namespace

class TypeGroupEditorTest : public QObject {
    Q_OBJECT
private slots:
    // The groups load, the first one is current and its types are shown.
    void opensOnTheFirstGroup() {
        Fixture f;
        // The model testers are attached before open(), so they also watch the changes made while
        // the lists load.
        QAbstractItemModelTester groups(f.editor->groups(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester types(f.editor->types(),
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(f.open());
        QVERIFY(f.main->panelSetTypeGroup->shown());
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::StockGroup);
        QCOMPARE(f.last(u"getallgroup"_s), Fixture::withCommon({}));
        // The group is asked for by its GroupID, 3 for the first row, and not by its row number.
        QCOMPARE(f.last(u"getalltypeingroup"_s), Fixture::withCommon({{u"groupid"_s, u"3"_s}}));
        QCOMPARE(f.server.count(u"getalltypeingroup"_s), 1);
        QCOMPARE(f.editor->CurrentGroupID, 3);
        QCOMPARE(f.editor->TxGroup->text(), u"Toys"_s);
        QCOMPARE(f.editor->groups()->count(), 3);
        QCOMPARE(cellText(f.editor->groups(), 2), u"Lamps"_s);
        // The record list is indexed from zero like the rows, so index 1 holds the second group,
        // whose number is 5.
        QCOMPARE(f.editor->TGroupRec.at(1).typeno, 5);
        QCOMPARE(f.editor->TGroupRec.at(1).etypename, u"Garden"_s);
        QCOMPARE(cellText(f.editor->types(), 1), u"Blocks"_s);
    }

    // A tap on a group row makes it current and shows its types.
    void aGroupRowTapShowsItsTypes() {
        Fixture f;
        QVERIFY(f.open());
        // Scripted before the tap, because the tap is what sends the request.
        f.server.answer(u"getalltypeingroup"_s, uR"({"stock":[{"type":"Planters"}]})"_s);
        tap(f.editor->groups(), 1);
        // Checked without a wait: the current group and its name change during the tap itself,
        // while the types follow with the answer.
        QCOMPARE(f.editor->CurrentGroupID, 5);
        QCOMPARE(f.editor->TxGroup->text(), u"Garden"_s);
        // The number is the total since the start; open() made the first request, so the tap makes
        // the second.
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 2));
        // The extra parentheses keep the comma inside the braces from splitting the macro
        // argument.
        QCOMPARE(f.last(u"getalltypeingroup"_s).first(), (QPair{u"groupid"_s, u"5"_s}));
        QVERIFY(TestApp::waitUntil([&] { return f.editor->types()->count() == 1; }));
        QCOMPARE(cellText(f.editor->types(), 0), u"Planters"_s);

        // A group without types clears the list, without a message.
        f.server.answer(u"getalltypeingroup"_s, uR"({"stock":[]})"_s);
        tap(f.editor->groups(), 2);
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 3));
        QVERIFY(TestApp::waitUntil([&] { return f.editor->types()->count() == 0; }));
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    // Adding without the fields it needs asks for them and sends nothing.
    void addingNeedsItsFields_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("addType");
        QTest::newRow("group without a name") << QString() << u"Mugs"_s << false;
        QTest::newRow("type without a group") << QString() << u"Mugs"_s << true;
        QTest::newRow("type without a type") << u"Toys"_s << QString() << true;
    }
    void addingNeedsItsFields() {
        QFETCH(QString, group);
        QFETCH(QString, type);
        QFETCH(bool, addType);
        Fixture f;
        QVERIFY(f.open());
        f.editor->TxGroup->setText(group);
        f.editor->TxType->setText(type);
        (addType ? f.editor->BtnAddType : f.editor->BtnAddGroup)->click();
        QVERIFY(TestApp::messageShows("00098"));
        MessageDlgs::instance().BtnOKNo->click();
        // Gives a request sent by mistake the time to show up before the zero count is checked.
        TestApp::settle();
        QCOMPARE(f.server.count(u"addgroup"_s) + f.server.count(u"addtypeingroup"_s), 0);
    }

    // A new group reloads the groups, and the first group is current again, not the new one.
    void addingAGroupReloadsOnTheFirstGroup() {
        Fixture f;
        QVERIFY(f.open());
        // Moves away from the first group, so that CurrentGroupID goes from 5 back to 3. Without
        // this tap it would be 3 all along and the wait below would prove nothing.
        tap(f.editor->groups(), 1);
        f.editor->TxGroup->setText(u"Tools"_s);
        f.editor->BtnAddGroup->click();
        QVERIFY(f.server.waitFor(u"addgroup"_s));
        QCOMPARE(f.last(u"addgroup"_s), Fixture::withCommon({{u"groupname"_s, u"Tools"_s}}));
        QVERIFY(f.server.waitFor(u"getallgroup"_s, 2));
        QVERIFY(TestApp::waitUntil([&] { return f.editor->CurrentGroupID == 3; }));
        QCOMPARE(f.editor->TxGroup->text(), u"Toys"_s);
    }

    // A new type goes to the current group, whose types are then reloaded.
    void addingATypeGoesToTheCurrentGroup() {
        Fixture f;
        QVERIFY(f.open());
        tap(f.editor->groups(), 1);
        // Lets the load caused by the tap arrive first, so that the third one can only be the
        // reload after adding.
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 2));
        f.editor->TxType->setText(u"Watering Cans"_s);
        f.editor->BtnAddType->click();
        QVERIFY(f.server.waitFor(u"addtypeingroup"_s));
        QCOMPARE(f.last(u"addtypeingroup"_s),
                 Fixture::withCommon({{u"groupid"_s, u"5"_s}, {u"type"_s, u"Watering Cans"_s}}));
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 3));
        QCOMPARE(f.last(u"getalltypeingroup"_s).first(), (QPair{u"groupid"_s, u"5"_s}));
    }

    // Deleting asks first with the name; No sends nothing, Yes sends the request and reloads.
    void deletingAsksFirst_data() {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("command");
        // The Fields alias is needed for QFETCH too, where the comma in the full template type
        // would split the macro arguments.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("reload");
        QTest::newRow("group") << true << u"deletegroup"_s << Fields{{u"groupid"_s, u"5"_s}}
                               << u"getallgroup"_s;
        // Only the type is sent, whatever group is current.
        QTest::newRow("type") << false << u"deletetypeingroup"_s << Fields{{u"type"_s, u"Blocks"_s}}
                              << u"getalltypeingroup"_s;
    }
    void deletingAsksFirst() {
        QFETCH(bool, group);
        QFETCH(QString, command);
        QFETCH(Fields, fields);
        QFETCH(QString, reload);
        Fixture f;
        QVERIFY(f.open());
        tap(f.editor->groups(), 1);
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 2));
        tap(f.editor->types(), 1);
        QCOMPARE(f.editor->TxType->text(), u"Blocks"_s);
        // The starting count differs by row: getallgroup has been sent once, getalltypeingroup
        // twice, by open() and by the tap. The reload is therefore expected as request 2 or 3.
        const int reloads = f.server.count(reload);
        Button* button = group ? f.editor->BtnDeleteGroup : f.editor->BtnDeleteType;
        MessageDlgs& dialogs = MessageDlgs::instance();

        button->click();
        QCOMPARE(dialogs.TextMsg->text(), (group ? u"Garden"_s : u"Blocks"_s) + u"\r\n"_s +
                                              TextImporter::GetLangTextbyId(u"00063"_s));
        dialogs.BtnOKNo->click();
        TestApp::settle();
        QCOMPARE(f.server.count(command), 0);

        // The refusal closed the question, so the button is clicked again to ask a second time.
        button->click();
        dialogs.BtnYes->click();
        QVERIFY(f.server.waitFor(command));
        QCOMPARE(f.last(command), Fixture::withCommon(fields));
        QVERIFY(f.server.waitFor(reload, reloads + 1));
    }

    // One tap on a type row takes the type; a double tap does not.
    void aTypeRowTapTakesTheType() {
        Fixture f;
        QVERIFY(f.open());
        // The double tap comes first, while the field is still empty; after a single tap the field
        // would already read "Blocks" and hide a wrong pick.
        tap(f.editor->types(), 1, 2);
        QCOMPARE(f.editor->TxType->text(), QString());
        tap(f.editor->types(), 1);
        QCOMPARE(f.editor->TxType->text(), u"Blocks"_s);
        QCOMPARE(Consts::ResultTypeStr, u"Blocks"_s);
        QCOMPARE(Consts::click_check, MouseClickCheck::ClickReset);
    }

    // The picker lists the product types; its choice fills the field of the kind picked.
    void thePickerFillsTheField_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("group");
        QTest::newRow("type") << u"type"_s << u"Cars"_s << u"Toys"_s;
        QTest::newRow("group") << u"group"_s << QString() << u"Cars"_s;
        QTest::newRow("other") << u"band"_s << QString() << u"Toys"_s;
    }
    void thePickerFillsTheField() {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(QString, group);
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getstocktype"_s, uR"({"stock":[{"type":"Cars","groupid":3}]})"_s);
        f.editor->BtnSearchType->click();
        QVERIFY(f.main->PanelSelectType->shown());
        QCOMPARE(Consts::CurrentSelectType, u"type"_s);
        QVERIFY(f.server.waitFor(u"getstocktype"_s));
        // The search button always starts with the kind "type", so the other kinds are set by
        // hand. The result is set directly as well, in place of a tap on a picker row, and closing
        // the picker hands it to the editor.
        Consts::CurrentSelectType = kind;
        Consts::ResultTypeStr = u"Cars"_s;
        f.main->onSelectTypeQuitClick();
        QVERIFY(!f.main->PanelSelectType->shown());
        QCOMPARE(f.editor->TxType->text(), type);
        QCOMPARE(f.editor->TxGroup->text(), group);
    }

    // A failed type load keeps the list; the request frame reports it.
    void aFailedLoadKeepsTheList() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getalltypeingroup"_s, u"down"_s, 500);
        tap(f.editor->groups(), 1);
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 2));
        QVERIFY(TestApp::waitUntil([] { return TestApp::messageShows("00069"); }));
        // The two rows from open() are still there, although the tap asked for another group.
        QCOMPARE(f.editor->types()->count(), 2);
        // The next look at the group asks again.
        f.server.answer(u"getalltypeingroup"_s, Types);
        // Taps the same row again: a group whose load failed must not count as loaded.
        tap(f.editor->groups(), 1);
        QVERIFY(f.server.waitFor(u"getalltypeingroup"_s, 3));
    }

    // When the last group is gone the lists empty and no group is current for new types.
    void noGroupsLeftEmptiesBothLists() {
        Fixture f;
        QVERIFY(f.open());
        f.server.answer(u"getallgroup"_s, uR"({"stock":[]})"_s);
        // Calls the step behind the Yes button directly, skipping the question. The empty group
        // list must be scripted before it, as the reload follows the deletion.
        f.editor->toYesDeleteGroupFunction();
        QVERIFY(f.server.waitFor(u"getallgroup"_s, 2));
        QVERIFY(TestApp::waitUntil([&] { return f.editor->groups()->count() == 0; }));
        QCOMPARE(f.editor->types()->count(), 0);
        // Zero stands for no current group.
        QCOMPARE(f.editor->CurrentGroupID, 0);
        QVERIFY(!MessageDlgs::instance().MessageDlg->shown());
    }

    // The back key closes the picker over the editor first, then the editor.
    void theBackKeyClosesThePickerFirst() {
        Fixture f;
        f.main->panelStock->show();
        QVERIFY(f.open());
        f.server.answer(u"getstocktype"_s, uR"({"stock":[{"type":"Cars","groupid":3}]})"_s);
        f.editor->BtnSearchType->click();
        QVERIFY(f.server.waitFor(u"getstocktype"_s));
        f.main->onEscapeKey();
        QVERIFY(!f.main->PanelSelectType->shown());
        QVERIFY(f.main->panelSetTypeGroup->shown());
        // Closing the picker without a choice leaves the field as it was.
        QCOMPARE(f.editor->TxType->text(), QString());
        f.main->onEscapeKey();
        QVERIFY(!f.main->panelSetTypeGroup->shown());
    }

    // Leaving clears the pick result, hides the editor and ends the work mode.
    void cancelLeaves() {
        Fixture f;
        QVERIFY(f.open());
        // Both values are set away from their cleared state first, so that the checks below can
        // see the button reset them.
        Consts::ResultTypeStr = u"Balls"_s;
        Consts::wkMode = WorkStatus::Wk_TypeGroup;
        f.editor->BtnCancel->click();
        QVERIFY(!f.main->panelSetTypeGroup->shown());
        QCOMPARE(Consts::ResultTypeStr, QString());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_idle);
    }
};

// Runs the private slots as tests, with a slot ending in _data supplying the rows for its
// namesake. The moc include has to stay, because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TypeGroupEditorTest)
#include "tst_typegroupeditor.moc"
