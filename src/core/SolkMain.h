#pragma once

#include "BulkPictures.h"
#include "Consts.h"
#include "Platform.h"
#include "Records.h"
#include "Registry.h"
#include "RequestFrame.h"
#include "ui/Controls.h"

#include <QImage>
#include <QObject>

// The main screen: every panel after sign-in, the header, the menu and the switchboard between
// the screens.
class SolkMain : public QObject {
    Q_OBJECT
    SOLK_SHARED_INSTANCE(SolkMain)

    SOLK_CONTROL(Panel, panelLogin)
    SOLK_CONTROL(Panel, panelStock)
    SOLK_CONTROL(Panel, PnlMainSearch)
    SOLK_CONTROL(Panel, PnlHotTypeSearch)
    SOLK_CONTROL(Panel, PnlHotBandSearch)
    SOLK_CONTROL(Panel, m_PageControlPnl)
    SOLK_CONTROL(Panel, m_INDetail)
    SOLK_CONTROL(Panel, m_INTwoPic)
    SOLK_CONTROL(Panel, m_INThreePic)
    SOLK_CONTROL(Panel, m_INLineNoPic)
    SOLK_CONTROL(Panel, m_INLineWithPic)
    SOLK_CONTROL(Panel, m_PnlStockDetail)
    SOLK_CONTROL(Panel, PanelStockSearch)
    SOLK_CONTROL(Panel, PanelSelectType)
    SOLK_CONTROL(Panel, panelEditStock)
    SOLK_CONTROL(Panel, panelCustomer)
    SOLK_CONTROL(Panel, PanelCustomerSearch)
    SOLK_CONTROL(Panel, m_PnlCustomerDetail)
    SOLK_CONTROL(Panel, panelEditMember)
    SOLK_CONTROL(Panel, panelViewInvoice)
    SOLK_CONTROL(Panel, m_PnlInvEditFooter)
    SOLK_CONTROL(Panel, m_PnlInvEditDetail)
    SOLK_CONTROL(Panel, panelWorkInvoice)
    SOLK_CONTROL(Panel, panelHistoryInvoice)
    SOLK_CONTROL(Panel, panelSetLogo)
    SOLK_CONTROL(Panel, panelSetAdv)
    SOLK_CONTROL(Panel, panelSetBand)
    SOLK_CONTROL(Panel, panelSetTypeGroup)
    SOLK_CONTROL(Panel, PanelImageEditor)
    SOLK_CONTROL(Panel, panelEditVendor)
    SOLK_CONTROL(Panel, PnlConfirmUnRegister)
    SOLK_CONTROL(Panel, panelSetup)
    SOLK_CONTROL(Panel, panelPopupMenu)
    SOLK_CONTROL(Panel, PanelAbout)

    SOLK_CONTROL(Button, m_Menu)
    SOLK_CONTROL(Button, m_SearchStock)
    SOLK_CONTROL(Button, m_SearchCustomer)
    SOLK_CONTROL(Button, m_ShowCart)
    SOLK_CONTROL(Button, m_ShowInvoice)

    SOLK_CONTROL(Button, m_MenuSearchCustomer)
    SOLK_CONTROL(Button, m_MenuAddStock)
    SOLK_CONTROL(Button, m_MenuSearchStock)
    SOLK_CONTROL(Button, m_MenuViewInvoice)
    SOLK_CONTROL(Button, m_MenuCustInvoice)
    SOLK_CONTROL(Button, m_MenuSettledInvoice)
    SOLK_CONTROL(Button, m_MenuUnDelInvoice)
    SOLK_CONTROL(Button, m_MenuHistoryInvoice)
    SOLK_CONTROL(Button, m_MenuSetup)
    SOLK_CONTROL(Button, m_MenuVendor)
    SOLK_CONTROL(Button, m_MenuMember)
    SOLK_CONTROL(Button, m_MenuAdvImage)
    SOLK_CONTROL(Button, m_MenuStockBand)
    SOLK_CONTROL(Button, m_MenuTypeGroup)
    SOLK_CONTROL(Button, m_MenuAbout)
    SOLK_CONTROL(Button, m_MenuLogout)
    SOLK_CONTROL(Button, m_MenuQuit)

    SOLK_CONTROL(Button, m_StockOne)
    SOLK_CONTROL(Button, m_Stock2ColGraphic)
    SOLK_CONTROL(Button, m_Stock3ColGraphic)
    SOLK_CONTROL(Button, m_StockLine)
    SOLK_CONTROL(Button, m_StockLineGraphic)
    SOLK_CONTROL(Button, m_StockHome)
    SOLK_CONTROL(Button, m_StockAdd)
    SOLK_CONTROL(Button, m_StockRefresh)
    SOLK_CONTROL(Button, m_StockQuit)
    SOLK_CONTROL(Button, btnTypeSearch)
    SOLK_CONTROL(Button, btnBandSearch)
    SOLK_CONTROL(Button, btnAllSearch)
    SOLK_CONTROL(Button, m_AboutQuit)

