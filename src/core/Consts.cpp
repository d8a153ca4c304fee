/*
 * Defines the storage for the application's shared run-time state and the two routines that put it
 * back: one for all of it, one for a single salesman's work. The fields are plain statics that
 * other code reads and writes directly, so a change made here notifies nobody. Values such as the
 * currency and the base addresses exist only once resetToDefaults() has run. A field added here
 * needs a line in resetToDefaults(), and one in resetSalesmanState() if it belongs to a salesman's
 * work.
 */
#include "Consts.h"

#include "AppConfig.h"

using namespace Qt::Literals::StringLiterals;

bool Consts::isLogined;
QString Consts::CurrentAdvName;
QString Consts::CurrentBandName;
QString Consts::CurrentSale;
QString Consts::CurrentSaleNo;
QString Consts::CurrentLogoName;
QString Consts::CurrentVendorName;
QString Consts::CurrentVendor;
QString Consts::CurrentMember;
bool Consts::isPromoteloadFinished;
QString Consts::AppCurrentLanguage;
double Consts::SumofItemAmount;
double Consts::SaleAmtOfThisMonth;
QString Consts::CurrentPwd;
int Consts::CurrentTypeid;
mrresult Consts::mrResult;
MouseClickCheck Consts::click_check;
SysNumberInfo Consts::bill_no;
int Consts::last_itemno;
QString Consts::CurModifyBillno;
StockStatus Consts::skMode;
WorkStatus Consts::wkMode;
WorkStatus Consts::TempWorkMode;
QDateTime Consts::SystemDate;
QString Consts::CoPath;
QString Consts::httpurl;
QString Consts::httpImgurl;
QString Consts::HistoryApiName;
QString Consts::user_token;
QString Consts::ResultTypeStr;
int Consts::ResultTypeno;
QString Consts::CurrentSelectType;
ProductTypeCheck Consts::wkProductType;
QList<AdvInfo> Consts::AdvRec;
VendorInfo Consts::VendorData;
bool Consts::CustomerViewStock;
bool Consts::CustomerViewQty;
QString Consts::userCurrency;
QString Consts::userCurrenysymbol;
QString Consts::CurrentCurrency;
QString Consts::CurrentCustomerid;
AllowFuncInfo Consts::FuncAllow;
InvoiceViewState Consts::InvoiceState;
bool Consts::bDoKeyEscape;
int Consts::AppNo;

// Static initialization leaves flags false, enums at zero and strings empty, so a different start
// value is set only here: CustomerViewStock, CustomerViewQty and bDoKeyEscape become true, and
// wkProductType becomes Stock (1) instead of the zero value StockNumber.
void Consts::resetToDefaults() {
    isLogined = false;
    CurrentAdvName.clear();
    CurrentBandName.clear();
    CurrentSale = QString();
    CurrentSaleNo = QString();
    CurrentLogoName = u"LOGO17.JPG"_s;
    CurrentVendorName = QString();
    CurrentVendor = QString();
    CurrentMember = QString();
    isPromoteloadFinished = false;
    AppCurrentLanguage = QString();
    SumofItemAmount = 0;
    SaleAmtOfThisMonth = 0;
    CurrentPwd = QString();
    CurrentTypeid = 0;
    mrResult = mrresult::mrNono;
    click_check = MouseClickCheck::OneClick;
    bill_no = SysNumberInfo();
    last_itemno = 0;
    CurModifyBillno = QString();
    skMode = StockStatus::Sk_idle;
    wkMode = WorkStatus::Wk_idle;
    TempWorkMode = WorkStatus::Wk_idle;
    SystemDate = QDateTime();
    // These three are copies taken at the reset; a setting changed later does not show in them
    // until they are assigned again.
    CoPath = AppConfig::companyPath();
    httpurl = AppConfig::apiBaseAddress();
    httpImgurl = AppConfig::pictureBaseAddress();
    HistoryApiName = u"invhistorycustomerapp"_s;
    user_token = QString();
    ResultTypeStr = QString();
    ResultTypeno = 0;
    CurrentSelectType = QString();
    wkProductType = ProductTypeCheck::Stock;
    AdvRec.clear();
    VendorData = VendorInfo();
    CustomerViewStock = true;
    CustomerViewQty = true;
    userCurrency = u"USD"_s;
    userCurrenysymbol = u"$"_s;
    CurrentCurrency = QString();
    CurrentCustomerid = u"0000000"_s;
    FuncAllow = AllowFuncInfo();
    InvoiceState = InvoiceViewState::Normal;
    bDoKeyEscape = true;
    AppNo = 0;
}

// Besides the sign-in fields, skMode, bill_no and SystemDate keep their values here, although
// resetToDefaults() clears them.
void Consts::resetSalesmanState() {
    CurrentAdvName.clear();
    CurrentBandName.clear();
    CurrentMember = QString();
    SumofItemAmount = 0;
    mrResult = mrresult::mrNono;
    click_check = MouseClickCheck::OneClick;
    last_itemno = 0;
    CurModifyBillno = QString();
    wkMode = WorkStatus::Wk_idle;
    TempWorkMode = WorkStatus::Wk_idle;
    ResultTypeStr = QString();
    ResultTypeno = 0;
    CurrentSelectType = QString();
    wkProductType = ProductTypeCheck::Stock;
    InvoiceState = InvoiceViewState::Normal;
    bDoKeyEscape = true;
}

// Tests the mode it is given and not wkMode, so a caller can also ask about a mode it has saved.
bool Consts::addingItems(WorkStatus mode) {
    return mode == WorkStatus::Wk_InvEntryAddItem || mode == WorkStatus::Wk_InvInvoiceAddItem;
}
