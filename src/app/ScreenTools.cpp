/*
 * Two checks of the user interface that run without a person: selfTest() compiles the QML files
 * and fails on warnings, and screenshotTour() walks through the screens, saves a picture of each
 * in two window sizes and reports what sticks out sideways. Both return 0 for success and 1 for
 * failure. The tour is a list of named steps run in order; session, language and server address
 * carry over from one step to the next, while closeEverything() clears the panels in between.
 * Waiting is done by running the event loop, so timers and replies go on.
 */
#include "ScreenTools.h"

#include "AppStart.h"
#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/EditStockMain.h"
#include "catalogue/FadeInFadeOutObjects.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/INProductType.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlSearchStock.h"
#include "catalogue/PnlStockDetailScript.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "content/AdvDSMgr.h"
#include "content/BandDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/LogoDSMgr.h"
#include "content/ResManager.h"
#include "content/SetTypeGroupDSMgr.h"
#include "core/Consts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "customers/ARDSMgr.h"
#include "customers/ARScroll.h"
#include "customers/EditMemberMain.h"
#include "customers/PnlSearchCustomer.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"
#include "invoices/Calendar.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvEntryManager.h"
#include "invoices/InvoiceFunctionScript.h"
#include "invoices/InvoiceHistoryFunctionScript.h"
#include "setup/EditVendorMain.h"
#include "setup/PageSelecter.h"
#include "setup/UnRegisterVendor.h"
#include "setup/RegisterForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace ScreenTools {

namespace {
// Shared by the message handler, the engine's warning signal and the compile errors in selfTest(),
// which empties it before each file it compiles.
QStringList collected;
QtMessageHandler previousHandler = nullptr;

// Takes note of warnings and worse, then passes the message to the handler that was there before,
// so the usual log output is not lost. Debug and info messages are passed on without being noted.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        collected.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Keeps the event loop turning for the given time instead of sleeping, so animations, timers and
// network replies advance. With 0 it returns without handling a single event, which the banner
// shots rely on to keep the moment they waited for.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The paths begin with ":/", the form file classes use; selfTest() puts "qrc" in front to make
// URLs of them. Sorting keeps the report in the same order from run to run.
QStringList qmlFiles() {
    QStringList files;
    QDirIterator it(u":/Solk/ui/qml"_s, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}
} // namespace

// Compiles the QML files one by one and instantiates just the main window. A file passes if it is
// ready and nothing was collected while it was handled, so one that compiles but logs a single
// warning is a failure.
int selfTest() {
    // Points the standard paths at Qt's separate test locations. It must come before the
    // controllers are built, so that they do not pick up the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    previousHandler = qInstallMessageHandler(collectWarnings);
    AppStart::startControllers();
    QTextStream out(stdout);
    int failures = 0;
    QQmlEngine engine;
    AppStart::prepareEngine(engine);
    // Errors raised while bindings run arrive through this signal as well, and are gathered in the
    // same list as the logged messages.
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
        // Starting empty charges a warning to the file being handled and not to an earlier one.
        collected.clear();
        QQmlComponent component(&engine, QUrl(u"qrc"_s + file));
        QObject* object = nullptr;
        // The main window is created for real, since many warnings appear when bindings are first
        // evaluated. The 300 ms give delayed work time to complain before the verdict.
        if (file == mainFile && component.isReady()) {
            object = component.create();
            settle(300);
        }
        for (const QQmlError& error : component.errors())
            collected.append(error.toString());
        // A ready component is not enough for the main file: creating it may still fail, so the
        // object is asked for too.
        const bool ok = component.isReady() && (file != mainFile || object) && collected.isEmpty();
        out << (ok ? "ok   " : "FAIL ") << file << Qt::endl;
        for (const QString& warning : std::as_const(collected))
            out << "     " << warning << Qt::endl;
        if (!ok)
            ++failures;
        // For files that were just compiled the pointer is null, and deleting null does nothing.
        // The window goes before the engine it was created from.
        delete object;
    }
    // The earlier handler is put back before the summary, so collecting ends with the test.
    qInstallMessageHandler(previousHandler);
    out << (failures ? "self-test failed: " : "self-test passed: ") << qmlFiles().size() << " files"
        << Qt::endl;
    return failures ? 1 : 0;
}