    SOLK_CONTROL(Label, m_TxtDate)
    SOLK_CONTROL(Label, m_TxtBillNo)
    SOLK_CONTROL(Label, m_TxtCustomerName)
    SOLK_CONTROL(Label, m_MsgText)
    SOLK_CONTROL(Label, m_TxtAboutTitle)
    SOLK_CONTROL(Label, m_TxtAboutBody)
    SOLK_CONTROL(Label, m_TxtMenuTitle)
    SOLK_CONTROL(Label, m_TxtNotAvailable)
    SOLK_CONTROL(Label, m_TxtReloadTitle)

    Q_PROPERTY(bool menuIsDown READ menuIsDown NOTIFY menuIsDownChanged)
    // A bulk picture reload is running; its progress runs from 0 to 1 for each package's
    // download and then for its unpacking, and is negative while nothing can be measured.
    Q_PROPERTY(bool reloading READ reloading NOTIFY reloadingChanged)
    Q_PROPERTY(double reloadProgress READ reloadProgress NOTIFY reloadProgressChanged)

public:
    SolkMain();

    bool b_MenuIsDown = false;
    bool menuIsDown() const { return b_MenuIsDown; }
    InvHeaderInfo CurHeaderData;
    InvDetailInfo CurDetailData;

    Q_INVOKABLE void onbtnMenuClick();
    void onbtnCustomerClick();
    void onbtnAddStockClick();
    void onbtnSearchStockClick();
    void onbtnInvoiceClick();
    void onbtnCustInvoiceClick();
    void onbtnSettledInvoiceClick();
    void onbtnUnDelInvoiceClick();
    void onbtnHistoryInvoiceClick();
    void onbtnCartClick();
    void onbtnSetupClick();
    void onbtnEditVendorClick();
    void onbtnAddMemberClick();
    void onbtnAdvImageClick();
    void onbtnStockBandClick();
    void onbtnTypeGroupClick();
    void onbtnSetLogoClick();
    void onbtnAboutClick();
    void onbtnLogoutClick();
    // Back to the login screen with its fields as they are; nothing is sent.
    void signOut();
    void onbtnQuitClick();
    void onbtnStockOneClick();
    void onbtnStock2ColClick();
    void onbtnStock3ColClick();
    void onbtnStockLineClick();
    void onbtnStockLinePicClick();
    void onbtnStockHomeClick();
    void onbtnStockRefreshClick();

    void onbtnStockClick();
    // Ends adding items to the cart or to an invoice; every way out of the catalogue opened for
    // that comes through here.
    void endAddItems();
    // Opens again the invoice list that was shown last (`Consts::InvoiceState`).
    void reopenInvoiceList();
    // What one salesman left behind goes: work modes, the invoice being extended, the packed cart
    // lines, the open panels. Logout and sign-in run it.
    void resetSalesmanState();
    // After a successful sign-in: the salesman's state starts afresh, and the remembered cart
    // customer is kept only when it is this salesman's.
    void onSignedIn();
    void OpenStockDetailPnl();
    void onbtnEditStockClick(const ProductInfo* item);
    void onbtnEditMemberClick();
    void onCustomerSearch();
    void EntryCustomerClick();
    void onbtnCustLineClick();
    void EntryAddItemClick();
    void InvoiceAddItemClick();
    void onbtnImageEditorClick();
    void onTypeSearchClick();
    void onTypeSearchBackClick();
    void onBandSearchClick();
    void onBandSearchBackClick();
    // The catalogue header's all-stock button.
    void onAllSearchClick();
    void onSelectTypeQuitClick();
    void onbtnCustomerQuitClick();
    void onbtnEditMemberQuitClick(WorkStatus back = WorkStatus::Wk_idle);
    void onbtnEditStockQuitClick();
    void onbtnEditVendorQuitClick();
    void onbtnLogoQuitClick();
    void onbtnAdvImageQuitClick();
    void onbtnTypeGroupQuitClick();
    void onbtnAdvQuitClick();
    void onbtnBandQuitClick();
    void onbtnSetupExitClick();
    Q_INVOKABLE void onbtnAboutQuitClick();
    void OnExitToLogin();
    void EnableHeaderButton(bool enable);
    void getVendorInfo();
    void AddInvoiceNo();
    // Pack the cart's header or a cart line and save it on the server.
    void SetHeaderData(const InvHeaderInfo& header);
    void SetDetailData(const InvDetailInfo& line);
    // Tells the vendor's other salesmen that pictures of `kind` changed; errors are only logged.
    void HTTPSendNotice(const QString& kind);

