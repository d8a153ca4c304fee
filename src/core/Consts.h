#pragma once

#include "Records.h"

#include <QDateTime>
#include <QList>
#include <QString>

enum class WorkStatus {
    Wk_idle = 0,
    Wk_InvEntryManager = 1,
    Wk_PnlStockDetailScript = 2,
    Wk_InvEntryAddItem = 3,
    Wk_InvInvoiceAddItem = 4,
    Wk_InvEntryCustomer = 5,
    Wk_InvExpand = 6,
    Wk_InvoiceScrollView = 7,
    Wk_InvoiceDetailView = 8,
    Wk_InvoiceSettledView = 9,
    Wk_HistoryEntryCustomer = 10,
    Wk_InvHistoryDetailScroll = 11,
    Wk_SelectLogo = 12,
    Wk_SelectBand = 13,
    Wk_EditVendorInfo = 14,
    Wk_EditMemberInfo = 15,
    Wk_EditStockInfo = 16,
    Wk_AddStockInfo = 17,
    Wk_AddAdvImage = 18,
    Wk_TypeGroup = 19,
    Wk_BandImage = 20,
    Wk_Map = 21,
    Wk_Report = 22,
    Wk_Chat = 23,
    Wk_Band = 24,
    Wk_Type = 25,
    Wk_SearchStock = 26,
};

enum class StockStatus {
    Sk_idle = 0,
    Sk_StockLinePic = 1,
    Sk_StockLine = 2,
    Sk_Stock2 = 3,
    Sk_Stock3 = 4,
    Sk_StockOne = 5,
};

enum class InvoiceViewState { Normal = 0, Customer = 1, Deleted = 2, Settled = 3 };

enum class ProductTypeCheck {
    StockNumber = 0,
    Stock = 1,
    StockSearch = 2,
    StockBand = 3,
    StockGroup = 4,
    Customer = 5,
    CustomerSearch = 6,
};

enum class MouseClickCheck { OneClick = 0, DoubleClick = 1, MultiClick = 2, ClickReset = 3 };

enum class mrresult { mrNono = 0, mrYes = 1, mrNo = 2, mrok = 3, mrCancel = 4 };

enum class LoadingTipStatus { None = 0, WaitRelease = 1, WaitLoad = 2, Loaded = 3 };

// The state of the running application: who is signed in and what the open screens are doing.
// Nothing here is persisted.
struct Consts {
    static bool isLogined;
    static QString CurrentAdvName;
    static QString CurrentBandName;
    static QString CurrentSale;
    static QString CurrentSaleNo;
    static QString CurrentLogoName;
    static QString CurrentVendorName;
    static QString CurrentVendor;
    static QString CurrentMember;
    static bool isPromoteloadFinished;
    static QString AppCurrentLanguage;
    static double SumofItemAmount;
    static double SaleAmtOfThisMonth;
    static QString CurrentPwd;
    static int CurrentTypeid;
    static mrresult mrResult;
    static MouseClickCheck click_check;
    static SysNumberInfo bill_no;
    static int last_itemno;
    static QString CurModifyBillno;
    static StockStatus skMode;
    static WorkStatus wkMode;
    static WorkStatus TempWorkMode;
    static QDateTime SystemDate;
    static QString CoPath;
    static QString httpurl;
    static QString httpImgurl;
    static QString HistoryApiName;
    static QString user_token;
    static QString ResultTypeStr;
    static int ResultTypeno;
    static QString CurrentSelectType;
    static ProductTypeCheck wkProductType;
    static QList<AdvInfo> AdvRec;
    static VendorInfo VendorData;
    static bool CustomerViewStock;
    static bool CustomerViewQty;
    static QString userCurrency;
    static QString userCurrenysymbol;
    static QString CurrentCurrency;
    static QString CurrentCustomerid;
    static AllowFuncInfo FuncAllow;
    static InvoiceViewState InvoiceState;
    static bool bDoKeyEscape;
    static int AppNo;

    // Puts every field back to its start-up value. The two base addresses come from the
    // settings (AppConfig).
    static void resetToDefaults();
    // Puts back what belongs to one salesman's work (work modes, the invoice being extended, the
    // picker, the editors' selections); sign-in and account settings are left alone.
    static void resetSalesmanState();
    // The catalogue is open to add items to the cart or to an invoice (`mode`, or `wkMode`).
    static bool addingItems(WorkStatus mode);
    static bool addingItems() { return addingItems(wkMode); }
};