namespace {
// Turns a language's short name into the row number LangBtnclick() expects. That is the entry's
// own indRow, not its place in the list; -1 stands for a name that is not listed.
int positionOf(const QString& code) {
    for (const CountrySet& entry : std::as_const(showlang::Get().languages)) {
        if (entry.shortname == code)
            return entry.indRow;
    }
    return -1;
}

// Gives the tour a subfolder per window size: "out" with 400 by 780 becomes "out/400x780".
QString sizeFolder(const QString& folder, QSize size) {
    return folder + u"/%1x%2"_s.arg(size.width()).arg(size.height());
}

// One step of the tour: the file name without its ending, the actions that bring the screen up,
// and how long to let it settle. Entries that leave out the last value get 200 ms.
struct Shot {
    QString name;
    // Runs right after closeEverything(), so it has to open its screen from scratch and cannot
    // count on panels of the step before.
    std::function<void()> prepare;
    int settleMs = 200;
};

void grantDemoPermissions(const QString& salesman) {
    SolkMain& main = SolkMain::Get();
    // The administrator's rights are switched on or off first; the six flags for another salesman
    // are set afterwards, so this call cannot overwrite them.
    SaleDSMgr::Get().SetAdminFunction(salesman == u"ADMIN"_s);
    if (salesman != u"ADMIN"_s) {
        Consts::FuncAllow.chgpwd = Consts::FuncAllow.modCust = Consts::FuncAllow.addCust = true;
        Consts::FuncAllow.modStock = Consts::FuncAllow.addStock = Consts::FuncAllow.chgAdv = true;
        // Comes last, when the flags have their final values, so the menu can be brought in line
        // with them.
        main.setmenuActive();
    }
}

// Without a server: the session as a sign-in leaves it, and a few items without pictures.
void signInOffline() {
    Consts::isLogined = true;
    Consts::CurrentVendorName = u"TOLV"_s;
    Consts::CurrentVendor = u"10001"_s;
    Consts::CurrentSaleNo = u"ADMIN"_s;
    Consts::bill_no.SaleInvoiceNo = u"INV-00000121"_s;
    grantDemoPermissions(Consts::CurrentSaleNo);
    SolkMain& main = SolkMain::Get();
    main.panelLogin->hide();
    main.panelStock->show();
    main.m_TxtBillNo->setText(Consts::bill_no.SaleInvoiceNo);
    main.EnableHeaderButton(true);
    INDSMgr& data = INDSMgr::Get();
    const QStringList names = {u"Stainless wok"_s, u"Rice cooker"_s, u"Tea set"_s,
                               u"Notebook A5"_s,   u"Gel pens"_s,    u"Desk lamp"_s,
                               u"Garden hose"_s};
    // Emptied first, so that signing in offline a second time would not double the items.
    data.INRec.clear();
    for (int i = 0; i < names.size(); ++i) {
        ProductInfo item;
        item.mId = i;
        // Padded with zeros to four digits: the seven items run from A0001 to A0007. Prices rise
        // by 7 from 12.50 to 54.50, and the quantities go from 20 to 26, so the rows can be told
        // apart.
        item.partno = u"A%1"_s.arg(i + 1, 4, 10, QChar(u'0'));
        item.partname = names[i];
        item.price = 12.5 + i * 7;
        item.onhandqty = 20 + i;
        item.unit = u"PCS"_s;
        item.desc1 = u"Demonstration item"_s;
        data.INRec.append(item);
    }
    // The list is opened after the records are in place, because it is to show what INRec holds
    // now.
    main.onbtnStockLinePicClick();
}

// With a server: the real sign-in of the demonstration administrator.
bool signInToServer() {
    MainProgram& login = MainProgram::Get();
    login.LoginVendortext->setText(u"TOLV"_s);
    login.LoginSaletext->setText(u"ADMIN"_s);
    login.SaveLoginPwd->setOn(false); // the tour remembers nothing
    // Set directly in the session and not through the password field. The environment variable
    // takes precedence over the built-in demonstration value.
    Consts::CurrentPwd = qEnvironmentVariable("SOLK_TOUR_PASSWORD", u"solk2026"_s);
    login.OnLoginClick();
    // Read straight after the click, so the answer depends on the sign-in being finished when
    // OnLoginClick() returns. On false the tour carries on with the offline session.
    return Consts::isLogined;
}

// Brings the screen back to a known start between shots by hiding panels and ending what is in
// progress. It also runs before anyone has signed in, so its steps must work without a session. A
// new panel that a shot opens has to be closed here, or it will cover the following pictures.
void closeEverything() {
    SolkMain& main = SolkMain::Get();
    // The menu button is a toggle: clicking it while the menu is up would open it.
    if (main.b_MenuIsDown)
        main.onbtnMenuClick();
    main.PanelAbout->hide();
    main.panelCustomer->hide();
    main.m_PnlStockDetail->hide();
    main.onTypeSearchBackClick();
    main.onBandSearchBackClick();
    PnlSearchStock::Get().onQuitClick();
    main.PanelSelectType->hide();
    main.panelCustomer->hide();
    main.m_PnlCustomerDetail->hide();
    main.PanelCustomerSearch->hide();
    main.panelEditMember->hide();
    // Leaving through the cancel handler ends the edit as a user would, not just the view. It is
    // skipped when the editor is not open, as there is nothing to cancel.
    if (main.panelEditStock->shown())
        EditStockMain::Get().onCancelClick();
    main.panelWorkInvoice->hide();
    main.panelViewInvoice->hide();
    main.m_PnlInvEditFooter->hide();
    main.m_PnlInvEditDetail->hide();
    InvoiceFunctionScript::Get().mPnlInvEditHeader->hide();
    InvoiceFunctionScript::Get().mPnlInvEditDetail->hide();
    InvoiceHistoryFunctionScript::Get().PnlHistoryDetailScroll->hide();
    main.panelHistoryInvoice->hide();
    Calendar::Get().CalendarPanel->hide();
    // The crop and the file dialog are ended through the editor's own handlers before its panel is
    // hidden, so a half-finished crop does not turn up in the next picture shot.
    ImageEditorUtils::Get().onCropCancelClick();
    ImageEditorUtils::Get().onFileDialogClosed();
    main.PanelImageEditor->hide();
    main.panelSetBand->hide();
    main.panelSetLogo->hide();
    main.panelSetAdv->hide();
    main.panelSetTypeGroup->hide();
    main.PnlConfirmUnRegister->hide();
    main.panelEditVendor->hide();
    main.panelSetup->hide();
    // The catalogue lies under the other panels once someone is signed in; before that it stays
    // hidden, so the login shots do not show it.
    main.panelStock->setShown(Consts::isLogined);
    MainProgram::Get().panelRegister->hide();
    MainProgram::Get().panelForgetPwd->hide();
    RegisterForm::Get().PnlShowVerify->hide();
    MessageDlgs::instance().HideMessageDlg();
    // Set at the end, after the handlers above have run, so the next step starts idle whatever
    // mode they left behind.
    Consts::wkMode = WorkStatus::Wk_idle;
}

// A photo for the picture editor: the demo's first stock picture, or one drawn here offline.
QImage editorPhoto() {
    // The stored picture is tried only with a session and a server address configured. A
    // placeholder in its stead falls through to the drawn picture, so the editor has something to
    // show either way.
    if (Consts::isLogined && qEnvironmentVariableIsSet("SOLK_API_URL")) {
        const QImage stock =
            ResManager::Get().SelectWeborTextureImage(u"stock/"_s, u"10001-A0001.JPG"_s);
        if (!ResManager::isPlaceholder(stock))
            return stock;
    }
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(QColor(0x1f, 0x5f, 0x8b));
    QPainter painter(&photo);
    painter.setBrush(QColor(0xf2, 0xa9, 0x00));
    // Centre and radii: the ellipse spans 180 to 620 across and 140 to 460 down, well inside the
    // 800 by 600 picture, so a crop has a visible subject.
    painter.drawEllipse(QPointF(400, 300), 220, 160);
    return photo;
}

// The picture editor as the brand editor opens it, with a photo shown.
void openPictureEditor() {
    // The brand editor is opened first because the picture editor is shown on behalf of the screen
    // that called it.
    SolkMain::Get().onbtnStockBandClick();
    ImageEditorUtils& editor = ImageEditorUtils::Get();
    editor.open();
    editor.showPicture(editorPhoto());
}

// What a person reads or touches.
bool isContent(const QQuickItem* item) {
    for (const char* kind : {"QQuickControl", "QQuickText", "QQuickTextInput", "QQuickTextEdit",
                             "QQuickImage", "QQuickMouseArea"}) {
        // inherits() goes by the class name and walks up the base classes, so a button matches
        // through QQuickControl. Using names avoids Qt's private headers, but a class Qt renames
        // would silently stop matching.
        if (item->inherits(kind))
            return true;
    }
    return false;
}

// A clipped list or strip that scrolls sideways and shows a scroll bar or indicator saying so.
bool scrollsWithHint(const QQuickItem* item) {
    // Clipping is required because an unclipped list would paint its overflow outside its own
    // frame, hint or no hint.
    if (!item->clip() || !item->inherits("QQuickFlickable"))
        return false;
    for (const QQuickItem* child : item->childItems()) {
        // A bar counts only while it can be seen and lies horizontally; a vertical one tells
        // nothing about content to the side. Just the direct children are searched, where Qt
        // places an attached bar.
        if ((child->inherits("QQuickScrollIndicator") || child->inherits("QQuickScrollBar")) &&
            child->isVisible() && child->opacity() > 0 &&
            child->property("orientation").toInt() == Qt::Horizontal)
            return true;
    }
    return false;
}

// Every shown control and text must lie within the window's width: a phone does not scroll
// sideways, except inside a strip that shows it scrolls.
void collectOutside(QQuickItem* item, qreal width, QStringList& found) {
    // Hidden or fully transparent items are left out together with everything inside them, as
    // nothing of them can be seen.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    // Scene coordinates take in the positions, scales and scrolling of the parents, so the result
    // can be compared with the window's width directly.
    const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const bool hinted = scrollsWithHint(item);
    // Half a pixel is allowed for rounding. In a window 360 wide, an item from 300 to 372 is
    // reported, while one ending at 360.4 passes. A strip with a hint must fit itself, and items
    // without size are ignored.
    if ((isContent(item) || hinted) && onScreen.width() > 0 && onScreen.height() > 0 &&
        (onScreen.right() > width + 0.5 || onScreen.left() < -0.5)) {
        QString name = item->objectName();
        // An item without a name is described by its nearest named ancestor, as in "inside
        // cartPage". The climb stops at the first name found, and the text stays empty if there is
        // none.
        for (QQuickItem* up = item->parentItem(); name.isEmpty() && up; up = up->parentItem())
            name = up->objectName().isEmpty() ? QString() : u"inside "_s + up->objectName();
        found.append(
            u"%1 %2 at x %3 to %4"_s.arg(QString::fromLatin1(item->metaObject()->className()), name)
                .arg(onScreen.left())
                .arg(onScreen.right()));
        return; // its children would only repeat it
    }
    // What lies inside such a strip may extend past the edge, since the user can see that it
    // scrolls; its children are therefore not searched.
    if (hinted)
        return;
    for (QQuickItem* child : item->childItems())
        collectOutside(child, width, found);
}

// Runs the event loop until the condition holds or the time is up, and returns at once if it holds
// already. The tour ignores the result: after a timeout the shot is still taken, showing the
// screen as it is.
bool waitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A new item being added: the proposed number, a name, a barcode and a picture in slot 0.
void openNewStock() {
    SolkMain::Get().onbtnAddStockClick();
    EditStockMain& editor = EditStockMain::Get();
    // The proposed number may arrive after the editor opens. Waiting for it keeps the late arrival
    // from changing the form while it is being filled.
    waitFor([&editor] { return !editor.TxNumber->text().isEmpty(); }, 3000);
    editor.TxName->setText(u"Enamel teapot"_s);
    editor.TxPrice->setText(u"12.50"_s);
    editor.TxBarCode->setText(u"4006381333931"_s);
    // Setting the text alone is not the same as entering it; this runs the handler for the return
    // key, so the editor takes up the new barcode.
    editor.onTxBarCodeRtn();
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(QColor(0xd9, 0xe7, 0xf2));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2f, 0x6f, 0xa8));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(220, 160, 360, 300));
    painter.drawRoundedRect(QRect(560, 250, 140, 40), 20, 20);
    // Painting is ended before the image is handed over, so the editor does not receive one that a
    // painter still has open.
    painter.end();
    editor.onChangeImage(picture);
}