    // Bulk picture reload of one kind ("stock", "promote", "band", "logo").
    QString ReloadType;
    QString ShowTextNo;
    int ScreenSaverTimer = ScreenSleep::SystemDefault;
    // The entries unpacked of the package being unpacked, and its entry count.
    int UnzipDone[1] = {0};
    int UnzipTotal[1] = {0};
    // Asks first, then reloads `kind` (the setup page's and the catalogue's buttons).
    void ReloadConfirm(const QString& kind);
    void toYesReloadFunction();
    void toNoFunction();
    // Starts the reload task of `kind`; the caller shows the dialog.
    void ReloadStart(const QString& kind);
    // Another device's reload notice: reload a kind, or drop cached stock pictures.
    void ReloadStartbyNotices(const QString& kind, const QString& number);
    void getshowtext(const QString& kind);
    // The first advertisement and logo of a vendor just registered (Consts.CurrentVendor).
    void InitAllImages();
    // Records a seed picture with the server under `Types` ("requpdateadv", "requpdatelogo").
    void SaveRegistImageToDB(const QString& Types, const QString& ImgName);
    // A packaged picture ("Images/LOGO0108"), drawn at its own size; null when there is none.
    static QImage packagedPicture(const QString& name);
    // The packages that a count answer of `count` pictures stands for.
    static int packageCount(qint64 count);
    static QString packageName(const QString& vendor, const QString& kind, int index);
    void setBulkPictures(BulkPictures* pictures) { m_bulkPictures = pictures; }
    bool reloading() const { return m_reloadsRunning > 0; }
    double reloadProgress() const { return m_reloadProgress; }

    void setmenuActive();
    // One step of the back key; the screen calls it each time the key goes down.
    Q_INVOKABLE void onEscapeKey();
    // A panel of a feature above this one that opens over the screens; the back key closes the
    // shown ones first (the one added last first) with `close`, their own way out.
    void addOverlay(Panel* panel, std::function<void()> close) {
        m_overlays.prepend({panel, std::move(close)});
    }
    // Shows the cart's number and customer in the header.
    void showCartState();

    FinishedRequest GetRequest(const QString& command, const Form& form);
    static bool readVendor(const QString& answer, VendorInfo& vendor);

    // Hands a pick of the list picker to the screen that asked for it.
    using PickHandler = std::function<void()>;
    void setPickHandler(ProductTypeCheck purpose, PickHandler handler);

signals:
    void menuIsDownChanged();
    // Entry points of the screens that other folders provide.
    void catalogueRequested();
    void catalogueCleared();
    void catalogueLayoutRequested(StockStatus layout);
    void catalogueScrollToFirstRequested();
    void brandFilterRequested();
    void typeFilterRequested();
    void customerListRequested();
    void customerSearchRequested();
    void memberEditorRequested();
    void stockEditorRequested(const ProductInfo* item);
    void stockSearchRequested();
    void invoiceListRequested(InvoiceViewState state);
    void invoiceHistoryRequested();
    void cartRequested();
    void setupRequested();
    void vendorEditorRequested();
    void advEditorRequested();
    void bandEditorRequested();
    void typeGroupEditorRequested();
    void logoEditorRequested();
    void reloadingChanged();
    // Uploads a seed picture through the picture store and waits for it.
    void seedPictureUpload(const QImage& picture, const QString& folder, const QString& name,
                           int maxWidth, int maxHeight);
    void reloadProgressChanged();
    // After the main screen's own back-key step; `catalogueShown` is the stock panel's state
    // when the key went down.
    void escapeKeyDown(bool catalogueShown);
    // The screens drop what they keep for the salesman (pick lists, tabs, search inputs).
    void salesmanStateReset();
    // The back key over the customer editor: it closes as its own quit does.
    void memberEditorQuitRequested();

private:
    void wireControls();
    void closeMenu();
    // Runs `action` when the permission is on; otherwise shows the refusal and does nothing.
    bool allowed(bool permission);
    void CloseAllPanel();
    void showLayout(Panel* layout, StockStatus status);
    void openInvoiceList();
    void setDateText();
    void escapeStep();
    // Closes the first shown panel of `order`, each as its own way out does.
    bool escapeOver(const QList<Panel*>& order);
    QMap<ProductTypeCheck, PickHandler> m_pickHandlers;
    QList<QPair<Panel*, std::function<void()>>> m_overlays;

    QCoro::Task<> ReloadImages(QString kind);
    QCoro::Task<bool> DownloadFileHandler(QString address, QString path, QString name,
                                          QString& error);
    void reloadEnded(const QString& message);
    void setReloadProgress(double progress);
    BulkPictures* m_bulkPictures = nullptr;
    int m_reloadsRunning = 0;
    double m_reloadProgress = -1;
};
