/*
 * Runs the QML screens without a user. selfTest compiles the QML files one by one, creates the
 * main window and counts a file as failed if it raises an error or warning; screenshotTour drives
 * the controllers through a list of states and saves a picture of the window for each. Both switch
 * QStandardPaths to test mode before anything else and return 0 for success or 1 for failure.
 */
#include "ScreenTools.h"

#include "AppStart.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace ScreenTools {

namespace {
// Messages for the file being checked, filled by the message handler, the engine's warnings signal
// and the component's own errors. selfTest empties it before each file.
QStringList collected;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        collected.append(message);
    // Messages of every type are passed on, so collecting them hides nothing from the usual
    // output.
    if (previousHandler)
        previousHandler(type, context, message);
}

// Keeps the event loop turning for at least the given time, so that bindings, timers and drawing
// proceed although no main loop is running. A slow event can make it last longer.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QStringList qmlFiles() {
    QStringList files;
    QDirIterator it(u":/Solk/ui/qml"_s, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // Sorted so that the report lists the files in the same order on each run.
    files.sort();
    return files;
}
} // namespace

int selfTest() {
    // Has to come before the controllers exist, so that any location they ask QStandardPaths for
    // is a test one.
    QStandardPaths::setTestModeEnabled(true);
    previousHandler = qInstallMessageHandler(collectWarnings);
    AppStart::startControllers();
    QTextStream out(stdout);
    int failures = 0;
    QQmlEngine engine;
    AppStart::prepareEngine(engine);
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            collected.append(warning.toString());
    });
    // Every file must compile on its own; the window then builds every screen inside it.
    const QString mainFile = u":/Solk/ui/qml/Main.qml"_s;
    for (const QString& file : qmlFiles()) {
        // Singletons are checked where the screens use them.
        if (file.endsWith(u"/Theme.qml"_s))
            continue;
        collected.clear();
        QQmlComponent component(&engine, QUrl(u"qrc"_s + file));
        QObject* object = nullptr;
        // Only the main window is created; the other files are just compiled here.
        if (file == mainFile && component.isReady()) {
            object = component.create();
            settle(300);
        }
        for (const QQmlError& error : component.errors())
            collected.append(error.toString());
        // Compiling is not enough: a file that is ready but logged a single warning is still
        // reported as FAIL.
        const bool ok = component.isReady() && (file != mainFile || object) && collected.isEmpty();
        out << (ok ? "ok   " : "FAIL ") << file << Qt::endl;
        for (const QString& warning : std::as_const(collected))
            out << "     " << warning << Qt::endl;
        if (!ok)
            ++failures;
        // Null for files that were only compiled, which delete accepts. The window goes while its
        // component and engine still exist.
        delete object;
    }
    qInstallMessageHandler(previousHandler);
    out << (failures ? "self-test failed: " : "self-test passed: ") << qmlFiles().size() << " files"
        << Qt::endl;
    return failures ? 1 : 0;
}

namespace {
// One picture of the tour: the file name without ".png" and the step that puts the controllers
// into the state to be shown.
struct Shot {
    QString name;
    std::function<void()> prepare;
};

// Fills in the signed-in state directly instead of going through the login panel. Any salesman
// other than ADMIN gets a set of permissions switched on, and setmenuActive is called only once
// they are set.
void signInDemo(const QString& salesman) {
    Consts::isLogined = true;
    Consts::CurrentVendorName = u"TOLV"_s;
    Consts::CurrentVendor = u"10001"_s;
    Consts::CurrentSaleNo = salesman;
    Consts::bill_no.SaleInvoiceNo = u"INV-00000121"_s;
    SolkMain& main = SolkMain::Get();
    SaleDSMgr::Get().SetAdminFunction(salesman == u"ADMIN"_s);
    if (salesman != u"ADMIN"_s) {
        Consts::FuncAllow.chgpwd = Consts::FuncAllow.modCust = Consts::FuncAllow.addCust = true;
        Consts::FuncAllow.modStock = Consts::FuncAllow.addStock = Consts::FuncAllow.chgAdv = true;
        main.setmenuActive();
    }
    main.panelLogin->hide();
    main.panelStock->show();
    main.m_TxtBillNo->setText(Consts::bill_no.SaleInvoiceNo);
    main.m_TxtCustomerName->setText(u"Wing On Trading"_s);
    main.EnableHeaderButton(true);
}

void closeEverything() {
    SolkMain& main = SolkMain::Get();
    // The tour opens the menu with this same call, so it is made only when the menu is down.
    if (main.b_MenuIsDown)
        main.onbtnMenuClick();
    main.PanelAbout->hide();
    MessageDlgs::instance().HideMessageDlg();
}
} // namespace

int screenshotTour(const QString& folder) {
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(folder);
    QQmlApplicationEngine engine;
    AppStart::prepareEngine(engine);
    engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
    // A failed load shows up only as an empty list of root objects.
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    MainProgram& login = MainProgram::Get();
    SolkMain& main = SolkMain::Get();
    // The order matters, because sign-in and language carry over from one shot to the next:
    // main-menu-zh-cn still uses the S01 sign-in of the shot before it, and its language lasts
    // until main-about calls LangBtnclick(0).
    const QList<Shot> shots = {
        {u"login-zh-tw"_s, [] { showlang::Get().LangBtnclick(1); }},
        {u"login-filled-en"_s,
         [&] {
             showlang::Get().LangBtnclick(0);
             login.LoginVendortext->setText(u"TOLV"_s);
             login.LoginSaletext->setText(u"S01"_s);
             login.LoginPwdtext->setText(u"solk2026"_s);
             login.SaveLoginPwd->setOn(true);
         }},
        {u"login-message"_s,
         [] {
             MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId(u"00062"_s),
                                                      Qt::AlignCenter);
         }},
        {u"main-admin"_s, [] { signInDemo(u"ADMIN"_s); }},
        {u"main-menu-admin"_s, [&] { main.onbtnMenuClick(); }},
        {u"main-menu-s01"_s,
         [&] {
             signInDemo(u"S01"_s);
             main.onbtnMenuClick();
         }},
        {u"main-menu-zh-cn"_s,
         [&] {
             showlang::Get().LangBtnclick(2);
             main.onbtnMenuClick();
         }},
        {u"main-about"_s,
         [&] {
             showlang::Get().LangBtnclick(0);
             main.onbtnAboutClick();
         }},
        {u"main-quit-question"_s, [&] { main.onbtnQuitClick(); }},
        {u"main-customers-panel"_s, [&] { main.panelCustomer->show(); }},
    };
    for (const Shot& shot : shots) {
        closeEverything();
        shot.prepare();
        // Gives the window time to show the new state before it is grabbed.
        settle(150);
        const QString file = folder + u"/"_s + shot.name + u".png"_s;
        // The first picture that cannot be saved ends the tour; those already written stay.
        if (!window->grabWindow().save(file))
            return 1;
        QTextStream(stdout) << "wrote " << file << Qt::endl;
        // closeEverything leaves this panel alone, so it is hidden here.
        main.panelCustomer->hide();
    }
    return 0;
}

} // namespace ScreenTools
