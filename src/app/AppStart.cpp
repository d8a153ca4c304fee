/*
 * Builds the application's controllers, wires them together and prepares QML engines.
 * startControllers() installs the language texts, creates the shared instances in a fixed order,
 * and then connects their signals, callbacks and interface pointers, once per Registry generation.
 * The small adapter classes let core and the catalogue reach language tables, invoices and
 * pictures through interfaces; they hold no data and pass each call on to its real owner.
 * prepareEngine() stands apart because import paths and image providers belong to one engine, so
 * it has to run for each engine created.
 */
#include "AppStart.h"

#include "catalogue/BandBtnDSMgr.h"
#include "catalogue/BarcodeImage.h"
#include "catalogue/EditStockMain.h"
#include "catalogue/FadeInFadeOutObjects.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/INProductType.h"
#include "catalogue/INScrollFamily.h"
#include "catalogue/PnlSearchStock.h"
#include "catalogue/PnlStockDetailScript.h"
#include "catalogue/PromoteDSMgr.h"
#include "catalogue/SelectTypeDSMgr.h"
#include "catalogue/SetupPageControl.h"
#include "content/AdvDSMgr.h"
#include "content/BandDSMgr.h"
#include "content/ImageEditorUtils.h"
#include "content/LogoDSMgr.h"
#include "content/PicturePackages.h"
#include "content/ResManager.h"
#include "content/SetTypeGroupDSMgr.h"
#include "content/UIZoomImage.h"
#include "core/LanguageTexts.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/OfflineCopy.h"
#include "core/Platform.h"
#include "core/Registry.h"
#include "core/RequestFrame.h"
#include "core/SaleDSMgr.h"
#include "core/SolkMain.h"
#include "core/SysNoReadWrite.h"
#include "customers/ARDSMgr.h"
#include "customers/ARScroll.h"
#include "customers/EditMemberMain.h"
#include "customers/PnlCustomerDetailScript.h"
#include "customers/PnlSearchCustomer.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"
#include "invoices/Calendar.h"
#include "invoices/InvDSMgr.h"
#include "invoices/InvEntryManager.h"
#include "invoices/InvModifyDetailPanel.h"
#include "invoices/InvModifyHeaderPanel.h"
#include "invoices/InvoiceFunctionScript.h"
#include "invoices/InvoiceHistoryFunctionScript.h"
#include "setup/EditVendorMain.h"
#include "setup/PageSelecter.h"
#include "setup/RegisterForm.h"
#include "setup/UnRegisterVendor.h"

#include <QQmlEngine>

