/*
 * Drives the catalogue's filters from end to end: sub-type tabs, brands, pick lists and the stock
 * search. A Filters fixture starts the application against a scripted server and loads three
 * items. Tests then script replies, click the real buttons and compare the requests sent with the
 * records, captions and panels that result. Panels and settings are reached through shared
 * accessors and static fields, so a test sets what it depends on first. A reply has to be scripted
 * before the click that asks for it, and a check that nothing happened comes after the event loop
 * has had time to run.
 */
#include "ScriptedServer.h"
#include "TestApp.h"
#include "app/AppStart.h"
#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/INProductType.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlSearchStock.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "catalogue/SetupPageControl.h"
#include "core/AppConfig.h"
#include "core/Consts.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Expected messages go through the same lookup as the application, so the tests compare text ids
// and do not depend on the wording of a language.
QString text(const char* id) {
    return TextImporter::GetLangTextbyId(QString::fromLatin1(id));
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Part numbers count from 1: stockAnswer(2) gives the rows A1 and A2 with the images A1.JPG and
// A2.JPG. Tests vary the count so that the number of records shows which reply was loaded.
QByteArray stockAnswer(int count) {
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject{{u"partno"_s, u"A%1"_s.arg(i)}, {u"image"_s, u"A%1.JPG"_s.arg(i)}});
    return json({{u"stock"_s, rows}});
}

// Searches depth first through childItems(), the visual tree, because items made by QML delegates
// and loaders need not be QObject children of the window's content. The root itself can match;
// without a match the result is null, so callers check it.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// Reading a row is not free of effects for the type list: it stands for the row coming into view,
// which switches the row's toggle off. Some callers therefore use it only for that and drop the
// result.
QVariantMap rowOf(ScrollList* list, int row) {
    return list->index(row).data(ScrollList::RowRole).toMap();
}

// A finger on a list row: the press, then the tap that completes it.
void tap(ScrollList* list, int row, int cell = 0, int count = 1) {
    // Cell and count travel inside the event text, so a second tap on the middle cell is
    // "tap:1:2". Cells are numbered from 0.
    list->activate(row, u"press"_s);
    list->activate(row, u"tap:%1:%2"_s.arg(cell).arg(count));
}

// Signed in, with the catalogue showing three items in the list with pictures.
struct Filters {
    // Members are initialised in the order they are declared, and that order matters here: the
    // server exists before the app that is given its address, and the app is started before
    // SolkMain::Get() is called. Moving a member changes the start-up sequence.
    ScriptedServer server;
    TestApp app{&server};
    // Exists only to run app.start() between two member initialisers; the constructor body would
    // be too late, since main is bound before it runs.
    struct Started {
        explicit Started(TestApp& app) { app.start(); }
    } started{app};
    SolkMain& main = SolkMain::Get();

    Filters() {
        INProductType::Get();
        SetupPageControl::Get();
        BandBtnDSMgr::Get();
        SelectTypeDSMgr::Get();
        PnlSearchStock::Get();
        // These static fields outlive a single test, so each fixture sets them again. They come
        // back as the vendor and api_token fields in the requests that the tests compare.
        Consts::CurrentVendor = u"TOLV"_s;
        Consts::user_token = u"tok"_s;
        // Both replies are scripted before onbtnStockClick() opens the catalogue. The three items
        // loaded here are the baseline against which later tests see a replacement of two or one,
        // or no change.
        server.answer(u"getallstock"_s, stockAnswer(3));
        server.answer(u"inputdatacount"_s, u"0:0"_s);
        main.onbtnStockClick();
    }

    // The group ids 3 and 7 differ from the row numbers 0 and 1, so a request that carried the row
    // in place of the id would be noticed.
    void answerTypes() {
        server.answer(u"producttypename"_s, uR"({"producttype":[{"GroupID":3,"GroupName":"Chairs"},
                                          {"GroupID":7,"GroupName":"Tables"}]})"_s);
    }
    // The rows sit under "producttype", the same key as in the reply for the types themselves. An
    // empty list of names still makes a well-formed reply with no rows, which is a different case
    // from a failed request.
    void answerSubTypes(const QStringList& names) {
        QJsonArray rows;
        for (const QString& name : names)
            rows.append(QJsonObject{{u"type"_s, name}});
        server.answer(u"productsubtypename"_s, json({{u"producttype"_s, rows}}));
    }
    // The type panel opened from the header, with row `row` shown and switched on.
    void chooseType(int row) {
        main.btnTypeSearch->click();
        INProductType& types = INProductType::Get();
        // The row is read before it is toggled, because reading it resets the toggle. In the other
        // order the choice would be lost again. No wait is needed, as the list is already filled
        // when click() returns.
        rowOf(types.list, row);
        types.itemAt(row)->mToggle->toggle();
    }
    // Counts the filtered loads: commands that begin with "product", less the two that fetch names
    // for the filter itself. The opening getallstock does not match the prefix, so a fresh fixture
    // counts 0; getbandstock is not counted either.
    int stockLoads() const {
        int count = 0;
        for (const auto& request : server.requests)
            count += request.command.startsWith(u"product"_s) &&
                     request.command != u"producttypename"_s &&
                     request.command != u"productsubtypename"_s;
        return count;
    }
};
using FilterStep = std::function<void(Filters&)>;
} // namespace
// Lets test tables hold a FilterStep in a column and QFETCH read it back. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(FilterStep)

class FiltersTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that test once
    // for each row. The widths cover both sides of the limit: three tabs with "ALL" included give
    // 0, six give a width to scroll.
    void typeChoiceBuildsTheSubTypeBar_data() {
        QTest::addColumn<QStringList>("subTypes");
        QTest::addColumn<int>("contentWidth");
        QTest::newRow("two sub-types fit the bar") << QStringList{u"Office"_s, u"Garden"_s} << 0;
        QTest::newRow("five sub-types scroll")
            << QStringList{u"Office"_s, u"Garden"_s, u"Dining"_s, u"Bar"_s, u"Kids"_s} << 2097;
    }
    void typeChoiceBuildsTheSubTypeBar() {
        QFETCH(QStringList, subTypes);
        QFETCH(int, contentWidth);
        Filters f;
        f.answerTypes();
        f.answerSubTypes(subTypes);
        f.server.answer(u"productfindgroupid"_s, stockAnswer(2));
        f.server.answer(u"productfindtype"_s, stockAnswer(1));
        // Watches the model for the rest of the test and reports inconsistent row signals or
        // indexes as test failures, so the filling of the list is checked as well as its result.
        QAbstractItemModelTester tester(INProductType::Get().list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        f.chooseType(1);
        QCOMPARE(INProductType::Get().list->count(), 2);
        QVERIFY(f.main.PnlHotTypeSearch->shown());
        INProductType::Get().m_BtnOK->click();

        QVERIFY(!f.main.PnlHotTypeSearch->shown());
        QVERIFY(f.main.PnlMainSearch->shown());
        QVERIFY(f.main.m_PageControlPnl->shown());
        // Row 1 is the second type, "Tables" with GroupID 7, so both the request and the header
        // button have to follow the chosen record.
        QCOMPARE(f.server.requestsFor(u"productsubtypename"_s).last().value(u"groupid"_s), u"7"_s);
        QCOMPARE(f.main.btnTypeSearch->caption(), u"Tables"_s);

        SetupPageControl& bar = SetupPageControl::Get();
        // One more than the sub-types, because the bar puts "ALL" in front of them. Object names
        // count from 1 while tab() counts from 0, so tab(0) is PageButton1.
        QCOMPARE(bar.NoofType, subTypes.size() + 1);
        QCOMPARE(bar.contentWidth(), contentWidth);
        QStringList captions;
        for (int i = 0; i < bar.NoofType; ++i) {
            QCOMPARE(bar.tab(i)->objectName(), u"PageButton%1"_s.arg(i + 1));
            captions.append(bar.tab(i)->caption());
        }
        QCOMPARE(captions, QStringList{u"ALL"_s} + subTypes);
        // "ALL" is chosen and shows the whole group.
        QVERIFY(bar.tab(0)->selected());
        QCOMPARE(bar.tab(0)->picture(), u"Images/RedPageControll-H"_s);
        QCOMPARE(bar.tab(0)->captionColor(), QColor(30, 244, 217));
        QCOMPARE(bar.tab(1)->picture(), u"Images/littlebluePageControll-H"_s);
        QCOMPARE(bar.tab(1)->captionColor(), QColor(62, 62, 62));
        // Confirming the type has already loaded the whole group, once, without a click on a tab.
        const auto group = f.server.requestsFor(u"productfindgroupid"_s);
        QCOMPARE(group.size(), 1);
        // The fields are compared as an ordered list, so a change of order fails as well as a
        // change of value. The extra parentheses keep the commas inside the braces from being read
        // as further macro arguments.
        QCOMPARE(group.first().fields,
                 (QList<QPair<QString, QString>>{{u"groupid"_s, u"7"_s},
                                                 {u"vendor"_s, u"TOLV"_s},
                                                 {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(INDSMgr::Get().INRec.size(), 2);
        // The setting holds the index of the selected tab. The default of -1 is no valid index, so
        // a setting that was never written cannot pass for "ALL".
        QCOMPARE(AppConfig::integer(u"CurrentTypeid"_s, -1), 0);

        // Tab 2 belongs to subTypes[1], as "ALL" takes index 0: here that is "Garden". Its reply
        // has one record against the group's two, which shows that the records were replaced.
        bar.tab(2)->click();
        QCOMPARE(f.server.requestsFor(u"productfindtype"_s).last().value(u"type"_s), subTypes[1]);
        QVERIFY(bar.tab(2)->selected());
        QVERIFY(!bar.tab(0)->selected());
        QCOMPARE(AppConfig::integer(u"CurrentTypeid"_s, -1), 2);
        QCOMPARE(INDSMgr::Get().INRec.size(), 1);
    }

    // One toggle at a time, and a row that scrolls back into view starts off again: OK then
    // finds nothing chosen, closes the panel and leaves the catalogue empty.
    void okWithNothingChosenLeavesTheCatalogueEmpty() {
        Filters f;
        f.answerTypes();
        QSignalSpy cleared(&INDSMgr::Get(), &INDSMgr::clearLayout);
        f.chooseType(0);
        INProductType& types = INProductType::Get();
        // Row 1 is brought into view and switched on while row 0 is still on. The checks below
        // look at the record and at the toggle of row 0, because the two have to stay in step.
        rowOf(types.list, 1);
        types.itemAt(1)->mToggle->toggle();
        QVERIFY(!INDSMgr::Get().ProductTypeRec[0].isSelected);
        QVERIFY(!types.itemAt(0)->mToggle->isOn());
        QVERIFY(INDSMgr::Get().ProductTypeRec[1].isSelected);
        // Reading the row a second time plays the part of scrolling it back into view, which
        // clears the choice just made.
        rowOf(types.list, 1);
        QVERIFY(!INDSMgr::Get().ProductTypeRec[1].isSelected);

        // Taken just before OK, so the comparison below covers only what OK sends. With nothing
        // chosen it asks for neither sub-types nor stock, yet clears the layout once.
        const int loads = f.stockLoads();
        types.m_BtnOK->click();
        QVERIFY(!f.main.PnlHotTypeSearch->shown());
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(f.server.count(u"productsubtypename"_s), 0);
        QCOMPARE(f.stockLoads(), loads);
    }

    void groupWithoutSubTypesReloadsEverything() {
        Filters f;
        f.answerTypes();
        f.answerSubTypes({});
        f.chooseType(0);
        // The fixture has already loaded the full stock, so the test counts from here and expects
        // exactly one load more.
        const int reloads = f.server.count(u"getallstock"_s);
        INProductType::Get().m_BtnOK->click();
        MessageDlgs& dialogs = MessageDlgs::instance();
        QCOMPARE(dialogs.TextMsg->text(), text("00070"));
        QVERIFY(dialogs.MessageDlg->shown());
        QVERIFY(!f.main.m_PageControlPnl->shown());
        QCOMPARE(f.server.count(u"getallstock"_s), reloads + 1);
        // The button shows its general caption again, not "Chairs", since the filter was given up.
        QCOMPARE(f.main.btnTypeSearch->caption(), text("00077"));
        QVERIFY(SetupPageControl::Get().tabs().isEmpty());
        // The message closes by itself. The test's scheduler is moved on by hand, so nothing has
        // to wait in real time.
        f.app.scheduler->advance(2.05);
        QVERIFY(!dialogs.MessageDlg->shown());
    }

    void failedSubTypeRequestChangesNothing_data() {
        QTest::addColumn<bool>("drop");
        QTest::newRow("server error") << false;
        QTest::newRow("connection dropped") << true;
    }
    void failedSubTypeRequestChangesNothing() {
        QFETCH(bool, drop);
        Filters f;
        f.answerTypes();
        if (drop)
            f.server.dropConnection(u"productsubtypename"_s);
        else
            f.server.answer(u"productsubtypename"_s, QByteArray("down"), 500);
        // The spy is made before the panel is used, so a clearing at any point of the choice would
        // be counted, not only one after OK.
        QSignalSpy cleared(&INDSMgr::Get(), &INDSMgr::clearLayout);
        f.chooseType(1);
        INProductType::Get().m_BtnOK->click();
        // Makes sure the request really went out; otherwise the checks below would also pass if OK
        // had done nothing.
        QVERIFY(f.server.count(u"productsubtypename"_s) > 0);
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(INScrollListPic::Get().mLoopListView->count(), 5); // header, 3 items, tip
        QCOMPARE(f.main.btnTypeSearch->caption(), text("00077"));
        QCOMPARE(f.stockLoads(), 0);
    }

    // A load that fails, or finds nothing, leaves the three items on screen: the catalogue is
    // emptied only when records have come to replace them.
    void failedLoadKeepsTheShownStock_data() {
        // Each row carries its own steps: "before" brings the catalogue into the starting state,
        // "command" is the request that is made to fail, and "load" performs the action that sends
        // it.
        QTest::addColumn<FilterStep>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<FilterStep>("load");
        QTest::addColumn<QString>("failure");
        const FilterStep typeWithTabs = [](Filters& f) {
            f.answerTypes();
            f.answerSubTypes({u"Office"_s});
        };
        // The inner step is captured by value because the table keeps these functions after this
        // one has returned. The group's reply has three records, the same as the opening stock, so
        // one expected count fits all the rows.
        const FilterStep chooseWithTabs = [typeWithTabs](Filters& f) {
            typeWithTabs(f);
            f.server.answer(u"productfindgroupid"_s, stockAnswer(3));
            f.chooseType(0);
            INProductType::Get().m_BtnOK->click();
        };
        const FilterStep chooseTypeOk = [](Filters& f) {
            f.chooseType(0);
            INProductType::Get().m_BtnOK->click();
        };
        // Tab 1 is "Office", the first sub-type after "ALL"; it exists only when chooseWithTabs
        // has run as the first step.
        const FilterStep tab = [](Filters&) { SetupPageControl::Get().tab(1)->click(); };
        const FilterStep search = [](Filters& f) {
            f.main.m_SearchStock->click();
            PnlSearchStock::Get().m_InputSearchname->edit(u"chair"_s);
            PnlSearchStock::Get().m_BtnSearchname->click();
        };
        const FilterStep brands = [](Filters& f) {
            f.server.answer(u"getallband"_s,
                            QByteArray(R"({"band":[{"ImageName":"B1.JPG","band":"Oak"}]})"));
        };
        const FilterStep brand = [](Filters& f) {
            f.main.btnBandSearch->click();
            ScrollList* grid = BandBtnDSMgr::Get().list();
            // The brand list is filled some time after the click, unlike the type list, so the tap
            // has to wait for a row to appear.
            QVERIFY(TestApp::waitUntil([grid] { return grid->count() > 0; }));
            tap(grid, 0);
        };
        const FilterStep nothing = [](Filters&) {};
        const QList<std::tuple<const char*, FilterStep, QString, FilterStep>> loads = {
            {"first tab of a type", typeWithTabs, u"productfindgroupid"_s, chooseTypeOk},
            {"another tab", chooseWithTabs, u"productfindtype"_s, tab},
            {"stock search", nothing, u"productmatchname"_s, search},
            {"brand", brands, u"getbandstock"_s, brand},
        };
        // Four loads with three failures each make twelve rows, with names such as "brand,
        // dropped".
        for (const auto& [name, before, command, load] : loads) {
            for (const QString& failure : {u"server error"_s, u"dropped"_s, u"no records"_s})
                QTest::addRow("%s, %s", name, qPrintable(failure))
                    << before << command << load << failure;
        }
    }
    void failedLoadKeepsTheShownStock() {
        QFETCH(FilterStep, before);
        QFETCH(QString, command);
        QFETCH(FilterStep, load);
        QFETCH(QString, failure);
        Filters f;
        // Runs before the failure is scripted and before the spy is attached, so a load that
        // belongs to the preparation succeeds and its clearing is not counted.
        before(f);
        if (failure == u"server error"_s)
            f.server.answer(command, QByteArray("down"), 500);
        else if (failure == u"dropped"_s)
            f.server.dropConnection(command);
        else
            f.server.answer(command, QByteArray(R"({"stock":[]})"));
        const QList<ProductInfo> shown = INDSMgr::Get().INRec;
        QSignalSpy cleared(&INDSMgr::Get(), &INDSMgr::clearLayout);

        load(f);
        // Waiting for the request and then letting the event loop settle gives the failure time to
        // be handled. Without both, the checks for "unchanged" could pass before anything had
        // happened.
        QVERIFY(f.server.waitFor(command));
        TestApp::settle();
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(INScrollListPic::Get().mLoopListView->count(), 5); // header, 3 items, tip
        QCOMPARE(INDSMgr::Get().INRec.size(), shown.size());
        QCOMPARE(INDSMgr::Get().INRec.first().partno, shown.first().partno);
        // Only the empty reply is checked for this message. For the search, a failed request also
        // has to leave the typed text in its input.
        if (failure == u"no records"_s)
            QVERIFY(TestApp::messageShows("00070"));
        else if (command.startsWith(u"productmatch"_s))
            QCOMPARE(PnlSearchStock::Get().m_InputSearchname->text(), u"chair"_s); // to try again
    }

    // The bar takes room only when it has tabs: backing out of the type panel leaves none.
    void subTypeBarShowsOnlyWithTabs() {
        Filters f;
        f.answerTypes();
        // Declared after the fixture and so destroyed before it: the QML scene is gone before the
        // test application it shows is taken down. The engine has to be prepared before Main.qml
        // is loaded.
        QQmlApplicationEngine engine;
        AppStart::prepareEngine(engine);
        engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
        QVERIFY(!engine.rootObjects().isEmpty());
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QQuickItem* bar = itemNamed(window->contentItem(), u"SubTypeBar"_s);
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());

        // Opens the panel and leaves it with the back key. The types have been scripted but none
        // is confirmed, so no tabs are built.
        f.main.btnTypeSearch->click();
        f.main.onEscapeKey();
        QVERIFY(!f.main.PnlHotTypeSearch->shown());
        QVERIFY(!bar->isVisible());

        f.answerSubTypes({u"Office"_s});
        f.server.answer(u"productfindgroupid"_s, stockAnswer(2));
        f.chooseType(0);
        INProductType::Get().m_BtnOK->click();
        QVERIFY(bar->isVisible());
        // Visibility alone is not enough, since a visible item can still have no height and take
        // no room in the layout.
        QVERIFY(bar->height() > 0);
    }

    void brandGridAndTaps() {
        Filters f;
        QJsonArray bands;
        // Seven brands in rows of three fill two rows and leave one cell in the third: 3 + 3 + 1.
        // The last row still has three cells, two of them marked as not shown.
        for (int i = 1; i <= 7; ++i)
            bands.append(QJsonObject{{u"ImageName"_s, u"B%1.JPG"_s.arg(i)},
                                     {u"band"_s, u"Brand %1"_s.arg(i)},
                                     {u"VendorID"_s, u"TOLV"_s}});
        f.server.answer(u"getallband"_s, json({{u"band"_s, bands}}));
        f.server.answer(u"getbandstock"_s, stockAnswer(2));
        BandBtnDSMgr& brands = BandBtnDSMgr::Get();
        QAbstractItemModelTester tester(brands.list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        f.main.btnBandSearch->click();
        QVERIFY(f.main.PnlHotBandSearch->shown());
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_SelectBand);
        // Checked straight after the click, while the reply is still on its way; the wait below
        // ends when the list has rows and the notice must be gone.
        QVERIFY(brands.TxtLoading->shown());
        QVERIFY(TestApp::waitUntil([&] { return brands.list()->count() > 0; }));
        QVERIFY(!brands.TxtLoading->shown());
        QCOMPARE(brands.BandRec.size(), 7);
        QCOMPARE(brands.list()->count(), 3);
        const QVariantList first = rowOf(brands.list(), 0).value(u"cells"_s).toList();
        QCOMPARE(first[1].toMap().value(u"band"_s).toString(), u"Brand 2"_s);
        QCOMPARE(first[1].toMap().value(u"source"_s).toString(), u"image://cache/band/B2.JPG"_s);
        QList<bool> lastShown;
        for (const QVariant& cell : rowOf(brands.list(), 2).value(u"cells"_s).toList())
            lastShown.append(cell.toMap().value(u"shown"_s).toBool());
        QCOMPARE(lastShown, (QList<bool>{true, false, false}));

        // A single tap filters by that brand; a quick second tap does nothing.
        tap(brands.list(), 0, 1);
        QCOMPARE(Consts::click_check, MouseClickCheck::ClickReset);
        QVERIFY(!f.main.PnlHotBandSearch->shown());
        QVERIFY(f.main.PnlMainSearch->shown());
        // The count of 2 marks this as the second tap of a pair. The tap after the clock has moved
        // on is a single one again and has to load.
        tap(brands.list(), 0, 1, 2);
        f.app.scheduler->advance(2);
        tap(brands.list(), 0, 2);
        // After the second request has arrived, the pause gives an unwanted third one the chance
        // to show up, so that the size of 2 means something.
        QVERIFY(f.server.waitFor(u"getbandstock"_s, 2));
        TestApp::settle();
        const auto loads = f.server.requestsFor(u"getbandstock"_s);
        QCOMPARE(loads.size(), 2);
        QCOMPARE(loads[0].fields, (QList<QPair<QString, QString>>{{u"bandimg"_s, u"B2.JPG"_s},
                                                                  {u"vendor"_s, u"TOLV"_s},
                                                                  {u"api_token"_s, u"tok"_s}}));
        QCOMPARE(loads[1].value(u"bandimg"_s), u"B3.JPG"_s);
    }

    void pickListSources_data() {
        QTest::addColumn<ProductTypeCheck>("purpose");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("array");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("typeno");
        using P = ProductTypeCheck;
        // The number expected is usually 2, the position of the kept value in the reply counted
        // from 0. Only the last row expects 7, because types picked for the stock purpose take the
        // row's groupid.
        const auto row = [](const char* name, P purpose, const QString& kind,
                            const QString& command, const char* title, const QString& array,
                            const QString& key, int typeno) {
            QTest::newRow(name) << purpose << kind << command << text(title) << array << key
                                << typeno;
        };
        row("stock number", P::StockNumber, u"partno"_s, u"getstockpartno"_s, "00117", u"stock"_s,
            u"partno"_s, 2);
        // The purpose outweighs the kind here: "type" still selects the command, but the title and
        // the key that is read are those of the part number.
        row("stock number reads partno", P::StockNumber, u"type"_s, u"getstocktype"_s, "00117",
            u"stock"_s, u"partno"_s, 2);
        row("customer area", P::Customer, u"area"_s, u"getcustomerarea"_s, "00116", u"customer"_s,
            u"area"_s, 2);
        row("customer search area", P::CustomerSearch, u"area"_s, u"getcustomerarea"_s, "00116",
            u"customer"_s, u"area"_s, 2);
        row("packing", P::Stock, u"packing"_s, u"getstockpacking"_s, "00184", u"stock"_s,
            u"packing"_s, 2);
        row("colour", P::StockSearch, u"colour"_s, u"getstockcolour"_s, "00185", u"stock"_s,
            u"colour"_s, 2);
        row("brand", P::StockBand, u"band"_s, u"getstockband"_s, "00186", u"stock"_s, u"band"_s, 2);
        row("level", P::StockGroup, u"level"_s, u"getstocklevel"_s, "00187", u"stock"_s, u"level"_s,
            2);
        row("unit", P::Stock, u"unit"_s, u"getstockunit"_s, "00188", u"stock"_s, u"unit"_s, 2);
        row("type numbered by group", P::Stock, u"type"_s, u"getstocktype"_s, "00118", u"stock"_s,
            u"type"_s, 7);
    }
    // Blank values are left out; the one left is handed back with its number.
    void pickListSources() {
        QFETCH(ProductTypeCheck, purpose);
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, array);
        QFETCH(QString, key);
        QFETCH(int, typeno);
        Filters f;
        QJsonArray rows;
        // Left-out rows still count towards the position, so "Red" keeps number 2 although it is
        // the only row in the list. Its group is 7, which keeps the two ways of numbering apart.
        for (const auto& [value, group] :
             QList<std::pair<QString, int>>{{u""_s, 5}, {u"   "_s, 6}, {u"Red"_s, 7}})
            rows.append(QJsonObject{{key, value}, {u"groupid"_s, group}});
        f.server.answer(command, json({{array, rows}}));
        int handedBack = 0;
        f.main.setPickHandler(purpose, [&] { ++handedBack; });
        SelectTypeDSMgr& picks = SelectTypeDSMgr::Get();
        QAbstractItemModelTester tester(picks.list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The purpose is shared state that decides the title, the key and the numbering, so it is
        // set before GetTypeClick() is called.
        Consts::wkProductType = purpose;
        f.main.PanelSelectType->show();
        picks.GetTypeClick(kind);
        QCOMPARE(Consts::CurrentSelectType, kind);
        QCOMPARE(picks.TxTitle->text(), title);
        QVERIFY(f.server.waitFor(command));
        // Only the names are compared, in order: the request has no field for the kind, which is
        // expressed by the command alone.
        QCOMPARE(f.server.requestsFor(command).first().names(),
                 (QStringList{u"vendor"_s, u"api_token"_s}));
        QVERIFY(TestApp::waitUntil([&] { return picks.list()->count() > 0; }));
        QCOMPARE(picks.list()->count(), 1);
        QCOMPARE(rowOf(picks.list(), 0).value(u"name"_s).toString(), u"Red"_s);

        tap(picks.list(), 0);
        QCOMPARE(Consts::ResultTypeStr, u"Red"_s);
        QCOMPARE(Consts::ResultTypeno, typeno);
        // The handler runs once for a pick and gets no arguments; the value and its number are
        // left in Consts for it to read.
        QCOMPARE(handedBack, 1);
        QVERIFY(!f.main.PanelSelectType->shown());
        QCOMPARE(Consts::click_check, MouseClickCheck::ClickReset);
    }

    void pickCancelHandsNothingBack_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("catalogueShown");
        QTest::newRow("cancel button") << u"cancel"_s << true;
        QTest::newRow("back key over the catalogue") << u"back"_s << true;
        QTest::newRow("back key elsewhere") << u"back"_s << false;
    }
    void pickCancelHandsNothingBack() {
        QFETCH(QString, how);
        QFETCH(bool, catalogueShown);
        Filters f;
        int handedBack = 0;
        f.main.setPickHandler(ProductTypeCheck::Stock, [&] { ++handedBack; });
        Consts::wkProductType = ProductTypeCheck::Stock;
        Consts::ResultTypeStr = u"Red"_s; // an earlier pick
        f.main.panelStock->setShown(catalogueShown);
        f.main.PanelSelectType->show();
        if (how == u"cancel"_s)
            SelectTypeDSMgr::Get().BtnCancel->click();
        else
            f.main.onEscapeKey();
        QCOMPARE(handedBack, 0);
        QVERIFY(!f.main.PanelSelectType->shown());
        // The back key is used up by closing the pick list. It must not also count as a request to
        // leave the application, whether the catalogue is behind the list or not.
        QCOMPARE(f.app.endRequests, 0);
    }

    void pickRequestFailureShowsOkDialog_data() {
        QTest::addColumn<bool>("drop");
        QTest::newRow("server error") << false;
        QTest::newRow("connection dropped") << true;
    }
    void pickRequestFailureShowsOkDialog() {
        QFETCH(bool, drop);
        Filters f;
        if (drop)
            f.server.dropConnection(u"getstockcolour"_s);
        else
            f.server.answer(u"getstockcolour"_s, QByteArray("oops"), 500);
        MessageDlgs& dialogs = MessageDlgs::instance();
        // The dialog is shared between tests and could still be open from an earlier message.
        // Hiding it first makes sure that the wait below sees the one raised by this request.
        dialogs.HideMessageDlg();
        Consts::wkProductType = ProductTypeCheck::StockSearch;
        SelectTypeDSMgr::Get().GetTypeClick(u"colour"_s);
        QVERIFY(TestApp::waitUntil([&] { return dialogs.MessageDlg->shown(); }));
        QCOMPARE(dialogs.TextMsg->text(), text("00069"));
        // This failure waits for the user's OK.
        QVERIFY(dialogs.BtnOKNo->shown());
        QCOMPARE(SelectTypeDSMgr::Get().list()->count(), 0);
    }

    // Calls the static readers directly with odd replies and needs no fixture. The two differ on
    // purpose in what is expected: the brand reader keeps a record for each element, the pick list
    // reader drops those without a value.
    void answersAreReadDefensively() {
        const QList<BandInfo> bands = BandBtnDSMgr::readBands(
            uR"({"band":[{"ImageName":"B1.JPG","band":7},"junk",{"VendorID":null}]})"_s);
        QCOMPARE(bands.size(), 3);
        // A number is accepted where text is expected, so 7 becomes "7". The third element keeps
        // the id 2, its position in the array, because "junk" before it still takes a place.
        QCOMPARE(bands[0].Band, u"7"_s);
        QCOMPARE(bands[2].mId, 2);
        // Text that is not complete JSON, an object in place of the array and an array at the top
        // level all end in an empty list.
        for (const QString& broken : {u""_s, u"{"_s, uR"({"band":{}})"_s, u"[1]"_s})
            QVERIFY(BandBtnDSMgr::readBands(broken).isEmpty());
        const QList<ProductTypeInfo> types = SelectTypeDSMgr::readValues(
            uR"({"stock":[{"type":"Pots","groupid":1e300},{"type":12},"junk"]})"_s,
            ProductTypeCheck::Stock, u"type"_s);
        QCOMPARE(types.size(), 2);
        // The value 1e300 is far beyond the range of an int and comes out as 0. The element "junk"
        // has no type to read, so two of the three remain.
        QCOMPARE(types[0].typeno, 0);
        QCOMPARE(types[1].typeName, u"12"_s);
    }

    void emptyInputSendsNothing() {
        Filters f;
        f.main.m_SearchStock->click();
        PnlSearchStock& search = PnlSearchStock::Get();
        // Counted after the panel has opened, so requests made by the fixture or by opening it do
        // not enter the comparison.
        const int requests = static_cast<int>(f.server.requests.size());
        for (Button* button : {search.m_BtnSearchno, search.m_BtnSearchname, search.m_BtnSearchtype,
                               search.m_BtnSearchpacking, search.m_BtnSearchcolour,
                               search.m_BtnSearchlevel, search.m_BtnSearchband})
            button->click();
        // A request sent late would only show once the event loop has run, so the count is
        // compared after this.
        TestApp::settle();
        QCOMPARE(f.server.requests.size(), requests);
        QVERIFY(f.main.PanelStockSearch->shown());
    }

    // The search panel opened over the two-column layout: a picked colour fills only its own
    // input, and its search shows the matches in the same layout.
    void pickedColourIsSearchedInTheShownLayout() {
        Filters f;
        f.main.onbtnStock2ColClick();
        PnlSearchStock& search = PnlSearchStock::Get();
        // Text from an earlier use, put in while the panel is closed, to show that opening the
        // panel empties the input.
        search.m_InputSearchcolour->setText(u"left over"_s);
        f.main.m_SearchStock->click();
        QCOMPARE(Consts::wkMode, WorkStatus::Wk_SearchStock);
        QCOMPARE(Consts::wkProductType, ProductTypeCheck::StockSearch);
        QVERIFY(search.m_InputSearchcolour->text().isEmpty());
        // Focus is given a frame after opening, so the scheduler has to run one frame before it
        // can be checked.
        f.app.scheduler->frame();
        QVERIFY(search.m_InputSearchno->focused());

        // Typed before the pick and left alone afterwards: it has to survive both the pick and the
        // colour search.
        search.m_InputSearchname->edit(u"chair"_s);
        f.server.answer(u"getstockcolour"_s,
                        QByteArray(R"({"stock":[{"colour":"Red"},{"colour":"Blue"}]})"));
        search.m_BtnListcolour->click();
        QVERIFY(f.main.PanelSelectType->shown());
        SelectTypeDSMgr& picks = SelectTypeDSMgr::Get();
        QVERIFY(TestApp::waitUntil([&] { return picks.list()->count() == 2; }));
        tap(picks.list(), 0);
        QVERIFY(!f.main.PanelSelectType->shown());
        QVERIFY(f.main.PanelStockSearch->shown());
        QCOMPARE(search.m_InputSearchcolour->text(), u"Red"_s);
        QCOMPARE(search.m_InputSearchname->text(), u"chair"_s);
        for (InputField* other :
             {search.m_InputSearchno, search.m_InputSearchtype, search.m_InputSearchpacking,
              search.m_InputSearchlevel, search.m_InputSearchband})
            QVERIFY(other->text().isEmpty());
        // Picking a value only fills the input; the search is sent when its own button is clicked.
        QCOMPARE(f.server.count(u"productmatchcolour"_s), 0);

        f.server.answer(u"productmatchcolour"_s, stockAnswer(2));
        search.m_BtnSearchcolour->click();
        const auto sent = f.server.requestsFor(u"productmatchcolour"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().fields, (QList<QPair<QString, QString>>{{u"colour"_s, u"Red"_s},
                                                                      {u"vendor"_s, u"TOLV"_s},
                                                                      {u"api_token"_s, u"tok"_s}}));
        QVERIFY(!f.main.PanelStockSearch->shown());
        // A successful search empties the input it used and no other, so the colour is gone while
        // "chair" stays.
        QVERIFY(search.m_InputSearchcolour->text().isEmpty());
        QCOMPARE(search.m_InputSearchname->text(), u"chair"_s);
        QCOMPARE(INDSMgr::Get().INRec.size(), 2);
        // The matches appear in the two-column layout that was open before the search, not in the
        // list with pictures that the fixture started with.
        QVERIFY(f.main.m_INTwoPic->shown());
        QVERIFY(!f.main.m_INLineWithPic->shown());
        QCOMPARE(Consts::skMode, StockStatus::Sk_Stock2);
    }

    void searchWithoutNetworkClosesAndKeepsTheText() {
        Filters f;
        f.main.m_SearchStock->click();
        PnlSearchStock& search = PnlSearchStock::Get();
        search.m_InputSearchno->edit(u"A1"_s);
        // Goes offline only once the panel is open and filled in, so the search button is what
        // meets the missing network. No request is sent, and the panel closes with the text kept.
        f.app.reachability->setOnline(false);
        search.m_BtnSearchno->click();
        QVERIFY(!f.main.PanelStockSearch->shown());
        QCOMPARE(search.m_InputSearchno->text(), u"A1"_s);
        QCOMPARE(f.server.count(u"productmatchnumber"_s), 0);
        QCOMPARE(MessageDlgs::instance().TextMsg->text(), text("00054"));
    }
};

// Provides main(), which runs the private slots as tests. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(FiltersTest)
#include "tst_filters.moc"