// Scrolls the named list or form so that the named item inside it starts near its top.
void scrollToShow(QQuickWindow* window, const QString& page, const QString& item) {
    auto find = [](QQuickItem* root, const QString& name) {
        QList<QQuickItem*> open = {root};
        while (!open.isEmpty()) {
            // Taking from the front and appending children at the back searches level by level, so
            // of two items with the same name the one nearer the root is found.
            QQuickItem* next = open.takeFirst();
            if (next->objectName() == name)
                return next;
            open.append(next->childItems());
        }
        return static_cast<QQuickItem*>(nullptr);
    };
    QQuickItem* flickable = find(window->contentItem(), page);
    QQuickItem* target = flickable ? find(flickable, item) : nullptr;
    // If the page or the item is missing, the scroll position stays as it is and the shot is taken
    // from there.
    if (!target)
        return;
    auto* content = qvariant_cast<QQuickItem*>(flickable->property("contentItem"));
    // The furthest scroll position: a content of 1800 in a view of 600 gives 1200. The lower bound
    // of 0 covers content shorter than the view and keeps the range for clamp() valid.
    const qreal most =
        std::max(0.0, flickable->property("contentHeight").toReal() - flickable->height());
    // Leaves 150 pixels above the item. With a limit of 1200, an item at 900 scrolls to 750, and
    // one at 100 would give -50 and is held at 0.
    flickable->setProperty("contentY",
                           std::clamp(target->mapToItem(content, QPointF()).y() - 150, 0.0, most));
}

} // namespace