namespace AppStart {

namespace {

// Core's view of the language tables.
class LanguageTable : public LanguageTexts::Source {
public:
    QString text(const QString& id) const override { return TextImporter::GetLangTextbyId(id); }
    // An unknown code gives nullopt, which a caller can tell from a known currency whose symbol is
    // empty.
    std::optional<QString> currencySymbol(const QString& code) const override {
        if (const auto currency = TextImporter::GetCurryTextbyId(code))
            return currency->symbol;
        return std::nullopt;
    }
    // The label is registered together with its text id at the same changetext instance that
    // relabel() calls, so a widget has to be registered here to be reached by a later language
    // change.
    void follow(Label* label, const QString& id) const override {
        changetext::Get().registerLabel(label, id);
    }
    void follow(Button* button, const QString& id) const override {
        changetext::Get().registerButton(button, id);
    }
    void relabel() const override { changetext::Get().ChangeLanguage(); }
};

// The item detail's view of the cart, the invoice store and the line editor.
class InvoiceOrders : public StockOrders {
public:
    // Both results come back through the reference arguments. Unlike invoiceCountAndAmount(),
    // there is no return value to say whether the figures were found.
    void cartCountAndAmount(int& count, double& amount) override {
        InvDSMgr::Get().GetCarCountAndAmount(count, amount);
    }
    bool invoiceCountAndAmount(int& count, double& amount, const QString& invno) override {
        return InvDSMgr::Get().GetInvCountAndAmount(count, amount, invno);
    }
    void addInvoiceLine(const InvDetailInfo& line) override {
        InvDSMgr::Get().HTTPAddInvoiceDetail(line);
    }
    // The line and its texts travel separately: the editor is filled with the strings as given, in
    // the order quantity, price, discount, dealer discount. editedLine() reads them back in that
    // same order.
    void editLine(Panel* host, const InvDetailInfo& line, const LineTexts& texts) override {
        InvModifyDetailPanel::Get().open(host, line, texts.qty, texts.price, texts.discount,
                                         texts.dealerdisc);
    }
    // Returns what stands in the input fields as plain text, without parsing or range checks, so
    // the caller has to validate it. The brace list fills LineTexts by position; its order must
    // follow the struct's members.
    LineTexts editedLine() const override {
        const InvModifyDetailPanel& editor = InvModifyDetailPanel::Get();
        return {editor.m_InputQty->text(), editor.m_InputPrice->text(), editor.m_InputDisc->text(),
                editor.m_InputDealerDisc->text()};
    }
    void refuseNumber() override { InvModifyDetailPanel::refuseNumber(); }
};

// The item detail's view of the picture store.
class StoredPictures : public StockPictures {
public:
    // A placeholder from the picture store becomes a null QImage here, so callers can test
    // isNull() and need not know what the placeholder looks like.
    QImage picture(const QString& name) override {
        const QImage found =
            ResManager::Get().SelectWeborTextureImage(QStringLiteral("stock/"), name);
        return ResManager::isPlaceholder(found) ? QImage() : found;
    }
    // The stored picture and its cached file are two separate copies and both have to go, or the
    // cached one would outlive the deletion. Mind the folder argument: the delete request takes it
    // without a slash, the cache call with one.
    void remove(const QString& name) override {
        ResManager& pictures = ResManager::Get();
        pictures.HttpDeleteImage(QStringLiteral("stock"), name);
        pictures.deleteCacheFile(QStringLiteral("stock/"), name);
    }
    // The folder is written without a trailing slash here, as in the delete request, while reading
    // a picture uses "stock/". The size limits are passed on unchanged.
    void upload(const QImage& picture, const QString& name, int maxWidth, int maxHeight) override {
        ResManager::Get().saveImagetoUrl(picture, QStringLiteral("stock"), name, maxWidth,
                                         maxHeight);
    }
};

// The start-up order: the dialogs and the texts first, then the sign-in and the main screen,
// then each folder's controllers from the catalogue up.
void buildControllers() {
    // The Get() calls below are made for their effect, not their result: they bring the shared
    // instances into being in this order. Moving a line changes which controllers already exist
    // when the moved one is built.
    Platform::Get();
    RequestFrame::Get();
    MessageDlgs::instance();
    changetext::Get();
    // The start-up language is settled once changetext exists and before the sign-in starts. This
    // call and Start() on the next line are the two in the list that do more than fetch an
    // instance.
    showlang::Get().StartupLang();
    MainProgram::Get().Start();
    SolkMain::Get();
    SaleDSMgr::Get();
    SysNoReadWrite::Get();
    OfflineCopy::Get();

    // The catalogue's data manager comes ahead of the five layouts that listen to it, and the
    // layouts ahead of the item detail.
    INDSMgr::Get();
    INScrollListPic::Get();
    INScrollList::Get();
    INScrollTwo::Get();
    INScrollThree::Get();
    INScrollDetail::Get();
    PnlStockDetailScript::Get();
    INProductType::Get();
    SetupPageControl::Get();
    BandBtnDSMgr::Get();
    SelectTypeDSMgr::Get();
    PnlSearchStock::Get();
    EditStockMain::Get();
    FadeInFadeOutObjects::Get();
    PromoteDSMgr::Get();

    ResManager::Get();
    UIZoomImage::Get();
    ImageEditorUtils::Get();
    BandDSMgr::Get();
    SetTypeGroupDSMgr::Get();
    LogoDSMgr::Get();
    AdvDSMgr::Get();

    PnlCustomerDetailScript::Get();
    // The invoice store is built here among the customer controllers, ahead of the invoice screens
    // in the next block, so those find it in place.
    InvDSMgr::Get();
    ARScroll::Get();
    ARDSMgr::Get();
    PnlSearchCustomer::Get();
    EditMemberMain::Get();

    InvModifyDetailPanel::Get();
    InvModifyHeaderPanel::Get();
    InvEntryManager::Get();
    InvoiceFunctionScript::Get();
    InvHistoryDetailScroll::Get();
    InvoiceHistoryFunctionScript::Get();
    Calendar::Get();

    EditVendorMain::Get();
    UnRegisterVendor::Get();
    PageSelecter::Get();
    RegisterForm::Get();
}

// Signals with several listeners are heard in the order connected here: the catalogue's back
// step before the brand panel's and the pick list's; the catalogue, its types, the pick list,
// the stock search and the invoice list forget the salesman in that order.
void connectControllers() {
    // The references taken here are to instances buildControllers() has already made, so
    // connecting must come second. They stay tied to this set of instances; a new generation needs
    // a new run of this function.
    SolkMain& main = SolkMain::Get();
    SaleDSMgr& sale = SaleDSMgr::Get();
    INDSMgr& catalogue = INDSMgr::Get();
    INProductType& types = INProductType::Get();
    BandBtnDSMgr& brands = BandBtnDSMgr::Get();
    SelectTypeDSMgr& pickList = SelectTypeDSMgr::Get();
    PnlSearchStock& stockSearch = PnlSearchStock::Get();
    PnlStockDetailScript& detail = PnlStockDetailScript::Get();
    EditStockMain& stockEditor = EditStockMain::Get();
    ResManager& pictures = ResManager::Get();
    BandDSMgr& brandEditor = BandDSMgr::Get();
    LogoDSMgr& logoEditor = LogoDSMgr::Get();
    AdvDSMgr& advertEditor = AdvDSMgr::Get();
    ImageEditorUtils& pictureEditor = ImageEditorUtils::Get();
    ARDSMgr& customers = ARDSMgr::Get();
    PnlCustomerDetailScript& customerDetail = PnlCustomerDetailScript::Get();
    PnlSearchCustomer& customerSearch = PnlSearchCustomer::Get();
    EditMemberMain& memberEditor = EditMemberMain::Get();
    InvDSMgr& invoiceStore = InvDSMgr::Get();
    InvEntryManager& cart = InvEntryManager::Get();
    InvoiceFunctionScript& invoiceList = InvoiceFunctionScript::Get();
    // The five layouts are handled through their common base class, so the loops below connect
    // them alike. A further layout has to be added to this list to hear the catalogue.
    const QList<INScrollFamily*> layouts = {&INScrollListPic::Get(), &INScrollList::Get(),
                                            &INScrollTwo::Get(), &INScrollThree::Get(),
                                            &INScrollDetail::Get()};

    // The session.
    // Queued, so that the request's own failure is reported before the salesman is signed out.
    QObject::connect(&RequestFrame::Get(), &RequestFrame::tokenRefused, &MainProgram::Get(),
                     &MainProgram::onTokenRefused, Qt::QueuedConnection);
    // A callback holds one listener, unlike a signal: assigning it again replaces the earlier one.
    // The capture refers to the shared SaleDSMgr object itself, so it remains usable after this
    // function returns.
    MessageDlgs::instance().noticesRead = [&sale] { sale.HttpDeleteNotices(); };
    QObject::connect(&sale, &SaleDSMgr::advertisementsRequested, &pictures,
                     &ResManager::LoadPromoteDataInBackground);

    // The main screen's entry points.
    QObject::connect(&main, &SolkMain::catalogueRequested, &catalogue, &INDSMgr::Init);
    QObject::connect(&main, &SolkMain::catalogueCleared, &catalogue, &INDSMgr::onClearData);
    QObject::connect(&main, &SolkMain::catalogueLayoutRequested, &catalogue, &INDSMgr::OnShowData);
    QObject::connect(&main, &SolkMain::typeFilterRequested, &catalogue, &INDSMgr::GetTypeArray);
    QObject::connect(&main, &SolkMain::brandFilterRequested, &brands, &BandBtnDSMgr::Init);
    QObject::connect(&main, &SolkMain::bandEditorRequested, &brandEditor, &BandDSMgr::Init);
    QObject::connect(&main, &SolkMain::typeGroupEditorRequested, &SetTypeGroupDSMgr::Get(),
                     &SetTypeGroupDSMgr::Init);
    QObject::connect(&main, &SolkMain::logoEditorRequested, &logoEditor, &LogoDSMgr::Init);
    QObject::connect(&main, &SolkMain::advEditorRequested, &advertEditor, &AdvDSMgr::Init);
    // Second half of a path begun above: SaleDSMgr asks for the advertisements, ResManager loads
    // them in the background, and the advert editor is told here when they are in.
    QObject::connect(&pictures, &ResManager::advertisementsLoaded, &advertEditor,
                     &AdvDSMgr::onAdvertisementsLoaded);
    QObject::connect(&main, &SolkMain::stockSearchRequested, &stockSearch, &PnlSearchStock::Init);
    QObject::connect(&main, &SolkMain::customerListRequested, &customers, &ARDSMgr::Init);
    QObject::connect(&main, &SolkMain::customerSearchRequested, &customerSearch,
                     &PnlSearchCustomer::Init);
    QObject::connect(&main, &SolkMain::stockEditorRequested, &stockEditor, &EditStockMain::init);
    // The two editors form a round trip. The stock editor asks for the picture editor, either
    // empty or with a photo just taken, and the edited picture comes back through
    // stockPictureEdited to onChangeImage().
    QObject::connect(&stockEditor, &EditStockMain::pictureEditorWanted, &pictureEditor,
                     &ImageEditorUtils::open);
    QObject::connect(&stockEditor, &EditStockMain::photoTaken, &pictureEditor,
                     &ImageEditorUtils::openWithPicture);
    QObject::connect(&pictureEditor, &ImageEditorUtils::stockPictureEdited, &stockEditor,
                     &EditStockMain::onChangeImage);
    QObject::connect(&main, &SolkMain::memberEditorRequested, &memberEditor, &EditMemberMain::init);
    QObject::connect(&main, &SolkMain::memberEditorQuitRequested, &memberEditor,
                     &EditMemberMain::onCancelClick);
    QObject::connect(&main, &SolkMain::cartRequested, &cart, &InvEntryManager::Init);
    // A change the server refused is fixed in the cart; the cart's pending marks follow.
    QObject::connect(&OfflineCopy::Get(), &OfflineCopy::fixRequested, &main,
                     &SolkMain::onbtnCartClick);
    // The cart is told of changes in what is still waiting to be sent, so its marks need no
    // polling of the offline copy.
    QObject::connect(&OfflineCopy::Get(), &OfflineCopy::pendingChanged, &cart,
                     &InvEntryManager::onPendingChanged);
    QObject::connect(&main, &SolkMain::invoiceListRequested, &invoiceList,
                     &InvoiceFunctionScript::openList);
    QObject::connect(&main, &SolkMain::invoiceHistoryRequested,
                     &InvoiceHistoryFunctionScript::Get(),
                     &InvoiceHistoryFunctionScript::openHistory);
    // A request to go back to the first item reaches all five layouts, whichever of them is on
    // screen.
    for (INScrollFamily* layout : layouts)
        QObject::connect(&main, &SolkMain::catalogueScrollToFirstRequested, layout,
                         &INScrollFamily::onScrollToFirst);

    // The back key closes the date picker, then the history's lines, before anything else.
    InvoiceHistoryFunctionScript& history = InvoiceHistoryFunctionScript::Get();
    // An overlay pairs a panel with the action that closes it. The action clicks the panel's own
    // quit button, so the back key takes the same route as a tap and runs the same clean-up.
    main.addOverlay(history.PnlHistoryDetailScroll, [&history] { history.BtnQuit->click(); });
    Calendar& calendar = Calendar::Get();
    main.addOverlay(calendar.CalendarPanel, [&calendar] { calendar.btnClose->click(); });
    // Qt calls directly connected slots in the order they were connected, so these three lines fix
    // the order of the back steps. Sorting them by name would change the behaviour.
    QObject::connect(&main, &SolkMain::escapeKeyDown, &catalogue, &INDSMgr::onEscapeKey);
    QObject::connect(&main, &SolkMain::escapeKeyDown, &brands, &BandBtnDSMgr::onEscapeKey);
    QObject::connect(&main, &SolkMain::escapeKeyDown, &pickList, &SelectTypeDSMgr::onEscapeKey);

    // The first of five listeners that drop what belongs to the signed-out salesman. A controller
    // that keeps salesman-specific state has to be connected here too, or that state would carry
    // over to the next sign-in.
    QObject::connect(&main, &SolkMain::salesmanStateReset, &catalogue,
                     &INDSMgr::resetSalesmanState);
    QObject::connect(&main, &SolkMain::salesmanStateReset, &types,
                     &INProductType::resetSalesmanState);
    QObject::connect(&main, &SolkMain::salesmanStateReset, &pickList,
                     &SelectTypeDSMgr::resetSalesmanState);
    QObject::connect(&main, &SolkMain::salesmanStateReset, &stockSearch,
                     &PnlSearchStock::emptyInputs);
    QObject::connect(&main, &SolkMain::salesmanStateReset, &invoiceList,
                     &InvoiceFunctionScript::resetSalesmanState);

    // What the pick list hands back goes to the screen that opened it.
    main.setPickHandler(ProductTypeCheck::Stock, [] { EditStockMain::Get().onsaveSelectType(); });
    // These handlers fetch the instance when they run instead of capturing one, so they hold no
    // reference to a particular set of controllers. The enum value decides which screen receives
    // the choice.
    main.setPickHandler(ProductTypeCheck::StockSearch,
                        [] { PnlSearchStock::Get().onsaveSelectType(); });
    main.setPickHandler(ProductTypeCheck::CustomerSearch,
                        [] { PnlSearchCustomer::Get().onsaveSelectType(); });
    main.setPickHandler(ProductTypeCheck::StockBand, [] { BandDSMgr::Get().onsaveSelectType(); });
    main.setPickHandler(ProductTypeCheck::StockGroup,
                        [] { SetTypeGroupDSMgr::Get().onsaveSelectType(); });
    // The advert editor takes back an item number, so its handler is onsaveSelectpartno() where
    // the other screens use onsaveSelectType().
    main.setPickHandler(ProductTypeCheck::StockNumber,
                        [] { AdvDSMgr::Get().onsaveSelectpartno(); });
    main.setPickHandler(ProductTypeCheck::Customer,
                        [] { EditMemberMain::Get().onsaveSelectType(); });

    // The main screen's panels that the controllers follow.
    QObject::connect(main.m_PageControlPnl, &Panel::shownChanged, &catalogue,
                     &INDSMgr::SetItemPageHeight);
    // Following shownChanged means the detail reacts no matter which code shows or hides the
    // panel; the places that do so need not know about it.
    QObject::connect(main.m_PnlStockDetail, &Panel::shownChanged, &detail,
                     &PnlStockDetailScript::onDetailPanelShownChanged);
    QObject::connect(main.panelViewInvoice, &Panel::shownChanged, &cart,
                     &InvEntryManager::onCartPanelShownChanged);
    QObject::connect(main.panelHistoryInvoice, &Panel::shownChanged,
                     &InvoiceHistoryFunctionScript::Get(),
                     &InvoiceHistoryFunctionScript::onHistoryPanelShownChanged);

    // The catalogue.
    for (INScrollFamily* layout : layouts) {
        // Both signals go to every layout in the list. Telling which layout is meant is not done
        // here, so it has to follow from the signal's arguments and the slots.
        QObject::connect(&catalogue, &INDSMgr::showLayout, layout, &INScrollFamily::onShowLayout);
        QObject::connect(&catalogue, &INDSMgr::clearLayout, layout, &INScrollFamily::onClearLayout);
    }
    QObject::connect(&catalogue, &INDSMgr::typesLoaded, &types, &INProductType::ShowData);
    QObject::connect(&catalogue, &INDSMgr::stockDetailRequested, &detail,
                     &PnlStockDetailScript::Init);
    // The catalogue asks for the cart count by signal and so needs no knowledge of the invoice
    // store. Within one thread the connection is direct, and the slot has finished by the time the
    // emit returns.
    QObject::connect(&catalogue, &INDSMgr::cartCountRequested, &invoiceStore,
                     &InvDSMgr::answerCartCount);
    // Static, because the main screen is given the address and uses it after this function has
    // returned. The two adapters below are static for the same reason, and a later generation is
    // handed the same objects again.
    static PicturePackages packages;
    main.setBulkPictures(&packages);
    static InvoiceOrders orders;
    static StoredPictures stockPictures;
    detail.setOrders(&orders);
    detail.setPictures(&stockPictures);
    // The item detail and the stock editor share one picture adapter, which is harmless since it
    // keeps no state between calls.
    stockEditor.setPictures(&stockPictures);

    // The customers: the detail shows the cart's state beside the customer.
    QObject::connect(&customerDetail, &PnlCustomerDetailScript::cartReadRequested, &invoiceStore,
                     &InvDSMgr::HTTPReadInputData);
    // The customer detail has its own counting slot, separate from the answerCartCount() that
    // serves the catalogue.
    QObject::connect(&customerDetail, &PnlCustomerDetailScript::cartCountRequested, &invoiceStore,
                     &InvDSMgr::answerCustomerCartCount);

    // The invoices: the shared editors hand their saves to the invoice list.
    QObject::connect(&InvModifyHeaderPanel::Get(),
                     &InvModifyHeaderPanel::invoiceHeaderSaveRequested, &invoiceList,
                     &InvoiceFunctionScript::onInvHeaderExitClick);
    // The line editor only announces that a save is wanted; the invoice list carries it out. The
    // same panel is opened from the item detail through InvoiceOrders::editLine().
    QObject::connect(&InvModifyDetailPanel::Get(),
                     &InvModifyDetailPanel::invoiceDetailSaveRequested, &invoiceList,
                     &InvoiceFunctionScript::SaveInvDetail);
    // A list shows its headers first; each invoice's lines are drawn as they come in.
    QObject::connect(&invoiceStore, &InvDSMgr::linesArrived, &invoiceList,
                     &InvoiceFunctionScript::ShowData);

    // The company information: the logo chosen in the logo editor shows in it too; the back key
    // closes the closing panel before the company panel under it.
    EditVendorMain& companyEditor = EditVendorMain::Get();
    UnRegisterVendor& closing = UnRegisterVendor::Get();
    QObject::connect(&main, &SolkMain::vendorEditorRequested, &companyEditor,
                     &EditVendorMain::init);
    QObject::connect(&logoEditor, &LogoDSMgr::logoChosen, &companyEditor,
                     &EditVendorMain::onLogoChosen);
    // The closing panel is registered as an overlay of its own and leaves through onCancelClick(),
    // so the back key cancels the closing and the company panel beneath stays open.
    main.addOverlay(main.PnlConfirmUnRegister, [&closing] { closing.onCancelClick(); });
    // The setup pages.
    QObject::connect(&main, &SolkMain::setupRequested, &PageSelecter::Get(),
                     &PageSelecter::onSetupShown);
    // The language toggles on the setup page are redrawn after a language change made elsewhere,
    // such as on the login screen.
    QObject::connect(&showlang::Get(), &showlang::languageChanged, &PageSelecter::Get(),
                     &PageSelecter::showLanguageToggles);
    // Registration and password recovery on the login screen; the seed pictures of a new
    // vendor go through the picture store.
    RegisterForm& registration = RegisterForm::Get();
    QObject::connect(&MainProgram::Get(), &MainProgram::registerPanelOpened, &registration,
                     &RegisterForm::setupLicense);
    QObject::connect(&MainProgram::Get(), &MainProgram::forgetPwdPanelOpened, &registration,
                     &RegisterForm::setupGetPwd);
    // The signal is bound straight to the method StoredPictures::upload() calls, so its arguments
    // must keep that order: picture, folder, name, largest width, largest height.
    QObject::connect(&main, &SolkMain::seedPictureUpload, &pictures, &ResManager::saveImagetoUrl);
}

} // namespace

void provideServices() {
    // Static, so the address handed to install() stays valid for the rest of the run. A second
    // call passes the same object again.
    static const LanguageTable languageTable;
    LanguageTexts::install(&languageTable);
}

void startControllers() {
    // Remembers the generation whose instances are already wired. If the Registry reports 0, the
    // first call finds -1 and goes on, and a second call returns at once; should the number move
    // to 1, the new instances are built and connected in turn.
    static int connectedGeneration = -1;
    const int generation = Registry::instance().generation();
    if (connectedGeneration == generation)
        return;
    // Language texts come first because controllers may ask for them while being built, and
    // connecting comes last because it needs the finished instances.
    provideServices();
    buildControllers();
    connectControllers();
    // Noted at the end, when building and connecting are both done, so an exception on the way
    // does not mark this generation as ready.
    connectedGeneration = generation;
}

void prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (QQmlImageProviderBase* pictures = ResManager::createImageProvider())
        engine.addImageProvider(QStringLiteral("cache"), pictures);
    engine.addImageProvider(QStringLiteral("barcode"), new BarcodeImageProvider);
    engine.addImageProvider(QStringLiteral("stockedit"), EditStockMain::createImageProvider());
    engine.addImageProvider(QStringLiteral("editor"), ImageEditorUtils::createImageProvider());
}

} // namespace AppStart