int screenshotTour(const QString& folder) {
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(folder);
    QQmlApplicationEngine engine;
    AppStart::prepareEngine(engine);
    engine.load(QUrl(u"qrc:/Solk/ui/qml/Main.qml"_s));
    // load() reports a failure by leaving no root object, so an empty list ends the tour before a
    // shot is tried.
    if (engine.rootObjects().isEmpty())
        return 1;
    // The pictures come from grabWindow(), so the root has to be a window and not a plain item.
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    MainProgram& login = MainProgram::Get();
    SolkMain& main = SolkMain::Get();
    const bool withServer = qEnvironmentVariableIsSet("SOLK_API_URL");
    const auto customersLoaded = [] { return ARDSMgr::Get().list()->count() > 0; };
    // The server address while the cart is shown out of reach.
    QString offlineFrom;
    // The order matters: the login shots come before the sign-in, and later steps build on the
    // session it leaves. The captures by reference are sound because the steps run inside this
    // function, while its locals are alive.
    QList<Shot> shots = {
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
        {u"register"_s,
         [&] {
             login.onRegisterClick();
             RegisterForm& form = RegisterForm::Get();
             form.TxRegUserName->setText(u"TAVIMO"_s);
             form.TxRegEmail->setText(u"owner@tavimo.example"_s);
             form.TxPasswordSetup->setText(u"solk2026"_s);
             form.TxPasswordConfirm->setText(u"solk2026"_s);
         }},
        {u"register-verify"_s,
         [&] {
             login.onRegisterClick();
             RegisterForm::Get().PnlShowVerify->show();
         }},
        {u"forgot-password"_s,
         [&] {
             login.onForgetPwdClick();
             RegisterForm::Get().TxGetPwdUserName->setText(u"TAVIMO"_s);
             RegisterForm::Get().TxGetPwdEmail->setText(u"owner@tavimo.example"_s);
         }},
        {u"catalogue-list-pictures"_s,
         [&] {
             // Without a server, or when the sign-in is refused, the tour goes on with made-up
             // session data. Later steps therefore have to cope with lists that stay empty.
             if (!withServer || !signInToServer())
                 signInOffline();
             // Called a second time because the sign-in has just changed isLogined, which decides
             // whether the catalogue is shown.
             closeEverything();
         },
         2500},
        {u"catalogue-list"_s, [&] { main.onbtnStockLineClick(); }},
        {u"catalogue-two-columns"_s, [&] { main.onbtnStock2ColClick(); }, 1500},
        {u"catalogue-three-columns"_s, [&] { main.onbtnStock3ColClick(); }, 1500},
        {u"catalogue-one-large"_s, [&] { main.onbtnStockOneClick(); }, 1500},
        {u"catalogue-item-detail"_s,
         [&] {
             main.onbtnStockLinePicClick();
             INScrollListPic::Get().onbtnSelectClick(1);
         },
         1000},
        {u"filter-types"_s, [&] { main.btnTypeSearch->click(); }},
        {u"filter-sub-type-bar"_s,
         [&] {
             main.btnTypeSearch->click();
             // The first type is missing when none were loaded; the picture then shows the open
             // filter without the sub-type bar.
             if (INProductType::Get().itemAt(0)) {
                 INProductType::Get().itemAt(0)->mToggle->setOn(true);
                 INProductType::Get().m_BtnOK->click();
             }
         },
         1500},
        {u"filter-brands"_s,
         [&] {
             main.m_PageControlPnl->hide();
             main.btnBandSearch->click();
             waitFor([] { return BandBtnDSMgr::Get().list()->count() > 0; }, 3000);
         },
         1500},
        {u"brand-editor"_s,
         [&] {
             main.onbtnStockBandClick();
             waitFor([] { return BandDSMgr::Get().grid()->count() > 0; }, 3000);
         },
         1500},
        {u"logo-editor"_s,
         [&] {
             main.onbtnSetLogoClick();
             waitFor([] { return LogoDSMgr::Get().grid()->count() > 0; }, 3000);
         },
         1500},
        {u"company-info"_s,
         [&] {
             main.onbtnEditVendorClick();
             waitFor([] { return !EditVendorMain::Get().TxRegNo->text().isEmpty(); }, 3000);
         },
         1000},
        {u"close-account"_s,
         [&] {
             main.onbtnEditVendorClick();
             EditVendorMain::Get().btnUnRegister->click();
             UnRegisterVendor::Get().TxRegEmail->setText(u"sales@tolv.example"_s);
         },
         800},
        {u"promotion-banner"_s,
         [&] {
             main.onbtnStockLinePicClick();
             // Waits for the banner to be fully opaque, up to 8 seconds. The settle time of 0
             // after it matters: the usual 200 ms could let the next fade begin.
             waitFor([] { return FadeInFadeOutObjects::Get().opacity() >= 1.0; }, 8000);
         },
         0},
        {u"promotion-banner-fading"_s,
         [&] {
             main.onbtnStockLinePicClick();
             // The condition is checked after each short turn of the event loop, which is how the
             // middle of a fade between 0.4 and 0.6 can be caught.
             waitFor(
                 [] {
                     const FadeInFadeOutObjects& fader = FadeInFadeOutObjects::Get();
                     return !fader.idle() && fader.opacity() > 0.4 && fader.opacity() < 0.6;
                 },
                 8000);
         },
         0},
        {u"advert-editor"_s,
         [&] {
             main.onbtnAdvImageClick();
             waitFor([] { return AdvDSMgr::Get().group()->count() > 0; }, 5000);
         },
         1500},
        {u"type-group-editor"_s,
         [&] {
             main.onbtnTypeGroupClick();
             waitFor([] { return SetTypeGroupDSMgr::Get().types()->count() > 0; }, 3000);
         },
         1200},
        {u"picture-editor"_s, [] { openPictureEditor(); }, 1200},
        {u"picture-editor-crop"_s,
         [] {
             openPictureEditor();
             ImageEditorUtils& editor = ImageEditorUtils::Get();
             // The square is set first, then shrunk to 0.8 of its size and moved, so the picture
             // shows a crop frame that is clearly not the default one.
             editor.onCropSquareClick();
             editor.scaleCrop(0.8);
             editor.moveCrop(-40, 30);
         },
         1200},
        {u"picture-editor-cropped"_s,
         [] {
             openPictureEditor();
             ImageEditorUtils& editor = ImageEditorUtils::Get();
             editor.onCropSquareClick();
             editor.onCropOKClick();
         },
         1200},
        {u"stock-search"_s,
         [&] {
             main.m_SearchStock->click();
             PnlSearchStock::Get().m_InputSearchname->setText(u"wok"_s);
         }},
        {u"stock-search-pick-list"_s,
         [&] {
             main.m_SearchStock->click();
             PnlSearchStock::Get().m_BtnListcolour->click();
             waitFor([] { return SelectTypeDSMgr::Get().list()->count() > 0; }, 3000);
         }},
        {u"stock-new"_s, [&] { openNewStock(); }, 1200},
        {u"stock-new-barcode"_s,
         [&] {
             openNewStock();
             // The form needs its layout before it can be scrolled: positions and content height
             // are read once, and before settling they could still be zero.
             settle(300);
             scrollToShow(window, u"stockEditorPage"_s, u"TxBarCode"_s);
         },
         800},
        {u"stock-edit"_s,
         [&] {
             main.onbtnStockLinePicClick();
             INScrollListPic::Get().onbtnSelectClick(0);
             // The item's detail has to be loaded before the editor is opened from it, and the
             // second wait below lets the editor finish its own reading.
             waitFor([] { return !PnlStockDetailScript::Get().loading(); }, 3000);
             PnlStockDetailScript::Get().onBtnEditStockClick();
             waitFor([] { return !EditStockMain::Get().busy(); }, 3000);
         },
         1200},
        {u"customer-list"_s,
         [&] {
             main.onbtnCustomerClick();
             waitFor(customersLoaded, 3000);
             // Takes the second customer, provided there is one; itemAt() is tested because the
             // list may be empty or hold a single row.
             if (ARScroll::Get().itemAt(1))
                 ARScroll::Get().itemAt(1)->m_ToggleBtn->toggle();
         },
         800},
        {u"customer-detail"_s,
         [&] {
             main.onbtnCustomerClick();
             waitFor(customersLoaded, 3000);
             if (ARScroll::Get().itemAt(0))
                 ARScroll::Get().itemAt(0)->m_ToggleBtn->toggle();
             // The button acts on the row ticked just above, so the order of the two steps cannot
             // be changed.
             ARDSMgr::Get().btnSelect->click();
         },
         800},
        {u"customer-search"_s,
         [&] {
             main.onbtnCustomerClick();
             ARDSMgr::Get().btnSearch->click();
             PnlSearchCustomer::Get().m_InputSearchName->setText(u"Lee"_s);
         }},
        {u"customer-edit"_s,
         [&] {
             main.onbtnCustomerClick();
             waitFor(customersLoaded, 3000);
             if (ARScroll::Get().itemAt(1))
                 ARScroll::Get().itemAt(1)->m_ToggleBtn->toggle();
             ARDSMgr::Get().btnEdit->click();
         },
         800},
        {u"customer-new"_s, [&] { main.onbtnAddMemberClick(); }, 800},
        {u"customer-area-pick"_s,
         [&] {
             main.onbtnAddMemberClick();
             EditMemberMain::Get().btnArea->click();
             waitFor([] { return SelectTypeDSMgr::Get().list()->count() > 0; }, 3000);
         },
         800},
        {u"invoices-open"_s, [&] { main.onbtnInvoiceClick(); }, 1200},
        {u"invoices-edit-header"_s,
         [&] {
             main.onbtnInvoiceClick();
             // Row 0 of the list stands for the first invoice's header; the next shot activates
             // row 1 to reach a line below it.
             InvoiceFunctionScript::Get().mLoopListView->activate(0, u"select"_s);
         },
         1200},
        {u"invoices-edit-line"_s,
         [&] {
             main.onbtnInvoiceClick();
             InvoiceFunctionScript::Get().mLoopListView->activate(1, u"select"_s);
         },
         1200},
        {u"invoices-settled"_s, [&] { main.onbtnSettledInvoiceClick(); }, 1200},
        {u"history-found"_s,
         [&] {
             main.onbtnHistoryInvoiceClick();
             InvoiceHistoryFunctionScript::Get().TogAlldays->toggle();
         },
         1200},
        {u"history-lines"_s,
         [&] {
             main.onbtnHistoryInvoiceClick();
             InvoiceHistoryFunctionScript& history = InvoiceHistoryFunctionScript::Get();
             // The list is filled by this toggle, so it has to come before the first row is
             // activated.
             history.TogAlldays->toggle();
             history.mLoopListView->activate(0, u"select"_s);
         },
         1200},
        {u"date-picker"_s, [] { Calendar::Get().Open(); }, 800},
        {u"cart"_s, [&] { main.onbtnCartClick(); }, 1200},
        {u"cart-footer-edit"_s,
         [&] {
             main.onbtnCartClick();
             InvEntryManager::Get().onbtnFooterClick();
         },
         1200},
        {u"setup-general"_s,
         [&] {
             main.onbtnSetupClick();
             PageSelecter::Get().onPage1Click();
         },
         800},
        {u"setup-password"_s,
         [&] {
             main.onbtnSetupClick();
             PageSelecter::Get().onPage2Click();
         },
         800},
        {u"setup-sign-in"_s,
         [&] {
             main.onbtnSetupClick();
             PageSelecter& setup = PageSelecter::Get();
             setup.onPage3Click();
             setup.InputLockName->setText(u"ADMIN"_s);
             setup.onBtnLockClick();
         },
         800},
        {u"setup-customer-view"_s,
         [&] {
             main.onbtnSetupClick();
             PageSelecter::Get().onPage4Click();
         },
         800},
        {u"main-menu-admin"_s,
         [&] {
             main.onbtnStockHomeClick();
             main.onbtnMenuClick();
         },
         1000},
        {u"main-menu-s01"_s,
         [&] {
             // The narrower rights stay in force for the steps after this one, so shots that need
             // the administrator's menu belong above it.
             grantDemoPermissions(u"S01"_s);
             main.onbtnMenuClick();
         }},
        {u"main-menu-zh-cn"_s,
         [&] {
             showlang::Get().LangBtnclick(2);
             main.onbtnMenuClick();
         }},
        {u"main-about"_s,
         [&] {
             // Returns to the first language, which the quit, reload and notice shots below then
             // use as well.
             showlang::Get().LangBtnclick(0);
             main.onbtnAboutClick();
         }},
        {u"main-quit-question"_s, [&] { main.onbtnQuitClick(); }},
        {u"reload-confirm"_s, [&] { main.ReloadConfirm(u"stock"_s); }},
        {u"notices-invoices"_s,
         [] {
             // The notices are fed in as the JSON a server would send, so this dialog can be
             // pictured without one and its content does not vary.
             SaleDSMgr::Get().DoRefreshNotices(
                 uR"({"notice":[{"id":1,"msg":"Invoice Sent","customerid":"0000108","customername":"Island Gift House","invno":"W-000001"},{"id":2,"msg":"Invoice Sent","customerid":"0000108","customername":"Island Gift House","invno":"W-000004"},{"id":3,"msg":"Invoice Sent","customerid":"0000111","customername":"Lion City Office Supplies","invno":"W-000002"}]})"_s);
         }},
    };
    // The main screen, the cart and a dialog in scripts of every kind, right to left among them.
    for (const char* code : {"ar", "th", "km", "mya", "hi", "ka", "ru", "ja", "ko"}) {
        const QString language = QString::fromLatin1(code);
        // A language without a table would show texts of another one, so its three shots are
        // dropped with a message and the tour is not failed for it.
        if (TextImporter::readLanguageResource(language).isEmpty()) {
            QTextStream(stdout) << "no table for " << language << ", its shots are left out"
                                << Qt::endl;
            continue;
        }
        // The language is captured by value, and so is this lambda below: the steps run after the
        // loop has ended, when its variables are gone.
        const auto choose = [language] { showlang::Get().LangBtnclick(positionOf(language)); };
        shots.append({u"main-"_s + language, [choose] { choose(); }, 1000});
        shots.append({u"cart-"_s + language,
                      [choose, &main] {
                          choose();
                          main.onbtnCartClick();
                      },
                      1200});
        shots.append({u"dialog-"_s + language, [choose] {
                          choose();
                          MessageDlgs::instance().showMessageDlgOK(
                              TextImporter::GetLangTextbyId(u"00660"_s), u"INV-00000121"_s,
                              Qt::AlignCenter);
                      }});
    }
    // The device without a network: two lines kept in the cart until the server has them.
    shots.append({u"cart-offline"_s,
                  [&] {
                      showlang::Get().LangBtnclick(0);
                      // The server out of reach: nothing listens at the address tried.
                      offlineFrom = Consts::httpurl;
                      Consts::httpurl = u"http://127.0.0.1:9/api/"_s;
                      // The two figures are not used afterwards. The call is made for its attempt
                      // to reach the server, after the address has been changed and before the
                      // lines are added.
                      int count = 0;
                      double amount = 0;
                      InvDSMgr::Get().GetCarCountAndAmount(count, amount);
                      for (const auto& [partno, name] :
                           {std::pair{u"A0005"_s, u"Kept Line One"_s},
                            std::pair{u"A0006"_s, u"Kept Line Two"_s}}) {
                          InvDetailInfo line;
                          // Uses the current number and then raises it, so the lines do not
                          // collide: starting from 7 they get 7 and 8, and 9 is left for the next
                          // one.
                          line.itemno = Consts::last_itemno++;
                          line.inno = partno;
                          line.inname = name;
                          line.qty = 2;
                          line.price = 12.5;
                          // Written out by hand and must agree with the two values above: 2 times
                          // 12.5 is 25.
                          line.amount = 25;
                          line.unit = u"PCS"_s;
                          main.SetDetailData(line);
                      }
                      main.onbtnCartClick();
                  },
                  1200});
    // Last: the reload goes on after its picture is taken.
    shots.append({u"reload-progress"_s,
                  [&] {
                      showlang::Get().LangBtnclick(0);
                      // Puts back the address the offline step saved. That step must have run
                      // before this one, or the address would be set to an empty text.
                      Consts::httpurl = offlineFrom;
                      // Asked for after the address is restored, so the search is made at the
                      // right place before the reload starts.
                      OfflineCopy::Get().lookForServer();
                      main.getshowtext(u"stock"_s);
                      main.ReloadStart(u"stock"_s);
                      MessageDlgs::instance().ShowDlg(main.ShowTextNo + u"\n ==== START ===="_s);
                  },
                  400});
    // A tall phone and the smallest common one.
    const QList<QSize> sizes = {{400, 780}, {360, 640}};
    // Saving an image does not create missing folders, so they are made before the first shot.
    for (const QSize& size : sizes)
        QDir().mkpath(sizeFolder(folder, size));
    QTextStream out(stdout);
    int outside = 0;
    for (const Shot& shot : shots) {
        closeEverything();
        // The shot before ended in the smaller window, so the size is reset before the next screen
        // is prepared and laid out.
        window->resize(sizes.first());
        shot.prepare();
        settle(shot.settleMs);
        for (const QSize& size : sizes) {
            // The first size is already in place and needs no further wait. The second is a change
            // of the same screen, which gets 300 ms to lay itself out anew; the step itself is not
            // run again.
            if (window->size() != size) {
                window->resize(size);
                settle(300);
            }
            const QString file = sizeFolder(folder, size) + u"/"_s + shot.name + u".png"_s;
            // A picture that cannot be written ends the tour at once, since the rest would
            // probably fail the same way.
            if (!window->grabWindow().save(file))
                return 1;
            out << "wrote " << file << Qt::endl;
            QStringList found;
            // Checks the same state the picture shows, against the width of this size.
            collectOutside(window->contentItem(), size.width(), found);
            for (const QString& item : std::as_const(found))
                out << "  outside the window: " << item << Qt::endl;
            // Summed over both sizes, so an item too wide for either window counts twice.
            outside += static_cast<int>(found.size());
        }
    }
    if (outside)
        out << outside << " items lie outside the window's width" << Qt::endl;
    // Items outside the window fail the tour as a whole, but only after the pictures have been
    // written, so the findings can be looked up in them.
    return outside ? 1 : 0;
}

} // namespace ScreenTools
